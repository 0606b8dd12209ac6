// The main tool bar of the assembled program, clicked as a user clicks it: every
// button and drop-down entry runs the command registered under its key, and the
// keys this program runs itself do what they say.
#include "LoopbackServer.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/MainCommands.h"
#include "browser/MainToolBar.h"
#include "browser/ToolBarCommands.h"
#include "browser/frmBrowser.h"
#include "platform/Shell.h"
#include "platform/WebBrowser.h"

#include <QMenu>
#include <QTabBar>
#include <QToolButton>

namespace {

MainToolBar *toolBar(frmBrowser *w) { return w->findChild<MainToolBar *>(QStringLiteral("tbToolBar")); }

// A click on the body of a button (left of a drop-down arrow).
void clickButton(frmBrowser *w, const QString &key)
{
    MainToolBar *bar = toolBar(w);
    // Tool bar buttons are actions; the widget that takes the mouse has to be fetched from the
    // bar. QVERIFY leaves this helper alone, not the calling test, which goes on with the failure
    // recorded.
    auto *tool = qobject_cast<QToolButton *>(bar->widgetForAction(bar->buttonByKey(key)));
    QVERIFY(tool);
    QTest::mouseClick(tool, Qt::LeftButton, {}, QPoint(4, tool->height() / 2));
}

// Opens the drop-down of `button` and clicks its entry `key`.
void clickEntry(frmBrowser *w, const QString &button, const QString &key)
{
    QMenu *menu = toolBar(w)->dropDown(button);
    QVERIFY(menu);
    // popup() returns at once, where exec() would block the test; the entry's geometry is read
    // after the menu has become visible.
    menu->popup(QPoint(10, 10));
    QTRY_VERIFY(menu->isVisible());
    QAction *entry = toolBar(w)->menuItem(key);
    QVERIFY(entry);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    QTRY_VERIFY(!menu->isVisible());
}

const QStringList kButtons{"Back", "Forward", "Stop", "Refresh", "Home", "Search", "History", "Favorites", "Mel", "Print"};

} // namespace

// Each test starts its own program, since commands and settings changed in one would otherwise
// show in the next. start() is not a slot, so Qt Test does not run it as a test; home() does
// without it because it needs a home page.
class TstToolBarCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<RunningApp> run;
    // Shared by all the tests: initTestCase() fills it once, and cleanup() destroys just the
    // program.
    LoopbackServer server;

    frmBrowser *w() const { return run->window(); }

    void start(const QString &multiTab = QStringLiteral("oui"))
    {
        run = std::make_unique<RunningApp>();
        run->configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        run->configure(QStringLiteral("navigation multi-onglets"), multiTab);
        // Each engine gets its own caption and address, so a mix-up shows: number 4 is captioned
        // "Moteur n°4" and opens /e4.
        for (int k = 1; k <= 36; ++k) {
            run->configure(QStringLiteral("Menu%1").arg(k), QStringLiteral("Moteur n\u00b0%1").arg(k), QStringLiteral("Moteurs"));
            run->configure(QStringLiteral("Url%1").arg(k), server.url(QStringLiteral("/e%1").arg(k)).toString(), QStringLiteral("Moteurs"));
        }
        // Comes after the loop, which has just given number 9 an address.
        run->configure(QStringLiteral("Url9"), QString(), QStringLiteral("Moteurs"));   // Yahoo's entry has no address
        QVERIFY(run->start());
        QVERIFY(run->waitForFirstPage());
    }

