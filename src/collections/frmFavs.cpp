// The site-list window: the personal or general list, filtered by rubric or name, and its page.
#include "collections/frmFavs.h"

#include "browser/frmBrowser.h"
#include "collections/CollectionPages.h"
#include "collections/Notes.h"
#include "collections/RecordBinding.h"
#include "collections/RubricFile.h"
#include "platform/Clock.h"
#include "platform/DataControl.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/PlainTextBox.h"
#include "platform/WaitCursor.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString Nom = QStringLiteral("Nom");
const QString AdresseUrl = QStringLiteral("Adresse URL");
const QString Rubrique = QStringLiteral("Rubrique");
const QString Commentaires = QStringLiteral("Commentaires");
const QString ShowAll = QStringLiteral("Afficher tout");
const QString NotStored = QStringLiteral("Le site n'a pas pu \u00eatre enregistr\u00e9 dans la base de donn\u00e9es. "
                                         "Il reste affich\u00e9 dans la fen\u00eatre.");
const QString NotDeleted = QStringLiteral("Le site n'a pas pu \u00eatre supprim\u00e9 de la base de donn\u00e9es.");

} // namespace

frmFavs::frmFavs(frmBrowser &window, const Notes &notes)
    : RecordWindow(window, QStringLiteral("frmFavs"), 9690, 7095, NotStored, NotDeleted, QString())
{
    setWindowTitle(QStringLiteral("Sites web"));
    setUpData({Nom, AdresseUrl, Rubrique, Commentaires}, {Nom, AdresseUrl, Rubrique, Commentaires},
              twips(120, 120, 9495, 3015), twips(120, 3240, 2625, 375));
    setUpPosition(twips(2880, 3360, 855, 255));
    Label5 = label(QStringLiteral("Label5"), QString(), 2880, 3360, 2175, 255);
    Label5->hide();
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Editer"), 5160, 3240, 975, 375);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("Effacer"), 6240, 3240, 735, 375);
    Command2->setEnabled(false);
    Command6 = button(QStringLiteral("Command6"), ShowAll, 7080, 3240, 1095, 375);
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("Afficher en Html"), 8280, 3240, 1335, 375);
    label(QStringLiteral("Label1"), QStringLiteral("Filtrer les r\u00e9sultats :"), 480, 3960, 1575, 255);
    // The two captions of the filter line take the room up to their boxes:
    // their places are a little narrow for the program's face.
    label(QStringLiteral("Label3"), QStringLiteral("Par rubrique :"), 2040, 3960, 1080, 255);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setPlaceholderText(ShowAll);
    Combo1->setGeometry(twips(3120, 3960, 1695, 315));
    Command7 = button(QStringLiteral("Command7"), QStringLiteral("Modifier..."), 4920, 3900, 855, 375);
    label(QStringLiteral("Label2"), QStringLiteral("Par nom  :"), 6240, 3960, 840, 255);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twips(7080, 3960, 1455, 285));
    Command5 = button(QStringLiteral("Command5"), QStringLiteral("OK"), 8760, 3960, 375, 350);

    struct Field { int label, box; QString caption, column; int top, height; };
    const Field fields[] = {
        {5, 0, QStringLiteral("Nom du site"), Nom, 4560, 285},
        {2, 1, QStringLiteral("URL"), AdresseUrl, 4920, 285},
        {0, 2, Rubrique, Rubrique, 5280, 285},
        {1, 3, Commentaires, Commentaires, 5640, 765},
    };
    for (const Field &f : fields) {
        lblField[f.label] = fieldLabel(QStringLiteral("lblField(%1)").arg(f.label), f.caption, 720, f.top, 1335, 255);
        QWidget *box = f.box == 3 ? static_cast<QWidget *>(new PlainTextBox(this)) : new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtField(%1)").arg(f.box));
        box->setGeometry(twips(2160, f.top, 6615, f.height));
        txtField[f.box] = box;
        m_binding->bindField(box, f.column);
        (f.box == 3 ? static_cast<QPlainTextEdit *>(box)->viewport() : box)->installEventFilter(this);
    }
    {
        QWidget *url = txtField[1];
        QPalette p = url->palette();
        p.setColor(QPalette::Text, Qt::blue);
        url->setPalette(p);
        QFont f = url->font();
        f.setUnderline(true);
        url->setFont(f);
    }
    Command4 = button(QStringLiteral("Command4"), QStringLiteral("Ajouter un site"), 3600, 6600, 1575, 375);
    cmdOK0 = button(QStringLiteral("cmdOK(0)"), QStringLiteral("&Quitter"), 8520, 6600, 855, 375);

    connect(Combo1, &QComboBox::activated, this, &frmFavs::Combo1_Click);
    connect(Command1, &QPushButton::clicked, this, &frmFavs::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmFavs::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmFavs::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmFavs::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmFavs::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &frmFavs::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &frmFavs::Command7_Click);
    connect(cmdOK0, &QPushButton::clicked, this, &frmFavs::cmdOK_Click);

    // The load step.
    WaitCursor wait;
    refillRubrics();
    setWindowTitle(QStringLiteral("Liste des sites web (") + window.CurrentUser() + QLatin1Char(')'));
    if (notes.mnuBase1()->isChecked()) {
        notes.mnuBase1()->setChecked(false);
        m_table = QStringLiteral("perso");
    }
    if (notes.mnuBase2()->isChecked()) {
        notes.mnuBase2()->setChecked(false);
        m_table = QStringLiteral("sites");
    }
    openOnComposed(m_table == QLatin1String("sites") ? QStringLiteral("SELECT * FROM sites ORDER by Nom")
                                                      : QStringLiteral("SELECT * FROM perso ORDER by Nom"));
    Adodc1->setValue(Nom, window.tabCaption(window.CurrentTab()));
    Adodc1->setValue(AdresseUrl, window.cboAddress()->currentText());
    Adodc1->setValue(Rubrique, QStringLiteral("-"));
    Adodc1->setValue(Commentaires, QStringLiteral("-"));
    m_head = CollectionPages::siteListHead(window.CurrentUser(), Clock::nowText());
    m_foot = CollectionPages::foot();
}

