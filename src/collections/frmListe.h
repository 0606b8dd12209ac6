#pragma once

#include "collections/FixedWindow.h"

class QLabel;
class QListWidget;
class QPushButton;

// The rubric list: the rubric file's rubrics in order; a left click deletes one
// after a question, "Ajouter une rubrique" opens the add-rubric dialog. Every
// change rewrites the file whole and refills the site-list window's rubric box.
class frmListe : public FixedWindow {
    Q_OBJECT
public:
    // The load step: reads the rubric file.
    explicit frmListe(frmBrowser &window);

    QLabel *Label2 = nullptr;
    QListWidget *List1 = nullptr;
    QPushButton *CmdAjouter = nullptr;
    QLabel *Label5 = nullptr;
    QPushButton *CmdOK = nullptr;

    // Adds a rubric at its sorted place and writes the file from the list.
    void addRubric(const QString &rubric);

    void List1_MouseDown(Qt::MouseButton button, const QPoint &at);
    void CmdAjouter_Click();
    void CmdOK_Click();

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
