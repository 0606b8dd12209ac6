// Tests of the tabs: opening, closing, the tab limit, switching, captions and the tab's context menu.
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/TabModel.h"
#include "browser/frmBrowser.h"
#include "platform/WebBrowser.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QTabBar>
#include <QTemporaryDir>

// The program started on the empty page, with local pages A to E to open in tabs.
class Tabs : public RunningApp {
public:
    // The directory and its files are deleted with the fixture, so a test gets fresh pages and
    // nothing is left on disk.
    QTemporaryDir pages;
    Tabs()
    {
        configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        // The title "Page A" differs from the file name A.htm, so the caption tests can tell a
        // title from an address. Each QFile closes at the end of its turn, which flushes the page
        // to disk before a browser reads it.
        for (const char *name : {"A", "B", "C", "D", "E"}) {
            QFile f(pages.filePath(QStringLiteral("%1.htm").arg(QLatin1String(name))));
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray("<html><head><title>Page ") + name + "</title></head><body>" + name + "</body></html>");
        }
    }
    QString page(const char *name) const { return pages.filePath(QStringLiteral("%1.htm").arg(QLatin1String(name))); }
    // Fully encoded, because the tests compare it as plain text with LocationURL() and the address
    // bar; a space in the temporary path would appear as %20.
    QString url(const char *name) const { return QUrl::fromLocalFile(page(name)).toString(QUrl::FullyEncoded); }
    frmBrowser *w() const { return window(); }
    // Tab 1 on page A, then one new tab per further page, each loaded.
    bool open(int count)
    {
        // The order matters: the window exists only once start() has succeeded, and page A then
        // replaces the empty page in browser 0.
        if (!start() || !waitForFirstPage() || !load(0, page("A")))
            return false;
        // Four further pages, so count may go from 1 to 5. With count 3 the loop opens B and C,
        // and tab 3 is left active.
        const char *names[] = {"B", "C", "D", "E"};
        for (int i = 0; i < count - 1; ++i)
            if (!openTab(page(names[i])))
                return false;
        return true;
    }
    QList<int> tags() const
    {
        QList<int> t;
        // Tabs are numbered from 1 in strip order, while a tag is the 0-based index of the browser
        // the tab holds. Tags {0, 2} mean that tab 2 shows browser 2.
        for (int i = 1; i <= w()->TabStrip1()->count(); ++i)
            t << w()->tabTag(i);
        return t;
    }
    // The expected queues all begin with 0, even when nothing was closed; the indices of closed
    // browsers follow it in the order they were freed.
    QList<qint16> queue() const { return QList<qint16>(w()->FreeBrowserIndices().begin(), w()->FreeBrowserIndices().end()); }
};

