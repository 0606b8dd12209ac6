// The organise-favorites window: new folders, renames, moves and deletions inside one favorites root.
#include "collections/FavoritesOrganizer.h"

#include "collections/Favorites.h"
#include "collections/FavoritesTree.h"
#include "collections/FavoritesWriter.h"
#include "platform/InputBox.h"
#include "platform/MsgBox.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The entry at `path` is still what the node showed when the tree was built: a
// shortcut file for a shortcut, a folder for a folder. A folder that has taken
// a favorite's place since is not deleted with all it holds.
bool isAsShown(const QTreeWidgetItem *node, const QString &path)
{
    const QFileInfo info(path);
    return !info.isSymLink() && (FavoritesTree::isShortcut(node) ? info.isFile() : info.isDir());
}

} // namespace

FavoritesOrganizer *FavoritesOrganizer::open(QWidget *parent, const QString &root)
{
    auto *existing = parent->findChild<FavoritesOrganizer *>(QString(), Qt::FindDirectChildrenOnly);
    auto *dialog = existing ? existing : new FavoritesOrganizer(parent, root);
    dialog->show();
    dialog->raise();
    return dialog;
}

FavoritesOrganizer::FavoritesOrganizer(QWidget *parent, const QString &root) : QDialog(parent), m_root(root)
{
    setObjectName(QStringLiteral("FavoritesOrganizer"));
    setWindowTitle(QStringLiteral("Organiser les favoris"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);

    treeFavorites = new QTreeWidget(this);
    treeFavorites->setObjectName(QStringLiteral("treeFavorites"));
    m_tree = new FavoritesTree(treeFavorites);
    connect(treeFavorites, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { m_tree->NodeClick(node); });

    auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    cmdNewFolder = button("cmdNewFolder", QStringLiteral("Cr\u00e9er un dossier"));
    cmdRename = button("cmdRename", QStringLiteral("Renommer"));
    cmdMove = button("cmdMove", QStringLiteral("D\u00e9placer"));
    cmdDelete = button("cmdDelete", QStringLiteral("Supprimer"));
    cmdClose = button("cmdClose", QStringLiteral("Fermer"));
    connect(cmdNewFolder, &QPushButton::clicked, this, &FavoritesOrganizer::newFolder);
    connect(cmdRename, &QPushButton::clicked, this, &FavoritesOrganizer::renameSelected);
    connect(cmdMove, &QPushButton::clicked, this, &FavoritesOrganizer::moveSelected);
    connect(cmdDelete, &QPushButton::clicked, this, &FavoritesOrganizer::deleteSelected);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdNewFolder, cmdRename, cmdMove, cmdDelete})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(treeFavorites, 1);
    layout->addLayout(buttons);
    resize(520, 400);
    refresh();
}

void FavoritesOrganizer::refresh()
{
    m_tree->clear();
    m_tree->FavoritesLoading = -1;
    m_tree->BuildFavoritesTree(m_root);
}

QTreeWidgetItem *FavoritesOrganizer::selected() const
{
    const QList<QTreeWidgetItem *> nodes = treeFavorites->selectedItems();
    return nodes.isEmpty() ? nullptr : nodes.constFirst();
}

QString FavoritesOrganizer::entryPath(const QTreeWidgetItem *node) const
{
    if (FavoritesTree::isShortcut(node))
        return FavoritesTree::shortcutFile(node);
    QString path = FavoritesTree::folderPath(node);
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

void FavoritesOrganizer::newFolder()
{
    const QTreeWidgetItem *node = selected();
    QString parent = m_root;
    if (node)
        parent = FavoritesTree::isShortcut(node) ? QFileInfo(FavoritesTree::shortcutFile(node)).path()
                                                 : FavoritesTree::folderPath(node);
    const QString typed = InputBox(QStringLiteral("Nom du nouveau dossier :"), QStringLiteral("Cr\u00e9er un dossier"),
                                   QStringLiteral("Nouveau dossier"));
    if (typed.isEmpty())
        return;
    const QString name = FavoritesWriter::cleanName(typed);
    if (name.isEmpty() || !FavoritesWriter::makeFolder(m_root, parent, name))
        MsgBox(QStringLiteral("Le dossier \u00ab %1 \u00bb n'a pas pu \u00eatre cr\u00e9\u00e9.").arg(typed), vbExclamation);
    refresh();
}

void FavoritesOrganizer::renameSelected()
{
    const QTreeWidgetItem *node = selected();
    if (!node || !node->parent())
        return;   // nothing, or the root itself
    const bool shortcut = FavoritesTree::isShortcut(node);
    const QString typed = InputBox(QStringLiteral("Nouveau nom :"), QStringLiteral("Renommer"), node->text(0));
    if (typed.isEmpty() || typed == node->text(0))
        return;
    const QString name = FavoritesWriter::cleanName(typed);
    const QString newName = shortcut ? name + QStringLiteral(".url") : name;
    if (name.isEmpty() || !FavoritesWriter::renameEntry(m_root, entryPath(node), newName))
        MsgBox(QStringLiteral("\u00ab %1 \u00bb n'a pas pu \u00eatre renomm\u00e9.").arg(node->text(0)), vbExclamation);
    refresh();
}

void FavoritesOrganizer::moveSelected()
{
    const QTreeWidgetItem *node = selected();
    if (!node || !node->parent())
        return;
    const QString typed = InputBox(
        QStringLiteral("Dossier de destination (par exemple Liens ou Liens/Outils ; / pour la racine des favoris) :"),
        QStringLiteral("D\u00e9placer"));
    if (typed.isEmpty())
        return;
    const QString folder = Favorites::folderBelow(m_root, typed);
    const QString text = node->text(0);
    if (folder.isEmpty() || !FavoritesWriter::moveEntry(m_root, entryPath(node), folder))
        MsgBox(QStringLiteral("\u00ab %1 \u00bb n'a pas pu \u00eatre d\u00e9plac\u00e9.").arg(text), vbExclamation);
    refresh();
}

void FavoritesOrganizer::deleteSelected()
{
    const QTreeWidgetItem *node = selected();
    if (!node || !node->parent())
        return;
    const QString text = node->text(0);
    if (MsgBox(QStringLiteral("Supprimer \u00ab %1 \u00bb ?").arg(text), vbYesNo | vbQuestion,
               QStringLiteral("Supprimer")) != vbYes)
        return;
    const QString path = entryPath(node);
    const FavoritesWriter::Removed removed =
        isAsShown(node, path) ? FavoritesWriter::removeEntry(m_root, path) : FavoritesWriter::Removed::Nothing;
    // For a folder, whether any of what it holds went.
    const bool folder = !FavoritesTree::isShortcut(node);
    if (removed == FavoritesWriter::Removed::Part)
        MsgBox(QStringLiteral("\u00ab %1 \u00bb n'a pu \u00eatre supprim\u00e9 qu'en partie : ce qui reste est encore "
                              "dans le dossier.").arg(text), vbExclamation);
    else if (removed == FavoritesWriter::Removed::Nothing)
        MsgBox(QStringLiteral("\u00ab %1 \u00bb n'a pas pu \u00eatre supprim\u00e9.").arg(text)
                   + (folder ? QStringLiteral(" Rien de ce qu'il contient n'a \u00e9t\u00e9 supprim\u00e9.") : QString()),
               vbExclamation);
    refresh();
}
