// Tests of the browser events: progress, status text, pop-ups, frames, the page cache and downloads.
#include "LoopbackServer.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/StatusPanels.h"
#include "browser/frmBrowser.h"
#include "platform/Paths.h"
#include "platform/WebBrowser.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QProgressBar>
#include <QTabBar>
#include <QTemporaryDir>

namespace {

// Hidden files are listed too, and sorting makes two listings of the same folder compare equal
// whatever order the iterator yields. Paths are collected, not contents, so a comparison shows
// files added or removed.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

} // namespace

// The program on the empty page, with a folder of local pages.
class Events : public RunningApp {
public:
    // Destroyed, and the folder deleted with it, before the RunningApp base is torn down, since
    // derived members go first.
    QTemporaryDir pages;
    // The setting is in place before begin() starts the program. A test that needs another one
    // calls configure() again before begin(), as popUps() does.
    Events() { configure(QStringLiteral("page d'accueil"), QStringLiteral("non")); }
    QString write(const QString &name, const QByteArray &html)
    {
        QFile f(pages.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(html);
        return f.fileName();
    }
    // A failed start() returns false at once without waiting for a page. Tests check this result
    // before they use w() or browser().
    bool begin() { return start() && waitForFirstPage(); }
    frmBrowser *w() const { return window(); }
};

// Every test builds its own Events, so tabs, settings and menu switches do not pass from one test
// or data row to the next. Some tests emit a browser's signals by hand to get exact values; the
// others load pages and watch the signals that follow. Tabs count from 1 and browsers from 0: tab
// 2 shows browser 1.
class TestBrowserEvents : public QObject {
    Q_OBJECT
private slots:
    void progress_data()
    {
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("progressMax");
        QTest::addColumn<bool>("fromActive");
        QTest::addColumn<int>("value");     // -2: unchanged
        QTest::addColumn<bool>("visible");
        // The bar shows a percentage: 50 * 100 / 200 = 25.
        QTest::newRow("50 of 200") << 50 << 200 << true << 25 << true;
        // A finished load hides the bar but leaves its value alone, so the 7 set by progress() is
        // still there.
        QTest::newRow("200 of 200 hides") << 200 << 200 << true << -2 << false;
        QTest::newRow("-1 resets and hides") << -1 << 100 << true << 0 << false;
        // A maximum of 0 gives no percentage to work out: the bar keeps both its value and its
        // visibility.
        QTest::newRow("0 of 0 does nothing") << 0 << 0 << true << -2 << true;
        // The same numbers as the first row, sent by browser 1: if they were taken into account,
        // the bar would show 25 instead of 7.
        QTest::newRow("background browser") << 50 << 200 << false << -2 << true;
    }
    void progress()
    {
        QFETCH(int, progress);
        QFETCH(int, progressMax);
        QFETCH(bool, fromActive);
        QFETCH(int, value);
        QFETCH(bool, visible);
        Events e;
        LoopbackServer server;
        // The held request keeps browser 0 loading while the signals are emitted. Without it the
        // browser would be idle, and progress from an idle browser is ignored, as the next test
        // checks.
        server.hold(QStringLiteral("/slow"));
        QVERIFY(e.begin());
        e.w()->NewTab(QString(), 2);          // a background browser 1 ...
        // A new tab takes the front, so tab 1 has to be activated again for browser 0 to be the
        // active one.
        e.w()->ActivateTab(1);                 // ... behind the active browser 0
        e.browser(0)->Navigate(server.url(QStringLiteral("/slow")).toString());
        QTRY_VERIFY(e.browser(0)->Busy());
        // No row expects 7, so an untouched bar cannot be mistaken for one set to 0 or 25. It is
        // also shown by hand, so that a hidden bar at the end is the work of the signal.
        e.w()->findChild<QProgressBar *>(QStringLiteral("ProgressBar"))->setValue(7);
        e.w()->findChild<QProgressBar *>(QStringLiteral("ProgressBar"))->show();
        // The checks below do not wait, so they rely on the window's handler having run by the
        // time the emit returns.
        emit (fromActive ? e.browser(0) : e.browser(1))->ProgressChange(progress, progressMax);
        QCOMPARE(e.w()->findChild<QProgressBar *>(QStringLiteral("ProgressBar"))->value(), value == -2 ? 7 : value);
        QCOMPARE(e.w()->findChild<QProgressBar *>(QStringLiteral("ProgressBar"))->isVisible(), visible);
        e.browser(0)->Stop();
    }

