#pragma once

#include <QDialog>

class frmBrowser;
class QCheckBox;
class QLineEdit;
class QPushButton;
class TextEditor;

// "Rechercher": finds a text in the text editor, inside its selection when it
// has one, else from the caret on, offering to search the whole text when that
// finds nothing. A success selects the text found, gives the focus back to the
// main window and closes the dialog. Modeless; each opening starts empty.
class frmFind : public QDialog {
    Q_OBJECT
public:
    frmFind(frmBrowser &window, TextEditor *rtf);

    QLineEdit *Text1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *cmdFind = nullptr;

    void cmdFind_Click();

private:
    bool findAll(const QString &text, int options);
    void success();

    frmBrowser &m_window;
    TextEditor *m_rtf = nullptr;
};
