// Tests that a tab out of sight stays loaded, is told it is hidden, and shows again at once.
#include "PageScript.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"
#include "platform/WebBrowser.h"

#include <QTabBar>
#include <QTemporaryDir>

// A tab the pupil does not see stays loaded, and its page is told it is hidden
// (the engine stops drawing it); the tab that comes back in front shows its
// page again at once, the same document, without loading it again.
class Pages : public RunningApp {
public:
    QTemporaryDir pages;
    Pages()
    {
        configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        // Each page notes the visibility it starts with and every change of it, and paints itself in its colour.
        const std::pair<const char *, const char *> colours[] = {{"A", "#00c000"}, {"B", "#0000c0"}};
        for (const auto &[name, colour] : colours) {
            QFile f(pages.filePath(QStringLiteral("%1.htm").arg(QLatin1String(name))));
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray("<html><head><title>Page ") + name + "</title><script>var seen = [document.visibilityState];"
                    "document.addEventListener('visibilitychange', function () { seen.push(document.visibilityState); });"
                    "</script></head><body style=\"background:" + colour + "\">" + name + "</body></html>");
        }
    }
    QString page(const char *name) const { return pages.filePath(QStringLiteral("%1.htm").arg(QLatin1String(name))); }
    frmBrowser *w() const { return window(); }
    // What the page of `b` saw of its visibility, oldest first.
    static QString seen(WebBrowser *b) { return runScript(b, QStringLiteral("seen.join(' ')")); }
    // The colour at the middle of what the browser shows on the screen.
    static QColor shown(WebBrowser *b)
    {
        QWidget *surface = b->focusProxy() ? b->focusProxy() : b;
        const QImage image = surface->grab().toImage();
        return image.isNull() ? QColor() : image.pixelColor(image.rect().center());
    }
};

class TestHiddenTabs : public QObject {
    Q_OBJECT
private slots:
    void inactiveTabIsHiddenAndComesBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a click on tab 1") << "click";
        QTest::newRow("the previous tab") << "previous";
        QTest::newRow("closing tab 2") << "close";
    }
    void inactiveTabIsHiddenAndComesBack()
    {
        QFETCH(QString, how);
        Pages t;
        QVERIFY(t.start());
        QVERIFY(t.waitForFirstPage());
        QVERIFY(t.load(0, t.page("A")));
        QVERIFY(t.openTab(t.page("B")));
        WebBrowser *a = t.browser(0);
        WebBrowser *b = t.browser(1);
        QVERIFY(a && b);
        QCOMPARE(t.w()->CurrentTab(), qint16(2));

        // Tab 1 is out of view: its page is hidden, and loaded.
        QTRY_COMPARE(Pages::seen(a), QStringLiteral("visible hidden"));
        QCOMPARE(Pages::seen(b), QStringLiteral("visible"));
        QCOMPARE(runScript(a, QStringLiteral("document.visibilityState")), QStringLiteral("hidden"));
        QCOMPARE(runScript(b, QStringLiteral("document.visibilityState")), QStringLiteral("visible"));
        QVERIFY(a->page()->lifecycleState() != QWebEnginePage::LifecycleState::Discarded);
        QCOMPARE(runScript(a, QStringLiteral("document.body.textContent")), QStringLiteral("A"));

        PageWait loads(t.client());
        if (how == QLatin1String("click")) {
            QTest::mouseClick(t.w()->TabStrip1(), Qt::LeftButton, {}, t.w()->TabStrip1()->tabRect(0).center());
        } else if (how == QLatin1String("previous")) {
            t.w()->PreviousTab();
        } else {
            t.w()->DeleteTab();
            QCOMPARE(t.w()->TabCount(), qint16(1));
        }
        QTRY_COMPARE(t.w()->CurrentTab(), qint16(1));

        // Tab 1 is in front again: the same document (it kept what it saw), visible, painted.
        QTRY_COMPARE(Pages::seen(a), QStringLiteral("visible hidden visible"));
        QCOMPARE(runScript(a, QStringLiteral("document.visibilityState")), QStringLiteral("visible"));
        QVERIFY(!t.w()->isParked(0));
        QVERIFY(a->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(Pages::shown(a), QColor(QStringLiteral("#00c000")), 15000);
        if (how != QLatin1String("close")) {
            QTRY_COMPARE(Pages::seen(b), QStringLiteral("visible hidden"));
            QCOMPARE(runScript(b, QStringLiteral("document.body.textContent")), QStringLiteral("B"));
        }
        QCOMPARE(loads.started(), 0);
    }
};

QORV_TEST_MAIN(TestHiddenTabs)
#include "tst_hiddentabs.moc"
