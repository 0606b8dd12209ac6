#pragma once

#include "collections/FavoritesBookmarks.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

// "Gestion des favoris/signets": imports a bookmark file into the engine's own
// favorites, or exports them into one.
class frmFavoris : public QWidget {
    Q_OBJECT
public:
    frmFavoris(QWidget *owner, const QString &systemFavorites);

    QGroupBox *Frame1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QLabel *Label4 = nullptr;

    void Command1_Click();   // import
    void Command2_Click();   // export

    // The file dialog's file name, kept from one use to the next while the window is loaded.
    QString FileName;
    // What the last import did.
    FavoritesBookmarks::Import lastImport;

private:
    QString chooseFile(bool save, const QString &title, const QString &filter);

    QString m_root;
};
