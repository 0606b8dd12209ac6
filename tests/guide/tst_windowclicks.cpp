// Tests that real clicks from the X server label the session rows of every tab's page.
#include "HistoryApp.h"
#include "TestMain.h"

#include <QGuiApplication>
#include <QStyleHints>

// "-Clic-" from clicks that the X server itself sends (XTEST), as a mouse does:
// the window system decides where each press goes and what it is, not a test
// handing an event to a chosen widget. Every tab's page records it, whenever
// and however its tab was opened.
class TestWindowClicks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The pupil clicks each new tab's page at the spot of her previous click
        // before her double-click time has run out: the window system makes that
        // press a double click. The time is set long so that no machine's speed
        // decides which it is.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(60000);
    }

    void clickInEveryTab_data()
    {
        QTest::addColumn<QString>("command");   // what opens the second and third tabs
        QTest::newRow("Nouveau, Page vierge") << QStringLiteral("mnu_NewBlank");
        QTest::newRow("Nouveau, Page d'accueil QORV") << QStringLiteral("mnu_New");
        QTest::newRow("a guide menu") << QStringLiteral("mnuArts");
        QTest::newRow("the session page") << QStringLiteral("mnu_Session");
        QTest::newRow("a page's pop-up") << QString();
    }
    void clickInEveryTab()
    {
        QFETCH(QString, command);
        HistoryApp t;
        t.configure(QStringLiteral("banni\u00e8res (pop-ups)"), QStringLiteral("1"), QStringLiteral("Pr\u00e9f\u00e9rences"));
        QVERIFY(t.begin());
        QVERIFY(QTest::qWaitForWindowExposed(t.w()));
        const QString opener = t.page(QStringLiteral("Ouvreur"), "<html><body onload=\"window.open('Nouvelle.htm')\">o</body></html>");
        t.page(QStringLiteral("Nouvelle"));
        for (int tab = 1; tab <= 3; ++tab) {
            if (tab > 1) {
                if (command.isEmpty()) {
                    PageWait pages(t.client());
                    t.w()->ActiveBrowser()->Navigate(opener);
                    QVERIFY(pages.waitEnded(2));   // the opener's, then the pop-up's
                } else {
                    bool known = false;
                    QVERIFY(t.after([&] { known = t.w()->runCommand(command); }));
                    QVERIFY(known);
                }
                QTRY_COMPARE(t.w()->CurrentTab(), qint16(tab));
            }
            // A page of the pupil's in that tab, with nothing to follow where the click lands.
            WebBrowser *b = t.w()->ActiveBrowser();
            QVERIFY(t.loadAndLog(b->index(), t.page(QStringLiteral("Page%1").arg(tab))));
            t.w()->clearSessionOps();
            QVERIFY(XServer::click(b->mapToGlobal(b->rect().center())));
            QVERIFY2(QTest::qWaitFor([&] { return t.w()->SessionOps()[frmBrowser::OpClick] == QStringLiteral("-Clic-"); }),
                     qPrintable(QStringLiteral("tab %1").arg(tab)));
            // The next row holds it.
            QVERIFY(t.loadAndLog(b->index(), t.page(QStringLiteral("Suite%1").arg(tab))));
            QVERIFY(t.store()->sessionRows().last().contains(QStringLiteral("-Clic-")));
        }
    }
};

QORV_XSERVER_TEST_MAIN(TestWindowClicks)
#include "tst_windowclicks.moc"
