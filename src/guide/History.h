#pragma once

class frmBrowser;
class frmHistory;

// The history part of the program: the history window as the store of the
// visited addresses and the session rows, the session log, and the "&Outils"
// commands "Consulter l'historique", "Afficher l'historique en html" and
// "Editer le détail de la session".
class History {
public:
    // Called once, after the window is made and before its load step.
    static void install(frmBrowser &window);
    // The history window installed on that window; nullptr when none.
    static frmHistory *historyWindow(const frmBrowser &window);
};
