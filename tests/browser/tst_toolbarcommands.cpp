// The main tool bar of the assembled program, clicked as a user clicks it: each
// button and drop-down entry does what it says on the running program (the
// favorites ones reach their commands, whose effects the favorites' tests check).
#include "LoopbackServer.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/MainCommands.h"
#include "browser/MainToolBar.h"
#include "browser/StatusPanels.h"
#include "browser/ToolBarCommands.h"
#include "browser/frmBrowser.h"
#include "platform/Shell.h"
#include "platform/WebBrowser.h"

#include <QMenu>
#include <QTabBar>
#include <QToolButton>

#include <functional>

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

} // namespace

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
        for (const char *path : {"/a", "/b", "/r1", "/r2"})
            server.serve(QString::fromLatin1(path), QByteArray("<html><head><title>") + path + "</title></head><body>p</body></html>");
    }
    void cleanup()
    {
        run.reset();
        Shell::resetHandlers();
    }

    // The favorites button and entries run the command of their key. What each
    // of those commands does is checked where the favorites are
    // (collections/tst_favorites, toolBarEntries); here only the clicks' way to it.
    void favoritesRouting()
    {
        start();
        const QStringList keys{"Favorites", "Ajouter", "Consulter", "Organiser", "Importer"};
        QStringList ran;
        for (const QString &key : keys)
            w()->registerCommand(key, [&ran, key] { ran << key; });
        clickButton(w(), QStringLiteral("Favorites"));
        for (const QString &key : keys.mid(1))
            clickEntry(w(), QStringLiteral("Favorites"), key);
        QCOMPARE(ran, keys);
    }

    // "Précédent" and "Suivant": the active tab goes back and forward, and the
    // operation is noted for the next session row.
    void backAndForward()
    {
        start();
        const QString a = server.url(QStringLiteral("/a")).toString(), b = server.url(QStringLiteral("/b")).toString();
        QVERIFY(run->load(0, a));
        QVERIFY(run->load(0, b));
        // The second tab, the active one, holds the same two pages: only it moves.
        QVERIFY(run->openTab(a));
        QVERIFY(run->load(1, b));
        PageWait back(w()->browser(1));
        clickButton(w(), QStringLiteral("Back"));
        QCOMPARE(w()->SessionOps()[frmBrowser::OpBack], QStringLiteral("-Pr\u00e9c\u00e9dent-"));
        QVERIFY(back.wait());
        QCOMPARE(w()->browser(1)->LocationURL(), a);
        PageWait forward(w()->browser(1));
        clickButton(w(), QStringLiteral("Forward"));
        QCOMPARE(w()->SessionOps()[frmBrowser::OpForward], QStringLiteral("-Suivant-"));
        QVERIFY(forward.wait());
        QCOMPARE(w()->browser(1)->LocationURL(), b);
        QCOMPARE(w()->browser(0)->LocationURL(), b);   // the other tab stays where it was
    }

    // "Arrêter" stops the active tab, empties status panel 2 and titles the
    // window after the page; its entry "Arrêter" only stops the active tab, and
    // "Arrêter toutes les fenêtres" stops every tab.
    void stop()
    {
        start();
        for (const char *path : {"/lent1", "/lent2", "/lent3"})
            server.hold(QString::fromLatin1(path));
        PageWait first(w()->browser(0));
        w()->browser(0)->Navigate(server.url(QStringLiteral("/lent1")).toString());
        PageWait second(run->client());   // the new tab's load
        w()->NewTab(server.url(QStringLiteral("/lent2")).toString(), 2);
        QTRY_VERIFY(w()->browser(0)->Busy() && w()->browser(1) && w()->browser(1)->Busy());

        // The entry: the active tab (the second) stops, nothing else changes.
        w()->StatusBar()->setPanelText(2, QStringLiteral("avant"));
        w()->setWindowTitle(QStringLiteral("avant"));
        clickEntry(w(), QStringLiteral("Stop"), QStringLiteral("Arr\u00eater1"));
        QVERIFY(second.wait());
        QCOMPARE(second.browser(), w()->browser(1));
        QCOMPARE(second.status(), QWebEngineLoadingInfo::LoadStoppedStatus);
        QCOMPARE(w()->StatusBar()->panelText(2), QStringLiteral("avant"));
        QCOMPARE(w()->windowTitle(), QStringLiteral("avant"));
        QVERIFY(w()->browser(0)->Busy());
        QCOMPARE(first.ended(), 0);

        // Every tab, the one not shown as well.
        PageWait third(w()->browser(1));
        w()->browser(1)->Navigate(server.url(QStringLiteral("/lent3")).toString());
        QTRY_VERIFY(w()->browser(1)->Busy());
        clickEntry(w(), QStringLiteral("Stop"), QStringLiteral("Arr\u00eater2"));
        QVERIFY(first.wait());
        QVERIFY(third.wait());
        QCOMPARE(first.status(), QWebEngineLoadingInfo::LoadStoppedStatus);
        QCOMPARE(third.status(), QWebEngineLoadingInfo::LoadStoppedStatus);

        // The button, on a page without a title.
        PageWait again(w()->browser(1));
        w()->browser(1)->Navigate(server.url(QStringLiteral("/lent3")).toString());
        QTRY_VERIFY(w()->browser(1)->Busy());
        w()->StatusBar()->setPanelText(2, QStringLiteral("avant"));
        clickButton(w(), QStringLiteral("Stop"));
        QCOMPARE(w()->StatusBar()->panelText(2), QString());
        QCOMPARE(w()->windowTitle(), QStringLiteral(" - QORV : Qorvena"));
        QVERIFY(again.wait());
        QCOMPARE(again.status(), QWebEngineLoadingInfo::LoadStoppedStatus);
    }

    // "Actualiser" and its entry "Actualiser" load the active tab's page again;
    // "Actualiser toutes les fenêtres" every tab's.
    void refresh()
    {
        start();
        const QString one = server.url(QStringLiteral("/r1")).toString(), two = server.url(QStringLiteral("/r2")).toString();
        QVERIFY(run->load(0, one));
        QVERIFY(run->openTab(two));
        const auto reloads = [&](const std::function<void()> &click, int expected) {
            PageWait ends(run->client());
            click();
            return ends.waitEnded(expected);
        };
        QCOMPARE(server.requests(QStringLiteral("/r1")), 1);
        QCOMPARE(server.requests(QStringLiteral("/r2")), 1);
        QVERIFY(reloads([&] { clickButton(w(), QStringLiteral("Refresh")); }, 1));
        QCOMPARE(server.requests(QStringLiteral("/r2")), 2);
        QVERIFY(reloads([&] { clickEntry(w(), QStringLiteral("Refresh"), QStringLiteral("Actualiser1")); }, 1));
        QCOMPARE(server.requests(QStringLiteral("/r2")), 3);
        QCOMPARE(server.requests(QStringLiteral("/r1")), 1);
        QVERIFY(reloads([&] { clickEntry(w(), QStringLiteral("Refresh"), QStringLiteral("Actualiser2")); }, 2));
        QCOMPARE(server.requests(QStringLiteral("/r1")), 2);
        QCOMPARE(server.requests(QStringLiteral("/r2")), 4);
        QCOMPARE(w()->browser(0)->LocationURL(), one);
        QCOMPARE(w()->browser(1)->LocationURL(), two);
    }

    // "Historique" shows the history window; "Imprimer" asks for the printer.
    void historyAndPrint()
    {
        start();
        clickButton(w(), QStringLiteral("History"));
        QWidget *history = w()->windows().loaded(QStringLiteral("frmHistory"));
        QVERIFY(history);
        QTRY_VERIFY(history->isVisible());
        history->close();
        run->calls.clear();
        run->answer = [](const DialogCall &) { return QVariant(); };   // the printer dialog cancelled
        clickButton(w(), QStringLiteral("Print"));
        QCOMPARE(run->calls.size(), 1);
        QCOMPARE(run->calls[0].kind, QStringLiteral("Print"));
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
        const QList<QPair<QString, int>> keys{{"Google", 4}, {"Yahoo", 9}, {"Nomade", 7}, {"Altavista", 1},
                                              {"Lycos", 5}, {"Voila", 8}, {"Excite", 2}, {"Kartoo", 11},
                                              {"Educasource", 15}, {"Spinoo", 22}, {"Educnet", 17}, {"Educlic", 16}};
        QMenu *list = toolBar(w())->dropDown(QStringLiteral("Search"));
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
            WebBrowser *active = w()->ActiveBrowser();
            clickEntry(w(), QStringLiteral("Search"), key);
            if (k == 9) {   // no address: nothing runs
                QCOMPARE(w()->TabCount(), tabs);
                QCOMPARE(w()->ActiveBrowser(), active);
                continue;
            }
            const QString url = server.url(QStringLiteral("/e%1").arg(k)).toString();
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
        QVERIFY(w()->browser(0)->LocationURL().endsWith(QLatin1String("/Html/autre.htm")));
        w()->NewTab(server.url(QStringLiteral("/e1")).toString(), 2);
        w()->NewTab(server.url(QStringLiteral("/e2")).toString(), 2);
        clickButton(w(), QStringLiteral("Home"));
        QCOMPARE(w()->TabCount(), qint16(1));
        const QString start = run->fixture.appDir() + QStringLiteral("/Html/Qorv.htm");
        QTRY_COMPARE_WITH_TIMEOUT(w()->browser(0)->LocationURL(), QUrl::fromLocalFile(start).toString(QUrl::FullyEncoded), 30000);
    }

    // "Rechercher": a new tab captioned "Moteur Google" until its page completes.
    void search()
    {
        start();
        ToolBarCommands &t = run->parts().mainCommands->toolBarCommands();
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
