#pragma once

#include "collections/RecordWindow.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTimer;

// The notes window: the profile's notes in a grid, and the note composed from
// the active page (title, address, the selected passage, a running date), which
// the pupil completes and stores, or writes with every note as the notes page.
class frmEnotes : public RecordWindow {
    Q_OBJECT
public:
    // The load step: the view on the notes ordered by date and the composed note.
    explicit frmEnotes(frmBrowser &window);

    static QString selectionHint();
    static QString pagePath(const frmBrowser &window);   // the application folder's "notes.htm"
    // The six sort entries and their record sources.
    static const QStringList &sortEntries();
    static QString recordSource(const QString &entry);

    QLabel *Label3 = nullptr;
    QComboBox *Combo2 = nullptr;      // sort
    QComboBox *Combo1 = nullptr;      // interest
    std::array<QLabel *, 6> lblField{};
    std::array<QWidget *, 7> txtField{};
    QPushButton *cmdOK0 = nullptr;       // "Ajouter cette note"
    QPushButton *Command3 = nullptr;     // "Afficher en Html"
    QPushButton *cmdAnnuler5 = nullptr;  // "&Quitter"
    QTimer *Timer1 = nullptr;


    void Combo2_Click(int index);
    void Combo1_Click(int index);
    void cmdOK_Click();
    void Command3_Click();
    void cmdAnnuler_Click();
    void Timer1_Timer();

};