    void progressOfAnIdleBrowserIsIgnored()
    {
        Events e;
        QVERIFY(e.begin());
        // The precondition of the test: the same 50 of 200 moves the bar to 25 in progress()
        // because the browser there is busy.
        QVERIFY(!e.browser(0)->Busy());
        e.w()->findChild<QProgressBar *>(QStringLiteral("ProgressBar"))->setValue(7);
        emit e.browser(0)->ProgressChange(50, 200);
        QCOMPARE(e.w()->findChild<QProgressBar *>(QStringLiteral("ProgressBar"))->value(), 7);
    }

    void statusTextOfTheActiveBrowserOnly()
    {
        Events e;
        QVERIFY(e.begin());
        e.w()->NewTab(QString(), 2);
        emit e.browser(1)->StatusTextChange(QStringLiteral("http://active/"));
        // Sent last on purpose: if the window accepted a background browser's text, it would
        // replace the one checked below.
        emit e.browser(0)->StatusTextChange(QStringLiteral("http://background/"));
        QCOMPARE(e.w()->StatusBar()->panelText(1), QStringLiteral("http://active/"));
    }

    void popUps_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("allowed: a new active tab") << true;
        QTest::newRow("refused: nothing opens") << false;
    }
    void popUps()
    {
        QFETCH(bool, allowed);
        Events e;
        // Set before begin(), so that the program starts with the choice of this row.
        e.configure(QStringLiteral("banni\u00e8res (pop-ups)"), allowed ? QStringLiteral("1") : QStringLiteral("0"),
                    QStringLiteral("Pr\u00e9f\u00e9rences"));
        // Web pages: a local page of elsewhere may not open another local page.
        LoopbackServer server;
        server.serve(QStringLiteral("/popup.htm"), "<html><head><title>Pub</title></head><body>pub</body></html>");
        server.serve(QStringLiteral("/opener.htm"),
                     "<html><head><title>Ouvreur</title></head><body onload=\"window.open('popup.htm')\">x</body></html>");
        const QString target = server.url(QStringLiteral("/popup.htm")).toString();
        const QString opener = server.url(QStringLiteral("/opener.htm")).toString();
        QVERIFY(e.begin());
        // Drops the labels that starting up may have left, so that those read below come from this
        // load.
        e.w()->clearSessionOps();
        // The label as the new-window handler left it (the next completed load writes it away).
        QString blocked = QStringLiteral("<none>"), newTab = QStringLiteral("<none>");
        connect(e.browser(0), &WebBrowser::NewWindow2, this, [&] {
            blocked = e.w()->SessionOps()[frmBrowser::OpBlockedPopUp];
            newTab = e.w()->SessionOps()[frmBrowser::OpNewTab];
        }, Qt::DirectConnection);
        // Created before the load, so that the end of neither page can be missed.
        PageWait pages(e.client());
        QVERIFY(e.load(0, opener));
        if (allowed) {
            QVERIFY(pages.waitEnded(2));   // the opener's, then the new tab's
            // QCOMPARE wants the same type on both sides, hence the cast to the type TabCount()
            // returns.
            QCOMPARE(e.w()->TabCount(), qint16(2));
            QCOMPARE(e.w()->CurrentTab(), qint16(2));
            QTRY_COMPARE(e.browser(1)->LocationURL(), target);
            QTRY_COMPARE(e.w()->tabCaption(2), QStringLiteral("Pub"));
            QVERIFY(newTab.isEmpty());
            QVERIFY(blocked.isEmpty());
        } else {
            // The handler has run and left the request alone: no window can come of it.
            QTRY_COMPARE(blocked, QStringLiteral("Lien dans nouvelle fen\u00eatre"));
            QCOMPARE(e.w()->TabCount(), qint16(1));
        }
    }

    void framesetCompletesOncePerFramePlusOnce()
    {
        Events e;
        LoopbackServer server;
        server.serve(QStringLiteral("/a.htm"), "<html><body>A</body></html>");
        server.serve(QStringLiteral("/b.htm"), "<html><body>B<iframe src='a.htm'></iframe></body></html>");
        server.serve(QStringLiteral("/top.htm"), "<html><head><title>Cadres</title></head><frameset cols='50%,50%'>"
                                                 "<frame src='a.htm'><frame src='b.htm'></frameset></html>");
        const QString top = server.url(QStringLiteral("/top.htm")).toString();
        QVERIFY(e.begin());
        // Both spies start after begin(), so the first page of the program is not counted.
        QSignalSpy navigated(e.w(), &frmBrowser::navigateComplete);
        QSignalSpy completed(e.w(), &frmBrowser::documentCompleted);
        QVERIFY(e.load(0, top));
        QTRY_COMPARE(completed.count(), 4);   // a, the iframe in b, b, the page
        QCOMPARE(navigated.count(), 4);
        QCOMPARE(completed.last().at(1).toString(), top);
        // A page completes after the frames inside it. The innermost document is a.htm on both
        // sides, so it comes first whichever side is quicker.
        QCOMPARE(completed.first().at(1).toString(), server.url(QStringLiteral("/a.htm")).toString());
        QCOMPARE(completed.first().at(0).toInt(), 0);
        // The next page's completion comes after any late one of the frames.
        QVERIFY(e.load(0, server.url(QStringLiteral("/a.htm")).toString()));
        // The four of the frameset plus one. A frame completing late would make it six.
        QCOMPARE(completed.count(), 5);
    }