private slots:
    void initTestCase()
    {
        for (int k = 1; k <= 36; ++k)
            server.serve(QStringLiteral("/e%1").arg(k), "<html><head><title>Moteur</title></head><body>m</body></html>");
        server.serve(QStringLiteral("/recherche"), "<html><head><title>Recherche</title></head><body>r</body></html>");
    }
    void cleanup()
    {
        // Runs after a failed test too. The opener set in mail() refers to a local list there, so
        // it must not stay installed for the next test.
        run.reset();
        Shell::resetHandlers();
    }

    // Whatever command stands under a key is what a click runs.
    void dispatch()
    {
        start();
        QStringList ran;
        // A recorder takes the place of the real command, so clicking Print or Mel has no effect
        // outside the test. The key is captured by value because the loop variable changes.
        for (const QString &key : kButtons)
            w()->registerCommand(key, [&ran, key] { ran << key; });
        const QList<QPair<QString, QStringList>> entries{
            {QStringLiteral("Stop"), {"Arrêter1", "Arrêter2"}},
            {QStringLiteral("Refresh"), {"Actualiser1", "Actualiser2"}},
            {QStringLiteral("Search"), {"Google", "Yahoo", "Nomade", "Altavista", "Excite", "Lycos", "Voila", "Kartoo",
                                        "Educasource", "Spinoo", "Educlic", "Educnet"}},
            {QStringLiteral("Favorites"), {"Ajouter", "Consulter", "Organiser", "Importer"}},
        };
        for (const auto &[button, keys] : entries)
            for (const QString &key : keys)
                w()->registerCommand(key, [&ran, key] { ran << key; });
        // Built in step with the clicks: ten buttons, then twenty entries. A command that runs
        // twice, or not at all, or under another key makes the lists differ.
        QStringList expected;
        for (const QString &key : kButtons) {
            clickButton(w(), key);
            expected << key;
        }
        for (const auto &[button, keys] : entries)
            for (const QString &key : keys) {
                clickEntry(w(), button, key);
                expected << key;
            }
        QCOMPARE(ran, expected);
    }

    // The engine entries show the captions the settings give, and open those engines.
    void engines_data()
    {
        QTest::addColumn<QString>("multiTab");
        QTest::newRow("multi-onglets oui") << "oui";
        QTest::newRow("multi-onglets non") << "non";
    }
    void engines()
    {
        QFETCH(QString, multiTab);
        start(multiTab);
        // Which settings number stands behind each key. The order here is not the menu's: Excite
        // is seventh here and fifth in the menu.
        const QList<QPair<QString, int>> keys{{"Google", 4}, {"Yahoo", 9}, {"Nomade", 7}, {"Altavista", 1},
                                              {"Lycos", 5}, {"Voila", 8}, {"Excite", 2}, {"Kartoo", 11},
                                              {"Educasource", 15}, {"Spinoo", 22}, {"Educnet", 17}, {"Educlic", 16}};
        QMenu *list = toolBar(w())->dropDown(QStringLiteral("Search"));
        // Shown once before its texts are read, so that captions filled in on opening would count
        // as well.
        list->popup(QPoint(10, 10));
        QTRY_VERIFY(list->isVisible());
        list->hide();
        QStringList texts;
        for (QAction *a : list->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(texts, (QStringList{"Moteur n°4", "Moteur n°9", "Moteur n°7", "Moteur n°1", "Moteur n°2", "Moteur n°5",
                                     "Moteur n°8", "Moteur n°11", "-", "Moteur n°15", "Moteur n°22", "Moteur n°16",
                                     "Moteur n°17"}));
        for (const auto &[key, k] : keys) {
            const qint16 tabs = w()->TabCount();
            const QString pending = w()->PendingUrl;
            clickEntry(w(), QStringLiteral("Search"), key);
            if (k == 9) {   // no address: nothing runs
                QCOMPARE(w()->TabCount(), tabs);
                QCOMPARE(w()->PendingUrl, pending);
                continue;
            }
            const QString url = server.url(QStringLiteral("/e%1").arg(k)).toString();
            // PendingUrl is set by the click itself, so it is compared at once; the browser's
            // address follows when the page has loaded.
            QCOMPARE(w()->PendingUrl, url);
            // With "oui" the eleven engines that have an address each add a tab, from 1 to 12;
            // with "non" the count stays at 1.
            QCOMPARE(w()->TabCount(), qint16(multiTab == QLatin1String("oui") ? tabs + 1 : tabs));
            QTRY_COMPARE_WITH_TIMEOUT(w()->ActiveBrowser()->LocationURL(), url, 30000);
        }
    }

    // "Démarrage": every tab but tab 1 closed, the start page in it, whatever the home page setting.
    void home()
    {
        run = std::make_unique<RunningApp>();
        run->configure(QStringLiteral("page d'accueil"), QStringLiteral("oui"));
        run->configure(QStringLiteral("nom de la page d'accueil"), QStringLiteral("autre.htm"));
        QVERIFY(run->fixture.writeFile(QStringLiteral("Html/autre.htm"), "<html><head><title>Autre</title></head></html>"));
        QVERIFY(run->start());
        QVERIFY(run->waitForFirstPage());
        // The configured home page has to be the one shown first; otherwise the button's ignoring
        // it would prove nothing.
        QVERIFY(w()->browser(0)->LocationURL().endsWith(QLatin1String("/Html/autre.htm")));
        w()->NewTab(server.url(QStringLiteral("/e1")).toString(), 2);
        w()->NewTab(server.url(QStringLiteral("/e2")).toString(), 2);
        clickButton(w(), QStringLiteral("Home"));
        QCOMPARE(w()->TabCount(), qint16(1));
        const QString start = run->fixture.appDir() + QStringLiteral("/Html/Qorv.htm");
        // PendingUrl keeps the plain path, while the browser reports the encoded file address.
        QCOMPARE(w()->PendingUrl, start);
        QTRY_COMPARE_WITH_TIMEOUT(w()->browser(0)->LocationURL(), QUrl::fromLocalFile(start).toString(QUrl::FullyEncoded), 30000);
    }

    // "Rechercher": a new tab captioned "Moteur Google" until its page completes.
    void search()
    {
        start();
        ToolBarCommands &t = MainCommands::of(*w())->toolBarCommands();
        // Must be set before the click. It keeps the test on the local server, and the title there
        // differs from "Moteur Google", so the change of caption can be seen.
        t.searchHome = server.url(QStringLiteral("/recherche")).toString();
        clickButton(w(), QStringLiteral("Search"));
        QCOMPARE(w()->TabCount(), qint16(2));
        QCOMPARE(w()->CurrentTab(), qint16(2));
        QCOMPARE(w()->tabCaption(2), QStringLiteral("Moteur Google"));
        QTRY_COMPARE_WITH_TIMEOUT(w()->tabCaption(2), QStringLiteral("Recherche"), 30000);
    }

    // "Envoyer un message" opens "mailto:".
    void mail()
    {
        start();
        QList<QUrl> opened;
        // Records the address in place of handing it to the system, so no mail program opens
        // during the test.
        Shell::setOpener([&](const QUrl &u) {
            opened << u;
            return true;
        });
        clickButton(w(), QStringLiteral("Mel"));
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("mailto:"))});
    }
};

QORV_TEST_MAIN(TstToolBarCommands)
#include "tst_toolbarcommands.moc"
