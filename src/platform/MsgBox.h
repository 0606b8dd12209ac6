#pragma once

#include <QMessageBox>
#include <QString>

// The style and answer codes of the original message box.
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512
};
enum MsgBoxAnswer : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Shows a message box (or asks the installed DialogResponder) and returns the
// answer code. A box without a title of its own is titled "Qorv". Escape and
// the close box give the cancel-like answer where the box has one (OK-only:
// vbOK); Yes/No and Abort/Retry/Ignore boxes can only be answered by a button.
int MsgBox(const QString &prompt, int style = vbOKOnly, const QString &title = QString());

// How a style code is shown, as a pure function so it can be checked.
struct MsgBoxLayout {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
    QMessageBox::StandardButton escapeButton = QMessageBox::Ok; // NoButton: Escape and close do nothing
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};
MsgBoxLayout msgBoxLayout(int style);
// The answer code of a standard button; 0 for one the original box never had.
int msgBoxAnswer(QMessageBox::StandardButton button);
// The answer when the box is dismissed without a button (or a responder gives
// no answer): the escape button's, or the default button's when it has none.
int msgBoxDismissAnswer(int style);
// The window title shown for a given title.
QString msgBoxTitle(const QString &title);
