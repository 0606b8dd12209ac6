// The hub's extension points on their own: commands by key, windows by name and
// their unload order, menu items by position.
#include "TestMain.h"

#include "browser/CommandTable.h"
#include "browser/MenuOrder.h"
#include "platform/WindowRegistry.h"

#include <QCloseEvent>
#include <QMenu>
#include <QRandomGenerator>
#include <QtTest>

#include <memory>

namespace {

// A window that records its unload step and its destruction.
class RecordingWindow : public QWidget {
public:
    RecordingWindow(const QString &name, QStringList *log) : m_name(name), m_log(log) {}
    ~RecordingWindow() override { *m_log << QStringLiteral("~") + m_name; }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        *m_log << m_name;
        event->accept();
    }

private:
    QString m_name;
    QStringList *m_log;
};

// Every window of the program but the main one, in the shutdown's order.
const QStringList kUnloadOrder{
    "frmAbout", "frmEnotes", "frmFavoris", "frmFavs", "frmFind", "frmHistory", "FrmIni", "frmListe",
    "frmMod", "frmOpen", "frmPasse", "frmRub", "frmUrl", "frmUtil", "InsertTableDlg", "Splash"};

} // namespace

class TestHub : public QObject {
    Q_OBJECT

private slots:
    void commandsRunByKey()
    {
        CommandTable table;
        QStringList ran;
        table.registerCommand(QStringLiteral("Back"), [&] { ran << QStringLiteral("Back"); });
        table.registerCommand(QStringLiteral("mnu_Print"), [&] { ran << QStringLiteral("mnu_Print"); });
        QVERIFY(table.runCommand(QStringLiteral("mnu_Print")));
        QVERIFY(table.runCommand(QStringLiteral("Back")));
        QCOMPARE(ran, (QStringList{"mnu_Print", "Back"}));
        // A later registration replaces the earlier one.
        table.registerCommand(QStringLiteral("Back"), [&] { ran << QStringLiteral("Back 2"); });
        table.runCommand(QStringLiteral("Back"));
        QCOMPARE(ran.constLast(), QStringLiteral("Back 2"));
    }

