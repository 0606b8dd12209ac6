#pragma once

#include <QDialog>

class FavoritesTree;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Organiser les favoris": a modal window over one favorites root, to create
// folders and to rename, move and delete favorites and folders. Nothing it
// does reaches outside the root.
class FavoritesOrganizer : public QDialog {
    Q_OBJECT
public:
    // Opens the window over `root` in front of `parent` (modal: the program's
    // other windows take no input until it is closed) and returns at once.
    static FavoritesOrganizer *open(QWidget *parent, const QString &root);

    FavoritesOrganizer(QWidget *parent, const QString &root);

    QTreeWidget *treeFavorites = nullptr;
    QPushButton *cmdNewFolder = nullptr;
    QPushButton *cmdRename = nullptr;
    QPushButton *cmdMove = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdClose = nullptr;

    // On the selected node; a new folder goes into the selected folder (the
    // folder of a selected shortcut, the root when nothing is selected).
    void newFolder();
    void renameSelected();
    void moveSelected();
    void deleteSelected();

private:
    void refresh();
    QTreeWidgetItem *selected() const;
    QString entryPath(const QTreeWidgetItem *node) const;

    FavoritesTree *m_tree;
    QString m_root;
};
