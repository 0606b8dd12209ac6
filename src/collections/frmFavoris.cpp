// The bookmark dialog: imports a bookmark file into the favorites, or exports them into one.
#include "collections/frmFavoris.h"

#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"
#include "platform/SmallFace.h"
#include "platform/Twips.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// "desc|pattern|desc|pattern" as Qt writes it: "desc (pattern);;...", a
// description that already shows its pattern in parentheses kept as it is.
QString qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString pattern = parts.at(i + 1) == QLatin1String("*.*") ? QStringLiteral("*") : parts.at(i + 1);
        const QString &description = parts.at(i);
        out << (description.endsWith(QLatin1Char('(') + pattern + QLatin1Char(')'))
                    ? description
                    : description + QStringLiteral(" (") + pattern + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace

frmFavoris::frmFavoris(QWidget *owner, const QString &systemFavorites)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                         | Qt::MSWindowsFixedSizeDialogHint),
      m_root(systemFavorites)
{
    setObjectName(QStringLiteral("frmFavoris"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(SmallFace::of(font()));   // the face the places below are made for
    setWindowTitle(QStringLiteral("Gestion des favoris/signets"));
    setFixedSize(Twips::toPixels(5625), Twips::toPixels(2280));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Frame1 = new QGroupBox(QStringLiteral(" Favoris d'Explorer <-> Signets de Netscape"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(Twips::rect(120, 120, 5415, 2055));
    Command1 = new QPushButton(QStringLiteral("Importer des signets en favoris"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(Twips::rect(480, 360, 4695, 375));
    Command2 = new QPushButton(QStringLiteral("Exporter des favoris en signets"), Frame1);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(Twips::rect(480, 840, 4695, 375));
    Label4 = new QLabel(QStringLiteral("ATTENTION : il est conseill\u00e9 de sauvegarder vos favoris avant de proc\u00e9der "
                                       "\u00e0 l'importation d'un fichier de signets (\"Bookmarks\"). Cela vous \u00e9vitera "
                                       "d'effacer les favoris d\u00e9j\u00e0 existants."),
                        Frame1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    Label4->setGeometry(Twips::rect(240, 1320, 4935, 615));
    connect(Command1, &QPushButton::clicked, this, &frmFavoris::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmFavoris::Command2_Click);
}

QString frmFavoris::chooseFile(bool save, const QString &title, const QString &filter)
{
    DialogCall call;
    call.kind = save ? QStringLiteral("FileSave") : QStringLiteral("FileOpen");
    call.title = title;
    call.text = qtFilter(filter);
    call.defaultText = FileName;
    QString chosen;
    if (const auto answer = DialogResponder::answer(call)) {
        chosen = answer->toString();
    } else {
        QFileDialog dialog(this, title, FileName, call.text);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (save)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);   // asked below, in the program's own words
        else
            dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    if (!chosen.isEmpty())
        FileName = chosen;
    return chosen;
}

void frmFavoris::Command1_Click()
{
    const QString title = QStringLiteral("Import des Signets (Netscape) en Favoris (Explorer)");
    const QString file = chooseFile(false, title,
                                    QStringLiteral("Fichier de signets (bookmarks) (*.htm)|*.htm|(*.html)|*.html"));
    if (file.isEmpty())
        return;   // cancelled
    const auto done = FavoritesBookmarks::importFile(file, m_root);
    if (!done) {
        MsgBox(QStringLiteral("Le fichier de signets \u00ab %1 \u00bb n'a pas pu \u00eatre import\u00e9.").arg(file),
               vbExclamation, title);
        return;
    }
    lastImport = *done;
    if (done->refused > 0)
        MsgBox(QStringLiteral("Le fichier de signets \u00ab %1 \u00bb n'a pas \u00e9t\u00e9 import\u00e9 enti\u00e8rement : "
                              "%2 \u00e9l\u00e9ment(s) n'ont pas pu \u00eatre enregistr\u00e9(s) dans les favoris.")
                   .arg(file, QString::number(done->refused)),
               vbExclamation, title);
}

void frmFavoris::Command2_Click()
{
    const QString title = QStringLiteral("Export des Favoris (Explorer) en Signets (Netscape)");
    const QString file = chooseFile(true, title,
                                    QStringLiteral("Fichier de signet (bookmarks) (*.htm)|*.htm|(*.html)|*.html"));
    if (file.isEmpty())
        return;
    if (QFileInfo::exists(file)
        && MsgBox(QStringLiteral("Le fichier \u00ab %1 \u00bb existe d\u00e9j\u00e0. Voulez-vous le remplacer ?").arg(file),
                  vbYesNo | vbExclamation | vbDefaultButton2, title) != vbYes)
        return;
    if (!FavoritesBookmarks::exportFile(m_root, file))
        MsgBox(QStringLiteral("Les favoris n'ont pas pu \u00eatre export\u00e9s dans le fichier \u00ab %1 \u00bb.").arg(file),
               vbExclamation, title);
}
