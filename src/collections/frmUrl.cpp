// The add-favorite dialog: stores the current page as a shortcut in a folder of the favorites.
#include "collections/frmUrl.h"

#include "browser/frmBrowser.h"
#include "collections/Favorites.h"
#include "collections/FavoritesTree.h"
#include "collections/FavoritesWriter.h"
#include "platform/MsgBox.h"
#include "platform/SmallFace.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

namespace {

// The text of a folder node as the folder box shows it: the root's own text,
// or the folder's path below the root ("Liens", "Liens/Sous"), so that a
// folder below the first level is used where it is.
QString folderText(const QTreeWidgetItem *node, const QString &root)
{
    if (!node->parent() || FavoritesTree::isShortcut(node))
        return node->text(0);
    QString path = FavoritesTree::folderPath(node).mid(root.size());
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

frmUrl::frmUrl(Favorites &favorites)
    : QWidget(&favorites.window(), Qt::Dialog), m_favorites(favorites)
{
    setObjectName(QStringLiteral("frmUrl"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(SmallFace::of(font()));   // the face the places below are made for
    setWindowTitle(QStringLiteral("Ajouter un favori"));
    resize(Twips::toPixels(4875), Twips::toPixels(5610));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto label = [this](const char *name, const QString &text, QRect place) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(place);
        l->setWordWrap(true);
        return l;
    };
    auto button = [this](const char *name, const QString &text, QRect place) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(place);
        return b;
    };
    Label1 = label("Label1", QStringLiteral("Nom du favori :"), Twips::rect(120, 240, 1215, 255));
    txtFav = new QLineEdit(this);
    txtFav->setObjectName(QStringLiteral("txtFav"));
    txtFav->setGeometry(Twips::rect(1320, 240, 3375, 285));
    Label2 = label("Label2", QStringLiteral("Dossier :"), Twips::rect(120, 600, 735, 375));
    txtFolder = new QLineEdit(this);
    txtFolder->setObjectName(QStringLiteral("txtFolder"));
    txtFolder->setGeometry(Twips::rect(1320, 600, 3375, 285));
    treeFavorites = new QTreeWidget(this);
    treeFavorites->setObjectName(QStringLiteral("treeFavorites"));
    treeFavorites->setGeometry(Twips::rect(1320, 1080, 3360, 3135));
    Command3 = button("Command3", QStringLiteral("Organiser"), Twips::rect(240, 2280, 855, 615));
    Label3 = label("Label3",
                   QStringLiteral("Choisir un dossier pour ranger votre favori, en double-cliquant sur une icone au choix."),
                   Twips::rect(1440, 4320, 3135, 495));
    Command1 = button("Command1", QStringLiteral("OK"), Twips::rect(2760, 5040, 735, 375));
    Command2 = button("Command2", QStringLiteral("Annuler"), Twips::rect(3720, 5040, 975, 375));
    connect(Command1, &QPushButton::clicked, this, &frmUrl::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmUrl::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmUrl::Command3_Click);

    // The load step.
    WaitCursor wait;
    m_tree = new FavoritesTree(treeFavorites);
    m_tree->OpenedFolderIndexes.clear();
    m_root = m_favorites.FavoritesRoot();
    m_tree->FavoritesLoading = -1;
    m_tree->BuildFavoritesTree(m_root);
    frmBrowser &window = m_favorites.window();
    txtFav->setText(window.tabCaption(window.CurrentTab()));

    connect(treeFavorites, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) {
        treeFavorites_Click(node);
        m_tree->NodeClick(node);   // a shortcut opens nothing here
    });
    connect(m_tree, &FavoritesTree::rightButtonPressed, this, &frmUrl::Command3_Click);
}

QString frmUrl::folderMessage()
{
    return QStringLiteral(
        "Vous devez enregistrer votre favori \u00e0 l'int\u00e9rieur d'un dossier. Cliquez sur le bouton "
        "'Organiser' pour cr\u00e9er un nouveau dossier ou, si celui-ci existe d\u00e9j\u00e0, faites un clic de "
        "la souris pour d\u00e9ployer l'arborescence (cliquez sur l'ic\u00f4ne jaune du dossier Favoris).");
}

void frmUrl::treeFavorites_Click(QTreeWidgetItem *node)
{
    if (node)
        txtFolder->setText(folderText(node, m_root));
}

void frmUrl::Command1_Click()
{
    const QString folder = txtFolder->text();
    const QTreeWidgetItem *root = m_tree->rootNode();
    if (folder.isEmpty() || (root && folder == root->text(0))) {
        MsgBox(folderMessage(), vbOKOnly);
        return;
    }
    const QString target = Favorites::folderBelow(m_root, folder);
    const QString name = FavoritesWriter::cleanName(txtFav->text());
    const QString address = m_favorites.window().cboAddress()->currentText();
    if (target.isEmpty() || name.isEmpty() || !FavoritesWriter::writeShortcut(m_root, target, name, address)) {
        MsgBox(QStringLiteral("Le favori \u00ab %1 \u00bb n'a pas pu \u00eatre enregistr\u00e9 dans le dossier "
                              "\u00ab %2 \u00bb. V\u00e9rifiez le nom du favori et le dossier choisi.")
                   .arg(txtFav->text(), folder),
               vbExclamation);
        return;
    }
    close();
}

void frmUrl::Command2_Click()
{
    close();
}

void frmUrl::Command3_Click()
{
    m_favorites.organize(this);
}

void frmUrl::closeEvent(QCloseEvent *event)
{
    event->accept();
    m_favorites.RebuildFavoritesTree();
}
