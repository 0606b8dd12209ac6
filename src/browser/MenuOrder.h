#pragma once

#include <QString>
#include <QStringList>

class QAction;
class QMenu;

// The order of every menu's items, as data: each menu lists the objectNames of its
// items from top to bottom, separators as names that begin with "-". Items are
// placed by that position, whichever part of the program installs them and whenever.
namespace MenuOrder {

// The item names of the menu named `menu` (an objectName), in order.
QStringList items(const QString &menu);
// Inserts `action` into `menu` at the position its objectName has in the table:
// before the first item already there that comes after it. An item the table does
// not list goes to the end, with one warning.
void place(QMenu *menu, QAction *action);
// Adds the table's separators of `menu` (hidden where the menu collapses them).
void placeSeparators(QMenu *menu);

}
