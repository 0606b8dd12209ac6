// The order of every menu's items, as data, and the placing of each item at its position.
#include "browser/MenuOrder.h"

#include <QAction>
#include <QDebug>
#include <QHash>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

const char *const kPosition = "qorvMenuPosition";

const QHash<QString, QStringList> &table()
{
    static const QHash<QString, QStringList> menus{
        {QStringLiteral("menuBar"),
         {u"mnu_File"_s, u"mnu_Edit"_s, u"mnu_View"_s, u"mnu_Tools"_s, u"mnuEditeurs"_s, u"mnu_Favorites"_s,
          u"mnu_Moteurs"_s, u"mnuMethode"_s, u"mnuActivites"_s, u"mnu_Help"_s}},
        {QStringLiteral("mnu_File"),
         {u"mnu_Nouveau"_s, u"mnu_Open"_s, u"mnu_SaveAs"_s, u"-mnu_File1"_s, u"mnu_Properties"_s, u"mnu_PageSetup"_s,
          u"mnu_PrintPrev"_s, u"mnu_Print"_s, u"-mnu_File2"_s, u"mnu_Workinline"_s, u"mnu_WorkOffline"_s,
          u"-mnu_File3"_s, u"mnu_Fermer"_s, u"mnu_Exit"_s}},
        {QStringLiteral("mnu_Nouveau"), {u"mnu_New"_s, u"mnu_NewBlank"_s}},
        {QStringLiteral("mnu_Open"), {u"mnu_Open1"_s, u"mnu_Open2"_s}},
        {QStringLiteral("mnu_Edit"),
         {u"mnu_Annuler"_s, u"mnu_EditCut"_s, u"mnu_EditCopy"_s, u"mnu_EditPast"_s, u"-mnu_Edit1"_s,
          u"mnuCopierUrl"_s, u"-mnu_Edit2"_s, u"mnu_EditSelectAll"_s, u"mnu_EditFind"_s, u"mnuAdresseIP"_s}},
        {QStringLiteral("mnu_View"),
         {u"mnu_DeleteTab"_s, u"mnu_DeleteAllTabs"_s, u"-mnu_View1"_s, u"mnuTaille"_s, u"mnu_Source"_s,
          u"mnuPopUp"_s}},
        {QStringLiteral("mnu_Tools"),
         {u"mnu_Enotes"_s, u"mnu_sites"_s, u"-mnu_Tools1"_s, u"mnuCache1"_s, u"mnuCache2"_s, u"-mnu_Tools2"_s,
          u"mnu_EditViewHistory"_s, u"mnuHistoryHtml"_s, u"mnu_Session"_s, u"-mnu_Tools3"_s, u"mnu_barres"_s,
          u"-mnu_Tools4"_s, u"mnu_InterNetOptions"_s, u"mnuOptions"_s}},
        {QStringLiteral("mnu_sites"), {u"mnuBase1"_s, u"mnuBase2"_s}},
        {QStringLiteral("mnuCache2"), {u"mnuCache3"_s, u"mnuCache4"_s}},
        {QStringLiteral("mnu_barres"), {u"mnu_Icones"_s, u"mnu_Adresse"_s, u"mnu_Etat"_s}},
        {QStringLiteral("mnuEditeurs"),
         {u"mnuEd"_s, u"mnuEditeurClose"_s, u"FileNew"_s, u"FileOpen"_s, u"FileSave"_s, u"FileSaveAs"_s,
          u"EditSub(0)"_s, u"EditSub(1)"_s, u"EditSub(2)"_s, u"EditSub(3)"_s, u"EditSub(4)"_s, u"EditSub(5)"_s,
          u"EditSub(6)"_s, u"EditSub(7)"_s, u"EditSub(8)"_s, u"EditSub(9)"_s, u"ViewSub(0)"_s, u"ViewSub(1)"_s,
          u"mnuInserer"_s, u"Format"_s, u"Table"_s}},
        {QStringLiteral("mnuEd"), {u"mnuEditeur"_s, u"mnuEdiTxt"_s}},
        {QStringLiteral("mnu_Help"),
         {u"mnu_About"_s, u"mnuAide"_s, u"mnu_break"_s, u"mnuGlossaire"_s, u"mnuLexique"_s}},
        // The guide's own menus (Signets, Moteurs, Méthode, Activités) and the editors'
        // submenus are built whole by their owners from their ordered tables.
    };
    return menus;
}

int positionOf(const QStringList &order, const QAction *action)
{
    const int at = order.indexOf(action->objectName());
    return at < 0 ? order.size() : at;
}

}

QStringList MenuOrder::items(const QString &menu)
{
    return table().value(menu);
}

void MenuOrder::place(QMenu *menu, QAction *action)
{
    const QStringList order = items(menu->objectName());
    if (!order.isEmpty() && !order.contains(action->objectName()))
        qWarning().noquote() << "Qorv: menu" << menu->objectName() << "has no place for" << action->objectName();
    const int position = positionOf(order, action);
    action->setProperty(kPosition, position);
    QAction *before = nullptr;
    for (QAction *existing : menu->actions()) {
        const QVariant p = existing->property(kPosition);
        if (p.isValid() && p.toInt() > position) {
            before = existing;
            break;
        }
    }
    menu->insertAction(before, action);
}

void MenuOrder::placeSeparators(QMenu *menu)
{
    for (const QString &name : items(menu->objectName())) {
        if (!name.startsWith(QLatin1Char('-')))
            continue;
        auto *separator = new QAction(menu);
        separator->setSeparator(true);
        separator->setObjectName(name);
        place(menu, separator);
    }
}
