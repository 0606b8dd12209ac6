// Tests of the view menu: text size, page source, the pop-up rule and the bars.
#include "LoopbackServer.h"
#include "FakeVisited.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/BrowserCommands.h"
#include "browser/StatusPanels.h"
#include "browser/ViewMenu.h"
#include "browser/VisitedAddresses.h"
#include "browser/frmBrowser.h"
#include "platform/MsgBox.h"
#include "platform/WebBrowser.h"

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

// The program with pages /a.html and /b.html served on 127.0.0.1.
class View : public RunningApp {
public:
    LoopbackServer server;
    // The window gets only its address, so the list can still be filled after construction, as
    // viewSource() does before open().
    FakeVisited visited;
    View()
    {
        configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        for (const char *name : {"a", "b", "c"})
            server.serve(QStringLiteral("/%1.html").arg(QLatin1String(name)),
                         QByteArray("<html><head><title>") + name + "</title></head><body>" + name + "</body></html>");
        // Stored here and run during start(), when the main window exists but no test step has
        // begun. It captures this, so the View must stay where it was built.
        beforeStart = [this](QorvApplication &a) {
            a.mainWindow()->setVisitedAddresses(&visited);
            BrowserCommands::install(*a.mainWindow());
        };
    }
    QString url(const char *name) const { return server.url(QStringLiteral("/%1.html").arg(QLatin1String(name))).toString(); }
    frmBrowser *w() const { return window(); }
    // Goes from tab number to tag to browser. No test here closes a tab, so tab 1 is the browser 0
    // that load(0, ...) fills.
    WebBrowser *tab(int i) const { return w()->browser(w()->tabTag(i)); }
    // An unknown name gives null, and most callers use the result at once, so the names must match
    // the menu's object names exactly.
    QAction *item(const QString &name) const { return w()->findChild<QAction *>(name); }
    // A list rather than one name, because no entry at all may be checked: clicking the checked
    // size removes its mark.
    QStringList checkedSizes() const
    {
        QStringList names;
        for (int i = 1; i <= 5; ++i)
            if (item(QStringLiteral("mnuTaille%1").arg(i))->isChecked())
                names << QStringLiteral("mnuTaille%1").arg(i);
        return names;
    }
    // Tab 1 on a.html, tab 2 on b.html; tab 1 active.
    bool open()
    {
        if (!start() || !waitForFirstPage() || !load(0, url("a")) || !openTab(url("b")))
            return false;
        // openTab() left tab 2 active, while the tests act on tab 1 and use tab 2 to show that
        // other tabs are not touched.
        w()->ActivateTab(1);
        return w()->CurrentTab() == 1;
    }
};

} // namespace

