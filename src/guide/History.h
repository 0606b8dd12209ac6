#pragma once

class HistoryStore;
class frmBrowser;
class frmHistory;

// The history part of the program: the history store of the visited addresses
// and the session rows, the history window that shows it, the session log, and
// the "&Outils" commands "Consulter l'historique", "Afficher l'historique en
// html" and "Editer le détail de la session".
class History {
public:
    // Called once, after the window is made and before its load step; a second
    // call only returns the store of the first.
    static HistoryStore &install(frmBrowser &window);
    // The store installed on that window; nullptr when none.
    static HistoryStore *store(frmBrowser &window);
    // The history window, made on first use.
    static frmHistory *historyWindow(frmBrowser &window);
};
