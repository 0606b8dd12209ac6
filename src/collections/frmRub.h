#pragma once

#include "collections/FixedWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The add-rubric dialog: the new rubric, as typed, joins the rubric list and
// the site-list window's rubric box, and the rubric file is written anew.
class frmRub : public FixedWindow {
    Q_OBJECT
public:
    explicit frmRub(frmBrowser &window);

    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;   // the rubric file, once something is typed
    QPushButton *ComdOK = nullptr;
    QPushButton *ComdAnnuler = nullptr;

    void ComdOK_Click();
    void ComdAnnuler_Click();

private:
};
