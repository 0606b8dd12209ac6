#pragma once

#include "collections/RecordWindow.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class Notes;

// The site-list window: the personal list (table perso) or the general list
// (table sites) as the main window's check marks ask, filtered by rubric or by
// part of the name, the site composed from the active page, the site-list page.
class frmFavs : public RecordWindow {
    Q_OBJECT
public:
    // The load step; `notes` holds the two site-list items whose check marks choose the table.
    frmFavs(frmBrowser &window, const Notes &notes);

    static QString pagePath(const frmBrowser &window);   // the application folder's "Liste.htm"
    static QString filteredText(int count);

    QLabel *Label5 = nullptr;   // count of filtered records
    QPushButton *Command6 = nullptr;   // "Afficher tout"
    QPushButton *Command3 = nullptr;   // "Afficher en Html"
    QComboBox *Combo1 = nullptr;       // rubrics
    QPushButton *Command7 = nullptr;   // "Modifier..."
    QLineEdit *Text1 = nullptr;        // part of a name
    QPushButton *Command5 = nullptr;   // "OK"
    std::array<QLabel *, 6> lblField{};
    std::array<QWidget *, 4> txtField{};
    QPushButton *Command4 = nullptr;   // "Ajouter un site"
    QPushButton *cmdOK0 = nullptr;     // "&Quitter"

    QString table() const { return m_table; }

    // The rubric box: cleared and filled from the rubric file, showing "Afficher tout".
    void refillRubrics();
    void addRubric(const QString &rubric);

    void Combo1_Click(int index);
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command4_Click();
    void cmdOK_Click();
    void Command3_Click();
    void txtField_DblClick();

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showFiltered();

    QString m_table;
};