    // The events of one load, in order. The navigation is reported once it has
    // reached its page; a load that ends on the engine's error page reports
    // its error first; an error status the server gave with a page it sent is
    // known only when that page has ended.
    void eventsOfOneLoad_data()
    {
        QTest::addColumn<QString>("path");   // on the loopback server; "" for a missing local file
        QTest::addColumn<bool>("stop");      // stopped once it has been reported
        QTest::addColumn<QStringList>("order");
        QTest::newRow("a page") << QStringLiteral("/page") << false << QStringList{"navigate", "complete"};
        QTest::newRow("a missing file") << QString() << false << QStringList{"error", "navigate", "complete"};
        // The test never serves /absent, so the server answers with an error status and a page of
        // its own.
        QTest::newRow("an error page of the server") << QStringLiteral("/absent") << false
                                                    << QStringList{"navigate", "error", "complete"};
        // A stopped load has reached its page but never completes, so "navigate" stands alone.
        QTest::newRow("a page stopped before its end") << QStringLiteral("/sans-fin") << true << QStringList{"navigate"};
    }
    void eventsOfOneLoad()
    {
        QFETCH(QString, path);
        QFETCH(bool, stop);
        QFETCH(QStringList, order);
        Events e;
        LoopbackServer server;
        server.serve(QStringLiteral("/page"), "<html><head><title>Page</title></head><body>p</body></html>");
        // The page has a beginning but no end, so the load stays open until Stop() ends it.
        server.serveUnfinished(QStringLiteral("/sans-fin"), "<html><head><title>Sans fin</title></head><body>d");
        QVERIFY(e.begin());
        QStringList seen;
        // The three slots append to one list, so its order is the order of the signals. They are
        // connected after begin(), which keeps the first page out of it.
        connect(e.w(), &frmBrowser::navigateError, this, [&] { seen << QStringLiteral("error"); });
        connect(e.w(), &frmBrowser::navigateComplete, this, [&] { seen << QStringLiteral("navigate"); });
        connect(e.w(), &frmBrowser::documentCompleted, this, [&] { seen << QStringLiteral("complete"); });
        PageWait end(e.browser(0));
        // An empty path stands for a file in the pages folder that is never created.
        e.browser(0)->Navigate(path.isEmpty() ? e.pages.filePath(QStringLiteral("absent.htm")) : server.url(path).toString());
        if (stop) {
            // Stopping before the navigation is reported would leave the list empty and fail the
            // row.
            QTRY_VERIFY(!seen.isEmpty());
            e.browser(0)->Stop();
        }
        // The list is compared after the load has ended, so that an event missing from it is not
        // merely late.
        QVERIFY(end.wait());
        QCOMPARE(seen, order);
    }