class TestTabModel : public QObject {
    Q_OBJECT
private slots:
    void deleteTab_data()
    {
        // "tabs", "active" and "currentAfter" count tabs from 1, but "tagsAfter" and "queueAfter"
        // hold browser indices from 0. "tab1Page" is the letter of the page browser 0 must end on.
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("active");
        QTest::addColumn<QList<int>>("tagsAfter");
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<QList<qint16>>("queueAfter");
        QTest::addColumn<QString>("tab1Page");
        // Browser 0 survives even when its own tab is closed: with A, B, C open, browser 0 loads
        // B, browser 1 is the one freed, and the tags become {0, 2}.
        QTest::newRow("tab 1 shows tab 2's page") << 3 << 1 << QList<int>{0, 2} << 1 << QList<qint16>{0, 1} << "B";
        QTest::newRow("tab 2: the next tab takes its number") << 3 << 2 << QList<int>{0, 2} << 2 << QList<qint16>{0, 1} << "A";
        QTest::newRow("last tab: the one before becomes active") << 3 << 3 << QList<int>{0, 1} << 2 << QList<qint16>{0, 2} << "A";
        // The refusal leaves count, tags and queue as they were, yet the closing is still noted in
        // SessionOps, as the check shared by all rows shows.
        QTest::newRow("a single tab is never closed") << 1 << 1 << QList<int>{0} << 1 << QList<qint16>{0} << "A";
    }
    void deleteTab()
    {
        QFETCH(int, tabs);
        QFETCH(int, active);
        QFETCH(QList<int>, tagsAfter);
        QFETCH(int, currentAfter);
        QFETCH(QList<qint16>, queueAfter);
        QFETCH(QString, tab1Page);
        Tabs t;
        QVERIFY(t.open(tabs));
        // DeleteTab() takes no argument and closes the active tab, and open() leaves the last one
        // active.
        t.w()->ActivateTab(active);
        QCOMPARE(t.w()->CurrentTab(), qint16(active));
        // Drops what opening and activating noted, so that the entry checked below can only come
        // from DeleteTab().
        t.w()->clearSessionOps();
        t.w()->DeleteTab();
        QCOMPARE(t.tags(), tagsAfter);
        QCOMPARE(t.w()->TabCount(), qint16(tagsAfter.size()));
        QCOMPARE(t.w()->CurrentTab(), qint16(currentAfter));
        // The strip counts from 0: current tab 2 is strip index 1.
        QCOMPARE(t.w()->TabStrip1()->currentIndex(), currentAfter - 1);
        QCOMPARE(t.queue(), queueAfter);
        QCOMPARE(t.w()->SessionOps()[frmBrowser::OpCloseTab], QStringLiteral("-Fermeture d'onglet(s)-"));
        // Polled, because when tab 1 is closed the page moves into browser 0 by a load that ends
        // later.
        QTRY_COMPARE_WITH_TIMEOUT(t.browser(0)->LocationURL(), t.url(tab1Page.toLatin1().constData()), 20000);
        // Exactly one browser, the current tab's, may be unparked after a closing.
        for (int i = 1; i <= t.w()->TabCount(); ++i)
            QCOMPARE(t.w()->isParked(t.w()->tabTag(i)), i != currentAfter);
        // A closed tab's browser is gone; the others stay loaded.
        for (qint16 freed : queueAfter.mid(1))
            QVERIFY(t.browser(freed) == nullptr);
    }

    // Closing tab 3 of tags {0, 1, 2, 3} frees browser 2 and leaves {0, 1, 3}; closing tab 2 then
    // frees browser 1 and leaves {0, 3}.
    void freedIndicesAreReusedOldestFirst()
    {
        Tabs t;
        QVERIFY(t.open(4));   // browsers 0 to 3
        t.w()->ActivateTab(3);
        t.w()->DeleteTab();   // browser 2
        t.w()->ActivateTab(2);
        t.w()->DeleteTab();   // browser 1
        QCOMPARE(t.queue(), (QList<qint16>{0, 2, 1}));
        t.w()->NewTab(QString(), 2);
        t.w()->NewTab(QString(), 2);
        t.w()->NewTab(QString(), 2);
        // The first two new tabs take 2 and then 1 from the queue. With only the leading 0 left,
        // the third gets a new index, 4, one above the highest used so far.
        QCOMPARE(t.tags(), (QList<int>{0, 3, 2, 1, 4}));
        QCOMPARE(t.queue(), QList<qint16>{0});
    }