QString frmFavs::pagePath(const frmBrowser &window)
{
    return window.paths().appDir + QStringLiteral("\\Liste.htm");
}

QString frmFavs::filteredText(int count)
{
    return QString::number(count) + QStringLiteral(" enregistrement(s) filtr\u00e9(s)");
}

void frmFavs::refillRubrics()
{
    Combo1->clear();
    for (const QString &rubric : RubricFile::read(m_window))
        RubricFile::addSorted(Combo1, rubric);
    Combo1->setCurrentIndex(-1);   // "Afficher tout"
}

void frmFavs::addRubric(const QString &rubric)
{
    RubricFile::addSorted(Combo1, rubric);
}

void frmFavs::showFiltered()
{
    Label5->setText(filteredText(Adodc1->recordCount()));
    Label4->hide();
    Label5->show();
}

void frmFavs::Combo1_Click(int index)
{
    WaitCursor wait;
    Text1->clear();
    Adodc1->filterEquals(Rubrique, Combo1->itemText(index));
    showFiltered();
}

void frmFavs::Command5_Click()
{
    WaitCursor wait;
    Adodc1->filterContains(Nom, Text1->text());
    showFiltered();
}

void frmFavs::Command6_Click()
{
    Adodc1->refresh();
    Label4->show();
    Label5->hide();
    Combo1->setCurrentIndex(-1);
}

void frmFavs::Command7_Click()
{
    showWindow(QStringLiteral("frmListe"));
}

void frmFavs::Command4_Click()
{
    if (reportUnstored(storeComposed()))
        return;
    m_composed = Adodc1->addNew();
}

void frmFavs::cmdOK_Click()
{
    quit();
}

void frmFavs::txtField_DblClick()
{
    m_window.NewTab(static_cast<QLineEdit *>(txtField[1])->text(), TabModel::PlainTab);
}

void frmFavs::Command3_Click()
{
    showAsPage(pagePath(m_window), [this](int i) {
        auto v = [this, i](const QString &column) { return Adodc1->value(i, column).toString(); };
        return CollectionPages::siteRow(v(Nom), v(AdresseUrl), v(Rubrique), v(Commentaires));
    });
}

bool frmFavs::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        txtField_DblClick();
        return true;
    }
    return RecordWindow::eventFilter(watched, event);
}
