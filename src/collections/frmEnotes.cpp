// The notes window: the profile's notes, the note composed from the active page, and the notes page.
#include "collections/frmEnotes.h"

#include "browser/frmBrowser.h"
#include "collections/CollectionPages.h"
#include "collections/RecordBinding.h"
#include "platform/Clock.h"
#include "platform/DataControl.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/PlainTextBox.h"
#include "platform/WaitCursor.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

const QString Titre = QStringLiteral("Titre");
const QString Adresse = QStringLiteral("Adresse");
const QString Date = QStringLiteral("Date");
const QString Selection = QStringLiteral("S\u00e9lection");
const QString Commentaire = QStringLiteral("Commentaire");
const QString Interet = QStringLiteral("Int\u00e9r\u00eat");
const QString Title = QStringLiteral("E-Notes");
const QString NotStored = QStringLiteral("La note n'a pas pu \u00eatre enregistr\u00e9e dans la base de donn\u00e9es. "
                                         "Elle reste affich\u00e9e dans la fen\u00eatre.");
const QString NotDeleted = QStringLiteral("La note n'a pas pu \u00eatre supprim\u00e9e de la base de donn\u00e9es.");

// The column of field labels: 975 twips wide from 840 in the original's
// face, too narrow for "Commentaire" in the program's; each label grows to
// the left and keeps its right edge, and its gap to the boxes.
constexpr int FieldLabelLeft = 735, FieldLabelWidth = 1080;

} // namespace

frmEnotes::frmEnotes(frmBrowser &window)
    : RecordWindow(window, QStringLiteral("frmEnotes"), 9390, 7440, NotStored, NotDeleted, Title)
{
    setWindowTitle(QStringLiteral("Prise de notes"));
    setUpData({Titre, Adresse, Date, Selection, Commentaire, Interet},
              {QStringLiteral("Titre"), QStringLiteral("URL"), QStringLiteral("Date"), Selection, Commentaire, Interet},
              twips(120, 120, 9135, 2775), twips(240, 3000, 2625, 375));
    setUpPosition(twips(3000, 3120, 735, 375));
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("Classer par :"), 3960, 3100, 975, 255);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->addItems(sortEntries());
    Combo2->setCurrentIndex(-1);
    Combo2->setGeometry(twips(4920, 3050, 1455, 315));
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Editer"), 7080, 3000, 975, 375);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("Effacer"), 8160, 3000, 975, 375);
    Command2->setEnabled(false);

    struct Field { int label, box; QString caption, column; int top, height; bool multiLine; };
    const Field fields[] = {
        {5, 2, QStringLiteral("Titre"), Titre, 3600, 285, false},
        {0, 1, QStringLiteral("URL"), Adresse, 3960, 285, false},
        {2, 0, QStringLiteral("Date"), Date, 4320, 285, false},
        {1, 3, Selection, Selection, 4680, 855, true},
        {3, 4, Commentaire, Commentaire, 5640, 735, true},
    };
    for (const Field &f : fields) {
        lblField[f.label] = fieldLabel(QStringLiteral("lblField(%1)").arg(f.label), f.caption, FieldLabelLeft, f.top,
                                       FieldLabelWidth, 255);
        QWidget *box;
        if (f.multiLine) {
            auto *edit = new PlainTextBox(this);
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            box = edit;
        } else {
            box = new QLineEdit(this);
        }
        box->setObjectName(QStringLiteral("txtField(%1)").arg(f.box));
        box->setGeometry(twips(1920, f.top, 6615, f.height));
        txtField[f.box] = box;
        m_binding->bindField(box, f.column);
    }
    auto *interest = new QLineEdit(this);
    interest->setObjectName(QStringLiteral("txtField(6)"));
    interest->hide();
    txtField[6] = interest;
    m_binding->bindField(interest, Interet);
    lblField[4] = fieldLabel(QStringLiteral("lblField(4)"), Interet, FieldLabelLeft, 6480, FieldLabelWidth, 255);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({QStringLiteral("hors sujet"), QStringLiteral("exploitable"), QStringLiteral("pertinent"),
                      QStringLiteral("tr\u00e8s pertinent")});
    Combo1->setCurrentIndex(-1);
    Combo1->setGeometry(twips(1920, 6480, 6615, 315));

    cmdOK0 = button(QStringLiteral("cmdOK(0)"), QStringLiteral("Ajouter cette note"), 3480, 6960, 1695, 375);
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("Afficher en Html"), 6480, 6960, 1455, 375);
    cmdAnnuler5 = button(QStringLiteral("cmdAnnuler(5)"), QStringLiteral("&Quitter"), 8280, 6960, 855, 375);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    connect(Combo2, &QComboBox::activated, this, &frmEnotes::Combo2_Click);
    connect(Combo1, &QComboBox::activated, this, &frmEnotes::Combo1_Click);
    connect(Command1, &QPushButton::clicked, this, &frmEnotes::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmEnotes::Command2_Click);
    connect(cmdOK0, &QPushButton::clicked, this, &frmEnotes::cmdOK_Click);
    connect(Command3, &QPushButton::clicked, this, &frmEnotes::Command3_Click);
    connect(cmdAnnuler5, &QPushButton::clicked, this, &frmEnotes::cmdAnnuler_Click);
    connect(Timer1, &QTimer::timeout, this, &frmEnotes::Timer1_Timer);
    // The grid's first use stops the clock until the window is loaded again.
    connect(m_binding, &RecordBinding::rowColChange, Timer1, &QTimer::stop);

    // The load step.
    WaitCursor wait;
    setWindowTitle(QStringLiteral("Prise de notes (") + window.CurrentUser() + QLatin1Char(')'));
    openOnComposed(recordSource(QStringLiteral("Date")));
    Adodc1->setValue(Adresse, window.cboAddress()->currentText());
    Adodc1->setValue(Titre, window.tabCaption(window.CurrentTab()));
    Adodc1->setValue(Commentaire, QStringLiteral("-"));
    Adodc1->setValue(Interet, QStringLiteral("-"));
    Adodc1->setValue(Date, Clock::nowText());   // then the clock's
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard->mimeData();
    Adodc1->setValue(Selection, data && data->hasText() ? data->text() : selectionHint());
    clipboard->clear();
    m_head = CollectionPages::notesHead(window.CurrentUser(), Clock::nowText());
    m_foot = CollectionPages::foot();
    Combo2->setCurrentIndex(int(sortEntries().indexOf(QStringLiteral("Date"))));
    Timer1->start();
}

