// The add-rubric dialog: the typed rubric joins the lists and the rubric file is written anew.
#include "collections/frmRub.h"

#include "browser/frmBrowser.h"
#include "collections/RubricFile.h"
#include "collections/frmFavs.h"
#include "collections/frmListe.h"
#include "platform/Paths.h"
#include "platform/TextOrder.h"
#include "platform/WaitCursor.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmRub::frmRub(frmBrowser &window)
    : FixedWindow(window, QStringLiteral("frmRub"), 5175, 2895, false)
{
    setWindowTitle(QStringLiteral("Ajouter une rubrique"));
    // The two captions are a little wider than their places in the original's
    // face: each place grows to the right (Label1) or both ways (Label2) to hold them.
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Saisir le nom d'une nouvelle rubrique :"), 1200, 240, 2880, 255);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twips(1080, 720, 3015, 285));
    Label2 = label(QStringLiteral("Label2"),
                   QStringLiteral("La nouvelle rubrique sera enregistr\u00e9e dans le fichier ci-dessous :"),
                   240, 1440, 4800, 255);
    Label3 = label(QStringLiteral("Label3"), QString(), 240, 1800, 4695, 255);
    Label3->setAlignment(Qt::AlignCenter);
    ComdOK = button(QStringLiteral("ComdOK"), QStringLiteral("OK"), 3240, 2400, 615, 375);
    ComdAnnuler = button(QStringLiteral("ComdAnnuler"), QStringLiteral("Annuler"), 3960, 2400, 990, 375);
    // The path as the system writes paths, with one kind of separator.
    connect(Text1, &QLineEdit::textChanged, this,
            [this] { Label3->setText(QDir::toNativeSeparators(Paths::local(RubricFile::path(m_window)))); });
    connect(ComdOK, &QPushButton::clicked, this, &frmRub::ComdOK_Click);
    connect(ComdAnnuler, &QPushButton::clicked, this, &frmRub::ComdAnnuler_Click);
}

void frmRub::ComdOK_Click()
{
    {
        WaitCursor wait;
        const QString rubric = Text1->text();   // as typed, checked for nothing
        if (auto *list = m_window.windows().loaded<frmListe>(QStringLiteral("frmListe"))) {
            list->addRubric(rubric);
        } else {
            // The list window is closed: its list is the file's, with the new rubric at its place.
            QStringList rubrics;
            for (const QString &r : RubricFile::read(m_window))
                rubrics.insert(TextOrder::insertPosition(rubrics, r), r);
            rubrics.insert(TextOrder::insertPosition(rubrics, rubric), rubric);
            RubricFile::write(m_window, rubrics);
        }
        if (auto *sites = m_window.windows().loaded<frmFavs>(QStringLiteral("frmFavs")))
            sites->addRubric(rubric);
    }
    close();
}

void frmRub::ComdAnnuler_Click()
{
    close();
}
