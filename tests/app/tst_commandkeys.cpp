// Every key a user can click in the assembled program has its command: each item
// of each menu of the menu-order table and each button or drop-down entry of both
// tool bars. Expected keys come from the menu-order table and the tool bars' own
// tables; each menu item and tool-bar button found in the window runs exactly the
// command of its own key.
#include "RunningApp.h"

#include "browser/MainToolBar.h"
#include "browser/MenuOrder.h"
#include "browser/frmBrowser.h"
#include "editors/EditorToolBar.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include "TestMain.h"

#include <QtTest>

namespace {

// The one item of the menus that has no command: the hidden "Adresse IP".
const QStringList kWithoutCommand{QStringLiteral("mnuAdresseIP")};

// A key and the window's action that the user clicks for it.
struct Clickable {
    QString key;      // the command the click runs
    QAction *action;  // nullptr when the window has none of that name
};

QAction *named(const QList<QAction *> &actions, const QString &name)
{
    QAction *found = nullptr;
    for (QAction *a : actions)
        if (a->objectName() == name) {
            if (found)
                return nullptr;   // two items of one name: neither is "the" item
            found = a;
        }
    return found;
}

// Runs `action` as a click does. An item the program greys out until an editor
// opens is clicked while enabled for the moment.
void click(QAction *action)
{
    const bool enabled = action->isEnabled();
    action->setEnabled(true);
    action->trigger();
    action->setEnabled(enabled);
}

} // namespace

class TestCommandKeys : public QObject {
    Q_OBJECT
    RunningApp app;
    QStringList m_ran;

    // The actions of the window's menu `menu` (the menu bar for "menuBar").
    QList<QAction *> menuActions(const QString &menu) const
    {
        if (menu == QLatin1String("menuBar"))
            return app.window()->menuBar()->actions();
        const QMenu *m = app.window()->findChild<QMenu *>(menu);
        return m ? m->actions() : QList<QAction *>{};
    }

    // The clickable items of `menu` in the menu-order table, in order: separators,
    // submenus (whose own item opens the submenu and runs nothing) and the
    // commandless items are left out.
    QList<Clickable> menuItems(const QString &menu) const
    {
        const QList<QAction *> actions = menuActions(menu);
        QList<Clickable> items;
        for (const QString &key : MenuOrder::items(menu)) {
            if (key.startsWith(QLatin1Char('-')) || kWithoutCommand.contains(key))
                continue;
            QAction *a = named(actions, key);
            if (a && (a->menu() || a->isSeparator()))
                continue;
            items << Clickable{key, a};
        }
        return items;
    }

    QList<Clickable> mainToolBarItems() const
    {
        const auto *bar = app.window()->findChild<MainToolBar *>(QStringLiteral("tbToolBar"));
        QList<Clickable> items;
        if (!bar)
            return items;
        for (int i = 1; i <= MainToolBar::ButtonCount; ++i) {
            QAction *button = bar->button(i);
            if (!button || button->isSeparator())
                continue;
            items << Clickable{button->objectName(), button};
            if (QMenu *list = button->menu())
                for (QAction *entry : list->actions())
                    if (!entry->isSeparator())
                        items << Clickable{entry->objectName(), entry};
        }
        return items;
    }

    // A button of the editors' tool bar runs "Toolbar1.<its key>".
    QList<Clickable> editorToolBarItems() const
    {
        const auto *bar = app.window()->findChild<QToolBar *>(QStringLiteral("Toolbar1"));
        QList<Clickable> items;
        for (const QString &key : EditorToolBar::keys())
            items << Clickable{QStringLiteral("Toolbar1.") + key, bar ? named(bar->actions(), key) : nullptr};
        return items;
    }

    QList<Clickable> itemsOf(const QString &place) const
    {
        if (place == QLatin1String("tbToolBar"))
            return mainToolBarItems();
        if (place == QLatin1String("Toolbar1"))
            return editorToolBarItems();
        return menuItems(place);
    }

    // Every menu of the menu-order table, from the menu bar down through the
    // items that the table lists as menus themselves.
    static QStringList orderedMenus()
    {
        QStringList menus{QStringLiteral("menuBar")};
        for (int i = 0; i < menus.size(); ++i)
            for (const QString &key : MenuOrder::items(menus.at(i)))
                if (!MenuOrder::items(key).isEmpty() && !menus.contains(key))
                    menus << key;
        return menus;
    }

    static void places()
    {
        QTest::addColumn<QString>("place");
        for (const QString &menu : orderedMenus())
            QTest::newRow(qPrintable(menu)) << menu;
        QTest::newRow("tbToolBar") << QStringLiteral("tbToolBar");
        QTest::newRow("Toolbar1") << QStringLiteral("Toolbar1");
    }

private slots:
    void initTestCase() { QVERIFY(app.start()); }

    void tableListsTheMenus()
    {
        const QStringList menus = orderedMenus();
        for (const char *menu : {"mnu_File", "mnu_Nouveau", "mnu_Open", "mnu_Edit", "mnu_View", "mnu_Tools",
                                 "mnu_sites", "mnuCache2", "mnu_barres", "mnuEditeurs", "mnuEd", "mnu_Help"})
            QVERIFY2(menus.contains(QLatin1String(menu)), menu);
    }

    void everyKeyHasItsCommand_data() { places(); }
    void everyKeyHasItsCommand()
    {
        QFETCH(QString, place);
        const QList<Clickable> items = itemsOf(place);
        if (place == QLatin1String("tbToolBar") || place == QLatin1String("Toolbar1"))
            QVERIFY(!items.isEmpty());
        else   // every item the table lists stands in its menu, once
            for (const QString &key : MenuOrder::items(place))
                QVERIFY2(key.startsWith(QLatin1Char('-')) || named(menuActions(place), key), qPrintable(key));
        QStringList missing;
        for (const Clickable &item : items)
            if (!app.window()->commands().hasCommand(item.key))
                missing << item.key;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no command: ") + missing.join(QLatin1String(", "))));
    }

    void commandlessItemIsHidden()
    {
        for (const QString &key : kWithoutCommand) {
            QAction *a = named(menuActions(QStringLiteral("mnu_Edit")), key);
            QVERIFY2(a, qPrintable(key));
            QVERIFY(!a->isVisible());
            QVERIFY(!app.window()->commands().hasCommand(key));
        }
    }

    // Each command is replaced by one that notes its key, then each item is clicked.
    void eachItemRunsItsCommand_data() { places(); }
    void eachItemRunsItsCommand()
    {
        QFETCH(QString, place);
        const QList<Clickable> items = itemsOf(place);
        for (const Clickable &item : items)
            app.window()->registerCommand(item.key, [this, key = item.key] { m_ran << key; });
        for (const Clickable &item : items) {
            QVERIFY2(item.action, qPrintable(QStringLiteral("no single item ") + item.key));
            m_ran.clear();
            click(item.action);
            QCOMPARE(m_ran, QStringList{item.key});
        }
    }
};

QORV_TEST_MAIN(TestCommandKeys)
#include "tst_commandkeys.moc"
