// The rubric list window: a click deletes a rubric, a button opens the add-rubric dialog.
#include "collections/frmListe.h"

#include "browser/frmBrowser.h"
#include "collections/RubricFile.h"
#include "collections/frmFavs.h"
#include "platform/MsgBox.h"
#include "platform/WaitCursor.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

frmListe::frmListe(frmBrowser &window)
    : FixedWindow(window, QStringLiteral("frmListe"), 3705, 5160, false)
{
    setWindowTitle(QStringLiteral("Rubriques de sites"));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Liste des rubriques :"), 240, 120, 1815, 255);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twips(360, 480, 3015, 3345));
    List1->viewport()->installEventFilter(this);
    CmdAjouter = button(QStringLiteral("CmdAjouter"), QStringLiteral("Ajouter une rubrique"), 480, 3960, 1815, 375);
    Label5 = new QLabel(QStringLiteral("Cliquer sur une rubrique pour la supprimer."), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setWordWrap(true);
    Label5->setGeometry(twips(480, 4530, 1815, 465));
    CmdOK = button(QStringLiteral("CmdOK"), QStringLiteral("Ok"), 2880, 4560, 615, 375);
    connect(CmdAjouter, &QPushButton::clicked, this, &frmListe::CmdAjouter_Click);
    connect(CmdOK, &QPushButton::clicked, this, &frmListe::CmdOK_Click);

    for (const QString &rubric : RubricFile::read(window))
        RubricFile::addSorted(List1, rubric);
}

void frmListe::addRubric(const QString &rubric)
{
    RubricFile::addSorted(List1, rubric);
    RubricFile::write(m_window, RubricFile::entries(List1));
}

void frmListe::List1_MouseDown(Qt::MouseButton button, const QPoint &at)
{
    if (button == Qt::LeftButton
        && MsgBox(QStringLiteral("Etes-vous s\u00fbr de vouloir effacer cette rubrique ?"), vbYesNo | vbInformation,
                  QStringLiteral("Effacer une rubrique ?"))
               == vbYes) {
        WaitCursor wait;
        // The rubric under the pointer; a click below the entries removes none.
        if (QListWidgetItem *clicked = List1->itemAt(at)) {
            delete List1->takeItem(List1->row(clicked));
            RubricFile::write(m_window, RubricFile::entries(List1));
        }
    }
    if (auto *sites = m_window.windows().loaded<frmFavs>(QStringLiteral("frmFavs")))
        sites->refillRubrics();
}

void frmListe::CmdAjouter_Click()
{
    showWindow(QStringLiteral("frmRub"));
}

void frmListe::CmdOK_Click()
{
    close();
}

bool frmListe::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == List1->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        List1_MouseDown(press->button(), press->position().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