    void newTabWithoutAddress_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("activated");
        QTest::newRow("2") << 2 << true;
        QTest::newRow("-1") << -1 << true;
        QTest::newRow("-99, the pop-up's call") << -99 << false;
    }
    void newTabWithoutAddress()
    {
        QFETCH(int, option);
        QFETCH(bool, activated);
        Tabs t;
        QVERIFY(t.open(1));
        t.w()->clearSessionOps();
        t.w()->NewTab(QString(), qint16(option));
        QCOMPARE(t.w()->TabCount(), qint16(2));
        // The new tab becomes current in every row, -99 included; "activated" decides only the
        // session entry and the address text.
        QCOMPARE(t.w()->CurrentTab(), qint16(2));
        QCOMPARE(t.tags(), (QList<int>{0, 1}));
        QVERIFY(t.browser(1) && t.browser(1)->isVisible());
        QVERIFY(t.browser(1)->LocationURL().isEmpty());
        QCOMPARE(t.w()->SessionOps()[frmBrowser::OpNewTab].isEmpty(), !activated);
        QVERIFY(t.w()->isParked(0));
        // Only an activated tab refreshed the address text from its (blank) page.
        QCOMPARE(t.w()->cboAddress()->currentText().isEmpty(), activated);
    }

    void newTabStopsAtTheLimit()
    {
        Tabs t;
        QVERIFY(t.open(1));
        QCOMPARE(t.w()->tabs().tabLimit(), qint16(32767));   // the 16-bit tab count
        // Without opening 32,767 tabs: a model whose limit is its start-up's single tab.
        QWidget client;
        // The client owns the strip and is declared before the model, so both outlive the model
        // that refers to them.
        auto *strip = new QTabBar(&client);
        strip->addTab(QString());
        int made = 0;
        TabModel full(*strip, client, t.w()->settings(),
                      [&](int index) { ++made; return new WebBrowser(index, &client); }, [] { return QRect(); }, 1);
        full.start();
        // At the limit NewTab() must give up before touching anything: no strip tab, no count, and
        // no call of the browser factory, which "made" would show.
        full.NewTab(t.page("B"), 2);
        QCOMPARE(strip->count(), 1);
        QCOMPARE(full.TabCount(), qint16(1));
        QCOMPARE(made, 1);   // browser 0 only
        QVERIFY(full.browser(1) == nullptr);
    }

    void deleteAllTabs_data()
    {
        QTest::addColumn<int>("active");
        QTest::addColumn<QList<qint16>>("queueAfter");
        // Closing tabs 2, 3 and 4 in turn frees browsers 1, 2 and 3.
        QTest::newRow("tab 1 active keeps its own page") << 1 << QList<qint16>{0, 1, 2, 3};
        // Browser 2 goes first, then browser 3, whose tab has slid into place 3, and last browser
        // 1 of tab 2.
        QTest::newRow("tab 3 active: 3, the tab moved into place 3, then 2") << 3 << QList<qint16>{0, 2, 3, 1};
    }
    void deleteAllTabs()
    {
        QFETCH(int, active);
        QFETCH(QList<qint16>, queueAfter);
        Tabs t;
        QVERIFY(t.open(4));
        t.w()->ActivateTab(active);
        // Created before the call so that the load DeleteAllTabs() starts in browser 0 cannot be
        // missed.
        PageWait reload(t.browser(0));
        t.w()->DeleteAllTabs();
        QCOMPARE(t.tags(), QList<int>{0});
        QCOMPARE(t.w()->TabCount(), qint16(1));
        QCOMPARE(t.w()->CurrentTab(), qint16(1));
        QCOMPARE(t.queue(), queueAfter);
        QVERIFY(reload.waitAll());
        QCOMPARE(t.browser(0)->LocationURL(), t.url("A"));
        QVERIFY(!t.w()->isParked(0));
    }

    void previousTabWraps()
    {
        Tabs t;
        QVERIFY(t.open(4));
        t.w()->ActivateTab(1);
        t.w()->PreviousTab();
        QCOMPARE(t.w()->CurrentTab(), qint16(4));
        QCOMPARE(t.w()->ActiveBrowser(), t.browser(3));
        t.w()->PreviousTab();
        QCOMPARE(t.w()->CurrentTab(), qint16(3));
    }

    void suppressedSwitchStillRefreshesTheCaption()
    {
        Tabs t;
        QVERIFY(t.open(2));
        t.w()->ActivateTab(2);
        {
            // With its signals blocked the strip moves to tab 1 unheard, so strip and CurrentTab()
            // disagree, as they must for the next calls to have a switch to suppress.
            const QSignalBlocker quiet(t.w()->TabStrip1());
            t.w()->TabStrip1()->setCurrentIndex(0);
        }
        t.w()->setSuppressTabSwitch(true);
        // The suppression lasts for one call: this one resets the flag and refreshes the address
        // from tab 2, and the next one switches to tab 1.
        t.w()->TabStrip1_GotFocus();
        QCOMPARE(t.w()->CurrentTab(), qint16(2));   // no switch
        QCOMPARE(t.w()->SuppressTabSwitch(), qint16(0));
        QCOMPARE(t.w()->cboAddress()->currentText(), t.url("B"));
        t.w()->TabStrip1_GotFocus();
        QCOMPARE(t.w()->CurrentTab(), qint16(1));
    }

    void captions_data()
    {
        QTest::addColumn<int>("setting");
        QTest::newRow("titles") << 0;
        QTest::newRow("addresses") << 1;
    }
    void captions()
    {
        QFETCH(int, setting);
        Tabs t;
        // Must come before open(), which starts the program.
        t.configure(QStringLiteral("titre ou url de la page"), QString::number(setting));
        QVERIFY(t.open(2));
        auto expected = [&](const char *name) {
            return setting ? t.url(name) : QStringLiteral("Page %1").arg(QLatin1String(name));
        };
        QCOMPARE(t.w()->tabCaption(1), expected("A"));
        QCOMPARE(t.w()->tabCaption(2), expected("B"));
        // A background tab's page completes: its caption and the address text follow it.
        QVERIFY(t.load(0, t.page("C")));
        QCOMPARE(t.w()->CurrentTab(), qint16(2));
        QCOMPARE(t.w()->tabCaption(1), expected("C"));
        QCOMPARE(t.w()->cboAddress()->currentText(), t.url("C"));
        // An about: page leaves the caption, empties the address and sets the program's caption.
        QVERIFY(t.load(1, frmBrowser::emptyPage()));
        QCOMPARE(t.w()->tabCaption(2), expected("B"));
        QVERIFY(t.w()->cboAddress()->currentText().isEmpty());
        QCOMPARE(t.w()->windowTitle(), QStringLiteral("QORV : Qorvena"));
        // An index no tab holds changes nothing.
        t.w()->SetTabCaption(QStringLiteral("x"), 99);
        QCOMPARE(t.w()->tabCaption(1), expected("C"));
    }

    void ampersandInATitleIsShownAsItIs()
    {
        Tabs t;
        QVERIFY(t.open(1));
        QFile f(t.pages.filePath(QStringLiteral("amp.htm")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html><head><title>Sciences &amp; Vie</title></head></html>");
        f.close();
        QVERIFY(t.load(0, f.fileName()));
        QCOMPARE(t.w()->tabCaption(1), QStringLiteral("Sciences & Vie"));
        // QTabBar takes a single & as a shortcut mark, so the strip holds it doubled while
        // tabCaption() gives back the plain title.
        QCOMPARE(t.w()->TabStrip1()->tabText(0), QStringLiteral("Sciences && Vie"));
    }

    void contextMenuCommands()
    {
        Tabs t;
        QVERIFY(t.open(3));
        t.w()->ActivateTab(3);
        t.w()->findChild<QAction *>(QStringLiteral("mnu_Context1"))->trigger();
        QCOMPARE(t.w()->TabCount(), qint16(2));
        t.w()->findChild<QAction *>(QStringLiteral("mnu_Context2"))->trigger();
        QCOMPARE(t.w()->TabCount(), qint16(1));
        QCOMPARE(t.w()->findChild<QAction *>(QStringLiteral("mnu_Context1"))->text(), QStringLiteral("Fermer la fen\u00eatre active"));
        QCOMPARE(t.w()->findChild<QAction *>(QStringLiteral("mnu_Context2"))->text(), QStringLiteral("Fermer toutes les fen\u00eatres"));
    }

    void clickOnATabSwitches()
    {
        Tabs t;
        QVERIFY(t.open(3));
        QCOMPARE(t.w()->CurrentTab(), qint16(3));
        // tabRect() is in the strip's own coordinates, which mouseClick() expects for that widget.
        const QRect r = t.w()->TabStrip1()->tabRect(0);
        QTest::mouseClick(t.w()->TabStrip1(), Qt::LeftButton, {}, r.center());
        QTRY_COMPARE(t.w()->CurrentTab(), qint16(1));
        QCOMPARE(t.w()->ActiveBrowser(), t.browser(0));
        QVERIFY(t.w()->isParked(1));
        QVERIFY(t.w()->isParked(2));
        QCOMPARE(t.w()->cboAddress()->currentText(), t.url("A"));
    }
};

// The test class carries Q_OBJECT in a .cpp file, so the .moc include below has to stay for its
// slots to be found and linked.
QORV_TEST_MAIN(TestTabModel)
#include "tst_tabmodel.moc"
