// Tests that a closed tab's page is hidden from the engine at once, and that its browser goes soon after.
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"
#include "platform/WebBrowser.h"

#include <QPointer>
#include <QTabBar>
#include <QTemporaryDir>

// The program started on the empty page, with a page that never stops drawing:
// a turning square, and images that fail to load and change the page from their
// error handlers.
class Drawing : public RunningApp {
public:
    QTemporaryDir pages;
    Drawing()
    {
        configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        QFile f(page());
        f.open(QIODevice::WriteOnly);
        f.write("<html><head><title>Dessin</title><style>"
                "@keyframes turn { from { transform: rotate(0deg) } to { transform: rotate(360deg) } }"
                "div { width: 300px; height: 300px; background: #c00000; animation: turn 0.5s linear infinite }"
                "</style></head><body><div></div>"
                "<img src=\"absente.png\" onerror=\"document.body.appendChild(document.createTextNode('erreur'))\">"
                "<img src=\"absente2.png\" onerror=\"this.alt = 'sans image'\"></body></html>");
    }
    QString page() const { return pages.filePath(QStringLiteral("dessin.htm")); }
    frmBrowser *w() const { return window(); }
};

class TestClosedTabs : public QObject {
    Q_OBJECT
private slots:
    // A tab closed in each way a tab closes, over and over: the browser of each
    // closed tab is hidden at once, its page hidden from the engine, while the
    // tab in front shows its page; then the closed browsers are gone.
    void closedTabIsHiddenThenGone_data()
    {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("active");
        QTest::addColumn<QString>("command");
        QTest::newRow("the active tab") << 2 << 2 << "mnu_DeleteTab";
        QTest::newRow("tab 1, which takes tab 2's page") << 2 << 1 << "mnu_DeleteTab";
        QTest::newRow("every tab") << 3 << 3 << "mnu_DeleteAllTabs";
    }
    void closedTabIsHiddenThenGone()
    {
        QFETCH(int, tabs);
        QFETCH(int, active);
        QFETCH(QString, command);
        Drawing t;
        QVERIFY(t.start());
        QVERIFY(t.waitForFirstPage());
        QVERIFY(t.load(0, t.page()));
        QList<QPointer<WebBrowser>> closed;
        for (int round = 0; round < 15; ++round) {
            for (int tab = 1; tab < tabs; ++tab)
                QVERIFY(t.openTab(t.page()));
            t.w()->ActivateTab(active);
            QList<WebBrowser *> closing;
            for (int tab = 2; tab <= tabs; ++tab)
                closing << t.browser(t.w()->tabTag(tab));
            QVERIFY(t.w()->runCommand(command));
            QCOMPARE(t.w()->TabCount(), qint16(1));
            for (WebBrowser *b : std::as_const(closing)) {
                QVERIFY(b != t.w()->ActiveBrowser());
                QVERIFY2(!b->isVisible(), "a closed tab's browser is still shown");
                QVERIFY2(!b->page()->isVisible(), "the engine still draws a closed tab's page");
                closed << b;
            }
            QVERIFY(t.w()->ActiveBrowser()->isVisible());
            QVERIFY(t.w()->ActiveBrowser()->page()->isVisible());
        }
        for (const QPointer<WebBrowser> &b : std::as_const(closed))
            QTRY_VERIFY_WITH_TIMEOUT(b.isNull(), 15000);
    }
};

QORV_TEST_MAIN(TestClosedTabs)
#include "tst_closedtabs.moc"
