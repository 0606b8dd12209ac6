#pragma once

#include <QDialog>

class FrmIni;
class QLabel;
class QLineEdit;
class QPushButton;

// The add-user dialog. A child of the settings editor, so that it closes with
// it; it works on the editor's users list as it stands when "OK" is pressed.
class frmUtil : public QDialog {
    Q_OBJECT
public:
    explicit frmUtil(FrmIni &editor);

    void Text1_Change();
    void ComdOK_Click();
    void ComdAnnuler_Click();

    QLineEdit *Text1 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *ComdOK = nullptr;
    QPushButton *ComdAnnuler = nullptr;

private:
    FrmIni &m_editor;
};
