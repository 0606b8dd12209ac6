#pragma once

#include "browser/VisitedAddresses.h"

#include <QStringList>
#include <QWidget>

class QCloseEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;
class frmBrowser;

// The history window "Historique" and the store it holds for the whole run:
// the visited addresses of every session (VisitedUrls, shown by lstHistory)
// and the session rows of this run (SessionRows, in the hidden List1).
//
// The window is "loaded" when it has read the profile's history file; any use
// of its lists loads it first, once the profile is known. Unloading it (its
// "Fermer" button, its close box, the program's end) writes the visited
// addresses back and drops the session rows.
class frmHistory : public QWidget, public VisitedAddresses {
    Q_OBJECT
public:
    explicit frmHistory(frmBrowser &window);
    ~frmHistory() override;   // an unload when still loaded: the list is saved

    // VisitedAddresses
    QStringList entries() const override;
    void append(const QString &address) override;   // an empty address is not added
    void removeDuplicates() override;

    QStringList sessionRows() const;
    void appendSessionRow(const QString &row);
    void setSessionRows(const QStringList &rows);

    bool isLoaded() const { return m_loaded; }
    // Reads the profile's history file into VisitedUrls, duplicates removed; after
    // a save that failed, the list in memory stays instead.
    void Form_Load();
    // Saves VisitedUrls into the file it was read from and drops the session rows;
    // false when the file could not be written.
    bool Form_Unload();
    // Writes each entry as one line of the file, replacing it.
    static bool SaveListBox(const QString &Directory, const QStringList &thelist);
    QString historyFilePath() const { return m_path; }

    // "Consulter l'historique": shows the window, modeless.
    void mnu_EditViewHistory_Click();
    void Command1_Click();   // "Ajouter"
    void Command2_Click();   // "Détails"
    void Command3_Click();   // "Retirer"
    void Command4_Click();   // "Effacer la liste"
    void Fermer_Click();
    void lstHistory_DblClick(int row);

    QListView *lstHistory = nullptr;
    QStringListModel *VisitedUrls = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command2 = nullptr;
    QFrame *Frame1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblHist = nullptr;
    QLineEdit *tbHist = nullptr;
    QPushButton *Fermer = nullptr;
    QListView *List1 = nullptr;
    QStringListModel *SessionRows = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void ensureLoaded();
    QPushButton *button(const QString &name, const QString &caption, int left, int top, int width, int height);

    frmBrowser &m_window;
    QString m_path;            // the history file the list was read from
    bool m_loaded = false;
    bool m_keepList = false;   // the last save failed: the list in memory is the newer one
};