    void cache_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("written");
        QTest::newRow("a plain title") << QStringLiteral("Accueil") << true;
        // The title becomes the file name. Joined to the Cache folder, this one would land beside
        // it, in the profile itself.
        QTest::newRow("climbs out") << QStringLiteral("../evil") << false;
        QTest::newRow("a separator") << QStringLiteral("a/b") << false;
        QTest::newRow("a backslash") << QStringLiteral("a\\b") << false;
        QTest::newRow("a colon") << QStringLiteral("a:b") << false;
        QTest::newRow("a double quote") << QStringLiteral("a\"b") << false;
        // It holds no separator, yet it still names a folder above: checking for forbidden
        // characters alone would let it through.
        QTest::newRow("parent") << QStringLiteral("..") << false;
        // With no title there is no file name, and the path would be the Cache folder itself.
        QTest::newRow("untitled") << QString() << false;
    }
    void cache()
    {
        QFETCH(QString, title);
        QFETCH(bool, written);
        Events e;
        LoopbackServer server;
        // Escaping lets a title such as a"b come back unchanged from the HTML. The single byte E9
        // is Latin-1 and not valid UTF-8, so a copy that had been decoded and encoded again would
        // differ from the body.
        const QByteArray body = "<html><head><title>" + title.toHtmlEscaped().toLatin1() + "</title></head><body>caf\xE9</body></html>";
        server.serve(QStringLiteral("/page"), body);
        server.serve(QStringLiteral("/preuve"), "<html><head><title>Preuve</title></head><body>p</body></html>");
        QVERIFY(e.begin());
        const QString profile = e.fixture.path(QStringLiteral("Profils/invit\u00e9"));
        // Listed once the program is running, so that files created at startup are not taken for
        // changes.
        const QStringList before = filesUnder(e.fixture.appDir());
        QSignalSpy cached(e.w(), &frmBrowser::cacheWritten);
        e.w()->mnuCache1()->trigger();
        QVERIFY(e.w()->mnuCache1()->isChecked());
        QVERIFY(e.load(0, server.url(QStringLiteral("/page")).toString()));
        // Shows that the awkward title really became the caption, so a missing copy is due to the
        // name and not to a failed load.
        QCOMPARE(e.w()->tabCaption(1), title);
        if (written) {
            QTRY_COMPARE(cached.count(), 1);
            QFile f(profile + QStringLiteral("/Cache/") + title);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), body);
            QCOMPARE(server.requests(QStringLiteral("/page")), 2);   // shown, then fetched anew
        } else {
            // A page whose copy is written afterwards: its copy is the only one.
            QVERIFY(e.load(0, server.url(QStringLiteral("/preuve")).toString()));
            // Waiting for a copy that must come avoids guessing how long to wait for one that must
            // not. A count of 1 ending in "Preuve" shows that the refused title sent no signal.
            QTRY_COMPARE(cached.count(), 1);
            QVERIFY(cached[0][0].toString().endsWith(QStringLiteral("Preuve")));
            // One request, against two in the written case: the refused title is turned away
            // before the page is fetched again.
            QCOMPARE(server.requests(QStringLiteral("/page")), 1);
            QStringList after = filesUnder(e.fixture.appDir());
            // The copy of the second page is the one expected addition; with it removed, the
            // listing must match the first.
            after.removeAll(profile + QStringLiteral("/Cache/Preuve"));
            QCOMPARE(after, before);
        }
    }

    void cacheSwitchOffWritesNothing()
    {
        Events e;
        LoopbackServer server;
        server.serve(QStringLiteral("/page"), "<html><head><title>Accueil</title></head></html>");
        server.serve(QStringLiteral("/preuve"), "<html><head><title>Preuve</title></head><body>p</body></html>");
        QVERIFY(e.begin());
        e.w()->mnuCache1()->trigger();
        // The switch starts off, so two triggers turn it on and off again. This tests a switch
        // that has been used, not merely the initial state.
        e.w()->mnuCache1()->trigger();
        QVERIFY(!e.w()->mnuCache1()->isChecked());
        QSignalSpy cached(e.w(), &frmBrowser::cacheWritten);
        QVERIFY(e.load(0, server.url(QStringLiteral("/page")).toString()));
        // Switched on again, the next page is written: it is the only copy.
        e.w()->mnuCache1()->trigger();
        QVERIFY(e.load(0, server.url(QStringLiteral("/preuve")).toString()));
        QTRY_COMPARE(cached.count(), 1);
        QVERIFY(cached[0][0].toString().endsWith(QStringLiteral("Preuve")));
        // With the switch off, the page is not even fetched a second time.
        QCOMPARE(server.requests(QStringLiteral("/page")), 1);
        e.w()->mnuCache1()->trigger();
        // The label stays the same through four triggers; the two spaces in it are part of the
        // text compared.
        QCOMPARE(e.w()->mnuCache1()->text(), QStringLiteral("Ecrire dans  le cache"));
    }

    void downloadFileChecksTheTarget()
    {
        Events e;
        QVERIFY(e.begin());
        const QString folder = e.w()->cacheFolder();
        // The target is a plain name in the cache folder, so the refusal comes from the address.
        QVERIFY(!e.w()->DownloadFile(QStringLiteral("about:blank"), folder + QStringLiteral("x")));
        // A backslash separates folders on Windows but is an ordinary character in a Unix file
        // name. It is refused here in either case.
        QVERIFY(!e.w()->DownloadFile(QStringLiteral("file:///etc/hostname"), folder + QStringLiteral("sub\\x")));
        QVERIFY(!e.w()->DownloadFile(QStringLiteral("file:///etc/hostname"), e.w()->ProfileFolder() + QStringLiteral("\\x")));
    }
};

// The Q_OBJECT class is declared in a .cpp file, so the moc output has to be included after it;
// without that the test would not link.
QORV_TEST_MAIN(TestBrowserEvents)
#include "tst_browserevents.moc"