QString frmEnotes::selectionHint()
{
    return QStringLiteral("Ce champ 'S\u00e9lection' peut \u00eatre rempli automatiquement si vous s\u00e9lectionnez une "
                          "zone de texte avec la souris (en surlignant en bleu) avant de cliquer sur le menu 'Prise de "
                          "notes' (plus besoin de copier/coller !)");
}

QString frmEnotes::pagePath(const frmBrowser &window)
{
    return window.paths().appDir + QStringLiteral("\\notes.htm");
}

const QStringList &frmEnotes::sortEntries()
{
    static const QStringList entries{QStringLiteral("Titre"), QStringLiteral("URL"), QStringLiteral("Date"),
                                     Selection, Commentaire, Interet};
    return entries;
}

QString frmEnotes::recordSource(const QString &entry)
{
    static const QHash<QString, QString> sources{
        {QStringLiteral("Titre"), QStringLiteral("SELECT * FROM notes ORDER by Titre")},
        {QStringLiteral("URL"), QStringLiteral("SELECT * FROM notes ORDER by Adresse")},
        {QStringLiteral("Date"), QStringLiteral("SELECT * FROM notes ORDER by Date")},
        {Selection, QStringLiteral("SELECT * FROM notes ORDER by S\u00e9lection")},
        {Commentaire, QStringLiteral("SELECT * FROM notes ORDER by Commentaire")},
        {Interet, QStringLiteral("SELECT * FROM notes ORDER by Int\u00e9r\u00eat")},
    };
    return sources.value(entry);
}

void frmEnotes::Timer1_Timer()
{
    // Only the composed note, while it is not stored.
    const qint64 composed = composedKey();
    if (composed < 0 && Adodc1->currentKey() == composed)
        static_cast<QLineEdit *>(txtField[0])->setText(Clock::nowText());
}

void frmEnotes::Combo2_Click(int index)
{
    WaitCursor wait;
    Adodc1->setRecordSource(recordSource(Combo2->itemText(index)));
    Adodc1->refresh();
}

void frmEnotes::Combo1_Click(int index)
{
    static_cast<QLineEdit *>(txtField[6])->setText(Combo1->itemText(index));
}

void frmEnotes::cmdOK_Click()
{
    if (reportUnstored(storeComposed()))
        return;
    close();
    MsgBox(QStringLiteral("Votre s\u00e9lection est enregistr\u00e9e."), vbInformation, Title);
}

void frmEnotes::Command3_Click()
{
    showAsPage(pagePath(m_window), [this](int i) {
        auto v = [this, i](const QString &column) { return Adodc1->value(i, column).toString(); };
        return CollectionPages::notesRow(v(Adresse), v(Date), v(Selection), v(Commentaire), v(Titre), v(Interet));
    });
}

void frmEnotes::cmdAnnuler_Click()
{
    quit();
}
