#pragma once

#include <QObject>
#include <QString>

class frmBrowser;
class FavoritesTree;
class QTreeWidgetItem;
class QWidget;

// The favorites part of the program: the tree of the main window's favorites
// pane, built at start-up and after the add-favorite dialog closes; the
// add-favorite dialog "frmUrl", the organise dialog and the bookmark dialog
// "frmFavoris"; the tool bar's "Favoris" commands.
class Favorites : public QObject {
    Q_OBJECT
public:
    // Called once, after the window is made and before its load step.
    static Favorites &install(frmBrowser &window);

    explicit Favorites(frmBrowser &window);
    frmBrowser &window() const { return m_window; }

    // The profile's favorites folder as a local path ending with "/", worked out
    // anew from the settings at each use.
    QString FavoritesRoot() const;
    // The engine's own favorites, which the bookmark dialog imports into and
    // exports from: the folder "Favoris" in the user's application data folder.
    static QString systemFavoritesRoot();
    // A folder named by the user below `root` ("Liens", "Liens/Sous", "\" or
    // "/" between the names): its local path, or "" when a name is not a plain
    // component or the folder is not there.
    static QString folderBelow(const QString &root, const QString &text);

    FavoritesTree &mainTree() const { return *m_tree; }
    // The load step's share: the opened ancestors forgotten, the loading flag
    // set, then the tree built.
    void loadTree();
    void RebuildFavoritesTree();

    // Opens the shortcut file's address in a new tab when "navigation
    // multi-onglets" is "oui", otherwise in the active tab.
    void openShortcut(const QString &file);

    // The tool bar's commands.
    void showAddFavorite();
    void consult();
    void organize(QWidget *parent);
    void showBookmarks();

private:
    void treeFavorites_NodeClick(QTreeWidgetItem *node);

    frmBrowser &m_window;
    FavoritesTree *m_tree;
    bool m_unloading = false;
};
