#pragma once

#include <QStringList>
#include <QWidget>

class QCloseEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class HistoryStore;
class frmBrowser;

// The history window "Historique": the visited addresses of the history store
// in lstHistory and its session rows in the hidden List1. Closing it (its
// "Fermer" button or its close box) unloads the store: the list is saved and
// the session rows are dropped.
class frmHistory : public QWidget {
    Q_OBJECT
public:
    frmHistory(frmBrowser &window, HistoryStore &store);

    HistoryStore &store() const { return m_store; }

    // "Consulter l'historique": shows the window, modeless.
    void mnu_EditViewHistory_Click();
    void Command1_Click();   // "Ajouter"
    void Command2_Click();   // "Détails"
    void Command3_Click();   // "Retirer"
    void Command4_Click();   // "Effacer la liste"
    void Fermer_Click();
    void lstHistory_DblClick(int row);

    QListView *lstHistory = nullptr;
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

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPushButton *button(const QString &name, const QString &caption, int left, int top, int width, int height);

    frmBrowser &m_window;
    HistoryStore &m_store;
};