class TestViewMenu : public QObject {
    Q_OBJECT
private slots:
    void textSize_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<qreal>("factor");   // the page's zoom: 0.75, 0.9, 1.0, 1.25, 1.5 from smallest to largest
        QTest::addColumn<QStringList>("checked");
        QTest::newRow("Plus grande") << QStringList{"mnuTaille2"} << 1.25 << QStringList{"mnuTaille2"};
        // The click takes the mark away but still applies the size, so the factor stays 1.0 with
        // nothing checked.
        QTest::newRow("the checked Moyenne again") << QStringList{"mnuTaille3"} << 1.0 << QStringList{};
        // The first click sets 1.25 and the mark; the second removes the mark and leaves the zoom
        // at 1.25, not back at 1.0.
        QTest::newRow("Plus grande twice") << QStringList{"mnuTaille2", "mnuTaille2"} << 1.25 << QStringList{};
        // A new choice clears the earlier mark, so only the last entry clicked is checked.
        QTest::newRow("La plus petite, then La plus grande")
            << QStringList{"mnuTaille5", "mnuTaille1"} << 1.5 << QStringList{"mnuTaille1"};
        QTest::newRow("Plus petite") << QStringList{"mnuTaille4"} << 0.9 << QStringList{"mnuTaille4"};
        QTest::newRow("La plus petite") << QStringList{"mnuTaille5"} << 0.75 << QStringList{"mnuTaille5"};
    }
    void textSize()
    {
        QFETCH(QStringList, clicks);
        QFETCH(qreal, factor);
        QFETCH(QStringList, checked);
        View t;
        QVERIFY(t.open());
        // The row that clicks Moyenne again relies on this starting state.
        QCOMPARE(t.checkedSizes(), QStringList{"mnuTaille3"});
        for (const QString &name : clicks)
            t.item(name)->trigger();
        QCOMPARE(t.checkedSizes(), checked);
        QCOMPARE(t.tab(1)->zoomFactor(), factor);
        // The size applies to the active tab alone.
        QCOMPARE(t.tab(2)->zoomFactor(), 1.0);
    }


    void textSizeKeptAcrossLoads()
    {
        View t;
        QVERIFY(t.open());
        t.item(QStringLiteral("mnuTaille1"))->trigger();
        const qreal largest = 1.5;
        // Another site: a local page.
        QTemporaryDir dir;
        QFile local(dir.filePath(QStringLiteral("c.htm")));
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.write("<html><body>c</body></html>");
        // Closed first so that the whole page is on disk when the browser opens it.
        local.close();
        QVERIFY(t.load(0, local.fileName()));
        // Polled, so the zoom may be put back shortly after the load has ended.
        QTRY_COMPARE(t.tab(1)->zoomFactor(), largest);
        QVERIFY(t.load(0, t.url("a")));
        QTRY_COMPARE(t.tab(1)->zoomFactor(), largest);
        // A new tab starts at the engine's size, whatever the marks say.
        QVERIFY(t.openTab(t.url("b")));
        // The marks belong to the menu and not to a tab: mnuTaille1 stays checked although the new
        // tab is at 1.0.
        QCOMPARE(t.tab(3)->zoomFactor(), 1.0);
        QCOMPARE(t.checkedSizes(), QStringList{"mnuTaille1"});
    }

    void viewSource_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("the page's address, a longer list entry present") << false;
        QTest::newRow("empty bar") << true;
    }
    void viewSource()
    {
        QFETCH(bool, empty);
        View t;
        // The entry is the wanted address plus a "2", which an editable combo box could complete
        // to when the shorter text is put in the bar. It must be in the list before open() starts
        // the program.
        t.visited.list = {QStringLiteral("view-source:") + t.url("a") + QStringLiteral("2")};
        QVERIFY(t.open());
        QComboBox *bar = t.w()->cboAddress();
        QCOMPARE(bar->currentText(), t.url("a"));
        if (empty)
            bar->setEditText(QString());
        // Read before the click, since both the unchanged bar and the address to open are judged
        // against it.
        const QString remembered = bar->currentText();
        // Forgets any dialogs from start-up, so that the single call counted below belongs to the
        // menu entry.
        t.calls.clear();
        t.item(QStringLiteral("mnu_Source"))->trigger();
        QCOMPARE(t.calls.size(), 1);
        QCOMPARE(t.calls[0].kind, QStringLiteral("MsgBox"));
        QCOMPARE(t.calls[0].title, QStringLiteral("Information"));
        QCOMPARE(t.calls[0].style, int(vbOKOnly));
        QCOMPARE(t.calls[0].text,
                 QStringLiteral("La page va s'afficher en code Html dans le Bloc-notes et pourra \u00eatre modifi\u00e9e ou "
                                "sauvegard\u00e9e en cliquant sur le menu 'Fichier/Enregistrer sous.'"));
        QCOMPARE(bar->currentText(), remembered);
        const QString target = QStringLiteral("view-source:") + remembered;
        // The common check is the prefix only; the full address is compared just in the row where
        // the bar held one.
        QTRY_VERIFY_WITH_TIMEOUT(t.tab(1)->url().toString().startsWith(QStringLiteral("view-source:")), 20000);
        if (!empty)
            QTRY_COMPARE(t.tab(1)->url().toString(), target);
        // A request for a.html2 would mean that the longer list entry had been opened instead of
        // the page.
        QCOMPARE(t.server.requests(QStringLiteral("/a.html2")), 0);
        QCOMPARE(t.tab(2)->url().toString(), t.url("b"));
    }

    void popUpRule_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("checkedAtStart");
        QTest::newRow("blocked by the settings") << "0" << false;
        QTest::newRow("allowed by the settings") << "1" << true;
    }
    void popUpRule()
    {
        QFETCH(QString, setting);
        QFETCH(bool, checkedAtStart);
        View t;
        t.configure(QStringLiteral("banni\u00e8res (pop-ups)"), setting, QStringLiteral("Pr\u00e9f\u00e9rences"));
        // Taken before the program starts and compared at the end: the menu's rule holds for the
        // run and must leave the settings file byte for byte the same.
        const QByteArray before = t.fixture.readFile(QStringLiteral("QORV.ini"));
        QVERIFY(t.start());
        QAction *rule = t.item(QStringLiteral("mnuPopUp"));
        QCOMPARE(rule->isChecked(), checkedAtStart);
        const QString allowed = QStringLiteral("Banni\u00e8res (pop-up) autoris\u00e9es");
        const QString blocked = QStringLiteral("Banni\u00e8res (pop-up) bloqu\u00e9es");
        rule->trigger();
        QCOMPARE(rule->isChecked(), !checkedAtStart);
        // With setting "1" the entry starts checked, so the first click unchecks it and reports
        // the pop-ups blocked, and the second reports them allowed; with "0" it is the reverse.
        QCOMPARE(t.w()->StatusBar()->panelText(2), checkedAtStart ? blocked : allowed);
        rule->trigger();
        QCOMPARE(rule->isChecked(), checkedAtStart);
        QCOMPARE(t.w()->StatusBar()->panelText(2), checkedAtStart ? allowed : blocked);
        QCOMPARE(t.fixture.readFile(QStringLiteral("QORV.ini")), before);
    }

    void bars_data()
    {
        // "item" is the object name of the menu entry and "bar" that of the widget it shows or
        // hides; both are looked up with findChild().
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("bar");
        QTest::newRow("Barre d'ic\u00f4nes") << "mnu_Icones" << "ToolBarBand";
        QTest::newRow("Barre d'adresse") << "mnu_Adresse" << "AddressBand";
        QTest::newRow("Barre d'\u00e9tat") << "mnu_Etat" << "StatusBar";
    }
    void bars()
    {
        QFETCH(QString, item);
        QFETCH(QString, bar);
        View t;
        QVERIFY(t.start());
        QAction *mark = t.item(item);
        QWidget *widget = t.w()->findChild<QWidget *>(bar);
        QVERIFY(widget);
        QVERIFY(mark->isChecked());
        QVERIFY(widget->isVisible());
        mark->trigger();
        QVERIFY(!mark->isChecked());
        QVERIFY(!widget->isVisible());
        // Hiding the address band also empties its caption and hides the combo box, so both are
        // checked here and again once the band is back.
        if (item == QLatin1String("mnu_Adresse")) {
            QCOMPARE(t.w()->findChild<QLabel *>(QStringLiteral("AddressCaption"))->text(), QString());
            QVERIFY(!t.w()->cboAddress()->isVisible());
        }
        mark->trigger();
        QVERIFY(mark->isChecked());
        QVERIFY(widget->isVisible());
        if (item == QLatin1String("mnu_Adresse")) {
            QCOMPARE(t.w()->findChild<QLabel *>(QStringLiteral("AddressCaption"))->text(), QStringLiteral("Adresse"));
            QVERIFY(t.w()->cboAddress()->isVisible());
        }
    }

    void statusBarGivesItsHeightToThePage()
    {
        View t;
        QVERIFY(t.start() && t.waitForFirstPage());
        WebBrowser *page = t.tab(1);
        const int before = page->height();
        // Measured while the bar is still shown, as the page must later grow by exactly this
        // amount.
        const int status = t.w()->StatusBar()->height();
        // With a height of 0 the growth check below would pass without any change.
        QVERIFY(status > 0);
        t.item(QStringLiteral("mnu_Etat"))->trigger();
        // A page 600 high above a bar of 20 must reach 620. Polled to leave the layout time to
        // settle.
        QTRY_COMPARE(page->height(), before + status);
        t.item(QStringLiteral("mnu_Etat"))->trigger();
        QTRY_VERIFY(t.w()->StatusBar()->isVisible());
        // Asks only that the page shrinks again once the bar is back, not that it returns to
        // exactly its earlier height.
        QTRY_VERIFY(page->height() < before + status);
    }
};

QORV_TEST_MAIN(TestViewMenu)
#include "tst_viewmenu.moc"