    void unknownCommandWarnsOnce()
    {
        CommandTable table;
        QTest::ignoreMessage(QtWarningMsg, "Qorv: no command Rechercher");
        QVERIFY(!table.runCommand(QStringLiteral("Rechercher")));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("no command")));
        QVERIFY(!table.runCommand(QStringLiteral("Rechercher")));   // no second warning
        QVERIFY(!table.hasCommand(QStringLiteral("Rechercher")));
    }

    void aCommandMayRegisterAnother()
    {
        CommandTable table;
        bool second = false;
        table.registerCommand(QStringLiteral("a"), [&] {
            table.registerCommand(QStringLiteral("b"), [&] { second = true; });
            table.registerCommand(QStringLiteral("a"), {});
        });
        QVERIFY(table.runCommand(QStringLiteral("a")));
        QVERIFY(table.runCommand(QStringLiteral("b")));
        QVERIFY(second);
    }

    void windowsAreSingleInstances()
    {
        WindowRegistry registry;
        int made = 0;
        QStringList log;
        registry.registerWindow(QStringLiteral("frmEnotes"), [&] {
            ++made;
            return new RecordingWindow(QStringLiteral("frmEnotes"), &log);
        });
        QVERIFY(!registry.loaded(QStringLiteral("frmEnotes")));
        QWidget *first = registry.window(QStringLiteral("frmEnotes"));
        QCOMPARE(registry.window(QStringLiteral("frmEnotes")), first);
        QCOMPARE(registry.loaded(QStringLiteral("frmEnotes")), first);
        QCOMPARE(made, 1);
        // Unloaded (its own unload step, then gone), it is made anew at the next use.
        QVERIFY(registry.unload(QStringLiteral("frmEnotes")));
        QCOMPARE(log, (QStringList{"frmEnotes", "~frmEnotes"}));
        QVERIFY(!registry.loaded(QStringLiteral("frmEnotes")));
        QVERIFY(!registry.unload(QStringLiteral("frmEnotes")));
        QVERIFY(registry.window(QStringLiteral("frmEnotes")));
        QCOMPARE(made, 2);
        delete registry.loaded(QStringLiteral("frmEnotes"));   // a window that deleted itself
        QVERIFY(!registry.loaded(QStringLiteral("frmEnotes")));
    }

    void unloadOrder_data()
    {
        QTest::addColumn<QStringList>("loaded");
        QTest::newRow("every window") << kUnloadOrder;
        QTest::newRow("a few") << QStringList{"frmUrl", "frmHistory", "frmAbout", "InsertTableDlg"};
        QTest::newRow("none") << QStringList{};
    }

    void unloadOrder()
    {
        QFETCH(QStringList, loaded);
        WindowRegistry registry;
        QStringList log;
        // Registered in a shuffled order, loaded in another: neither matters.
        QStringList names = kUnloadOrder;
        std::shuffle(names.begin(), names.end(), *QRandomGenerator::global());
        for (const QString &name : names)
            registry.registerWindow(name, [name, &log] { return new RecordingWindow(name, &log); });
        QStringList loading = loaded;
        std::shuffle(loading.begin(), loading.end(), *QRandomGenerator::global());
        for (const QString &name : loading)
            QVERIFY(registry.window(name));

        registry.unloadAll();
        QStringList expected;
        for (const QString &name : kUnloadOrder)
            if (loaded.contains(name))
                expected << name << QStringLiteral("~") + name;
        QCOMPARE(log, expected);
        for (const QString &name : kUnloadOrder)
            QVERIFY(!registry.loaded(name));
    }

    void windowsOpenedByTheirOwnCodeAreUnloadedInTheirPlace()
    {
        WindowRegistry registry;
        QStringList log;
        QPointer<QWidget> editor = new RecordingWindow(QStringLiteral("FrmIni"), &log);
        registry.registerOpen(QStringLiteral("FrmIni"), editor);
        QVERIFY(!registry.loaded(QStringLiteral("FrmIni")));   // not shown yet
        editor->show();
        // One hidden by its close is no longer loaded, though not deleted yet.
        std::unique_ptr<QWidget> password = std::make_unique<RecordingWindow>(QStringLiteral("frmPasse"), &log);
        registry.registerOpen(QStringLiteral("frmPasse"), password.get());
        password->show();
        password->hide();
        QVERIFY(!registry.loaded(QStringLiteral("frmPasse")));
        registry.registerWindow(QStringLiteral("frmHistory"),
                                [&] { return new RecordingWindow(QStringLiteral("frmHistory"), &log); });
        registry.registerWindow(QStringLiteral("frmListe"),
                                [&] { return new RecordingWindow(QStringLiteral("frmListe"), &log); });
        registry.window(QStringLiteral("frmListe"));
        registry.window(QStringLiteral("frmHistory"));
        QCOMPARE(registry.loaded(QStringLiteral("FrmIni")), editor.data());
        registry.unloadAll();
        QCOMPARE(log, (QStringList{"frmHistory", "~frmHistory", "FrmIni", "~FrmIni", "frmListe", "~frmListe"}));
        QVERIFY(!editor);
    }

    void menuItemsTakeTheirPlaceWhateverTheInstallOrder()
    {
        // "&Outils" holds items of four parts of the program; each installs its own.
        const QStringList tools = MenuOrder::items(QStringLiteral("mnu_Tools"));
        QVERIFY(tools.contains(QStringLiteral("mnu_Enotes")));
        for (int round = 0; round < 5; ++round) {
            QMenu menu;
            menu.setObjectName(QStringLiteral("mnu_Tools"));
            MenuOrder::placeSeparators(&menu);
            QStringList items{"mnuOptions", "mnu_EditViewHistory", "mnu_Enotes", "mnuCache1", "mnu_barres",
                              "mnu_sites", "mnu_InterNetOptions", "mnuHistoryHtml", "mnu_Session", "mnuCache2"};
            std::shuffle(items.begin(), items.end(), *QRandomGenerator::global());
            for (const QString &name : items) {
                auto *a = new QAction(name, &menu);
                a->setObjectName(name);
                MenuOrder::place(&menu, a);
            }
            QStringList order;
            for (QAction *a : menu.actions())
                order << (a->isSeparator() ? QStringLiteral("---") : a->objectName());
            QCOMPARE(order, (QStringList{"mnu_Enotes", "mnu_sites", "---", "mnuCache1", "mnuCache2", "---",
                                         "mnu_EditViewHistory", "mnuHistoryHtml", "mnu_Session", "---",
                                         "mnu_barres", "---", "mnu_InterNetOptions", "mnuOptions"}));
        }
    }

    void anUnlistedItemGoesLastWithAWarning()
    {
        QMenu menu;
        menu.setObjectName(QStringLiteral("mnu_Help"));
        auto *odd = new QAction(&menu);
        odd->setObjectName(QStringLiteral("mnuInconnu"));
        QTest::ignoreMessage(QtWarningMsg, "Qorv: menu mnu_Help has no place for mnuInconnu");
        MenuOrder::place(&menu, odd);
        auto *about = new QAction(&menu);
        about->setObjectName(QStringLiteral("mnu_About"));
        MenuOrder::place(&menu, about);
        QCOMPARE(menu.actions(), (QList<QAction *>{about, odd}));
    }
};

QORV_TEST_MAIN(TestHub)
#include "tst_hub.moc"
