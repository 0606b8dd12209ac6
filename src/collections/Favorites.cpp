// Installs the favorites: the pane's tree, the add, organise and bookmark dialogs, tool bar commands.
#include "collections/Favorites.h"

#include "browser/CommandKeys.h"
#include "browser/frmBrowser.h"
#include "collections/FavoritesOrganizer.h"
#include "collections/FavoritesTree.h"
#include "collections/frmFavoris.h"
#include "collections/frmUrl.h"
#include "platform/Paths.h"
#include "platform/ProfileStrings.h"
#include "platform/WaitCursor.h"
#include "platform/WebBrowser.h"
#include "settings/Settings.h"

#include <QDir>
#include <QStandardPaths>
#include <QTreeWidget>

Favorites &Favorites::install(frmBrowser &window)
{
    auto *favorites = new Favorites(window);
    window.windows().registerWindow(QStringLiteral("frmUrl"), [favorites] { return new frmUrl(*favorites); });
    window.windows().registerWindow(QStringLiteral("frmFavoris"),
                                    [&window] { return new frmFavoris(&window, systemFavoritesRoot()); });
    window.registerCommand(Keys::Favorites, [favorites] { favorites->showAddFavorite(); });
    window.registerCommand(Keys::Ajouter, [favorites] { favorites->showAddFavorite(); });
    window.registerCommand(Keys::Consulter, [favorites] { favorites->consult(); });
    window.registerCommand(Keys::Organiser, [favorites, &window] {
        WaitCursor wait;
        favorites->organize(&window);
    });
    window.registerCommand(Keys::Importer, [favorites] { favorites->showBookmarks(); });
    QObject::connect(&window, &frmBrowser::favoritesLoading, favorites, &Favorites::loadTree);
    QObject::connect(&window, &frmBrowser::unloading, favorites, [favorites] { favorites->m_unloading = true; });
    return *favorites;
}

Favorites::Favorites(frmBrowser &window)
    : QObject(&window), m_window(window), m_tree(new FavoritesTree(window.treeFavorites()))
{
    setObjectName(QStringLiteral("Favorites"));
    connect(window.treeFavorites(), &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { treeFavorites_NodeClick(node); });
    connect(m_tree, &FavoritesTree::rightButtonPressed, this, [this] { organize(&m_window); });
}

QString Favorites::FavoritesRoot() const
{
    const QString setting = m_window.settings().favoritesRoot(m_window.paths().appDir, m_window.ProfileFolder());
    QString root = Paths::local(setting, m_window.paths().appDir);
    if (!root.isEmpty() && !root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root;
}

QString Favorites::systemFavoritesRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Favoris");
}

QString Favorites::folderBelow(const QString &root, const QString &text)
{
    QString path = root;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    QString relative = text;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString &name : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!Paths::isSafeComponent(name))
            return QString();
        path += name + QLatin1Char('/');
    }
    return QDir(path).exists() ? path : QString();
}

void Favorites::loadTree()
{
    m_tree->OpenedFolderIndexes.clear();
    m_tree->FavoritesLoading = -1;
    m_tree->BuildFavoritesTree(FavoritesRoot());
}

void Favorites::RebuildFavoritesTree()
{
    if (m_unloading)
        return;   // the program is ending: nobody will see the tree again
    m_tree->clear();
    m_tree->BuildFavoritesTree(FavoritesRoot());
}

void Favorites::treeFavorites_NodeClick(QTreeWidgetItem *node)
{
    if (m_tree->NodeClick(node))
        openShortcut(FavoritesTree::shortcutFile(node));
}

void Favorites::openShortcut(const QString &file)
{
    const QString address = ReadProfileString(file, QStringLiteral("InternetShortcut"), QStringLiteral("URL"));
    if (m_window.settings().multiTab())
        m_window.NewTab(address, TabModel::PlainTab);
    else if (WebBrowser *active = m_window.ActiveBrowser())
        active->Navigate(address);
}

void Favorites::showAddFavorite()
{
    if (QWidget *dialog = m_window.windows().window(QStringLiteral("frmUrl"))) {
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    }
}

void Favorites::consult()
{
    if (!m_window.FavoritesPaneShown()) {
        WaitCursor wait;
        // The add-favorite dialog closes if it is open; either way the tree is
        // built anew, so the pane opens on the folder as it is now.
        if (!m_window.windows().unload(QStringLiteral("frmUrl")))
            RebuildFavoritesTree();
        m_window.ToggleFavoritesPane();
        return;
    }
    m_window.ToggleFavoritesPane();
}

void Favorites::organize(QWidget *parent)
{
    FavoritesOrganizer::open(parent, FavoritesRoot());
}

void Favorites::showBookmarks()
{
    if (QWidget *dialog = m_window.windows().window(QStringLiteral("frmFavoris"))) {
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    }
}
