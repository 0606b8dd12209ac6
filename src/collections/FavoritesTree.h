#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// A favorites tree over one tree widget (the main window's pane or the
// add-favorite dialog's): the root node, under every folder its sub-folders
// then its shortcuts, each group in French name order; the node images; the
// opened ancestors of the last node clicked.
class FavoritesTree : public QObject {
    Q_OBJECT
public:
    enum Role { KeyRole = Qt::UserRole + 1, TagRole, PathRole, ImageRole };
    enum Image { ClosedFolder = 1, OpenFolder = 2, ShortcutImage = 3 };

    // Lives as long as `tree`, whose expand, collapse and right-button events it follows.
    explicit FavoritesTree(QTreeWidget *tree);
    QTreeWidget *tree() const { return m_tree; }

    // Lists `root` (a local folder path) into the empty tree and opens its root
    // node. A missing or unreadable root leaves the tree empty.
    void BuildFavoritesTree(const QString &root);
    // Removes every node and forgets the opened ancestors.
    void clear();

    // The ancestors whose image the last click opened.
    QList<QTreeWidgetItem *> OpenedFolderIndexes;
    // Set before a build; the build lists below the root only while it is set.
    qint16 FavoritesLoading = 0;

    // A click on `node`: the previously opened ancestors follow their expanded
    // state again, the node's ancestors show the open image, and a folder opens
    // or closes. True when the node is a shortcut (the caller decides what that does).
    bool NodeClick(QTreeWidgetItem *node);

    QTreeWidgetItem *rootNode() const;
    static bool isShortcut(const QTreeWidgetItem *node);
    // The shortcut's own file (its real name, whatever case its extension has).
    static QString shortcutFile(const QTreeWidgetItem *node);
    // A folder node's folder (with a closing separator), "" for a shortcut.
    static QString folderPath(const QTreeWidgetItem *node);
    static QString tag(const QTreeWidgetItem *node);
    static int image(const QTreeWidgetItem *node);
    static void setImage(QTreeWidgetItem *node, int image);
    static QIcon icon(int image);

signals:
    void rightButtonPressed();

private:
    bool eventFilter(QObject *watched, QEvent *event) override;

    QTreeWidget *m_tree;
};
