#pragma once

#include <QWidget>

class Favorites;
class FavoritesTree;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Ajouter un favori": stores the current page as a shortcut file in a folder
// of the favorites tree. Built (its load step) when first used; closing it in
// any way rebuilds the main window's tree.
class frmUrl : public QWidget {
    Q_OBJECT
public:
    explicit frmUrl(Favorites &favorites);

    static QString folderMessage();

    FavoritesTree &tree() const { return *m_tree; }

    QLabel *Label1 = nullptr;
    QLineEdit *txtFav = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtFolder = nullptr;
    QTreeWidget *treeFavorites = nullptr;
    QPushButton *Command3 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

    void Command1_Click();   // OK
    void Command2_Click();   // Annuler
    void Command3_Click();   // Organiser

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void treeFavorites_Click(QTreeWidgetItem *node);

    Favorites &m_favorites;
    FavoritesTree *m_tree = nullptr;
    QString m_root;
};
