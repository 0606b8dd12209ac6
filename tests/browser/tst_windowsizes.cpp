#include "RunningApp.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"
#include "platform/Twips.h"
#include "platform/WebBrowser.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTabBar>

// The assembled window resized as a user drags it: at every width the address
// bar shows whole, with the width the layout gives it, and the page lies under
// the whole tab strip.
class TestWindowSizes : public QObject {
    Q_OBJECT

    static void checkLayout(frmBrowser *w, int width)
    {
        QWidget *client = w->centralWidget();
        QComboBox *address = w->cboAddress;
        QVERIFY(address->isVisible());
        // Wholly inside the window, not pushed out of sight.
        const QRect inClient(address->mapTo(client, QPoint(0, 0)), address->size());
        QVERIFY2(client->rect().contains(inClient),
                 qPrintable(QStringLiteral("%1 px: address at %2,%3 %4x%5 in %6 px")
                                .arg(width).arg(inClient.x()).arg(inClient.y()).arg(inClient.width())
                                .arg(inClient.height()).arg(client->width())));
        QVERIFY(!address->visibleRegion().isEmpty());
        QCOMPARE(address->visibleRegion().boundingRect(), address->rect());
        // The layout's width: the client width less 1300 twips.
        const int layoutWidth = Twips::toPixels(Twips::fromPixels(client->width()) - 1300);
        QCOMPARE(address->width(), layoutWidth);

        // The page starts under the row of tabs, never over it.
        WebBrowser *page = w->ActiveBrowser();
        QVERIFY(page && page->isVisible());
        const QRect strip = w->TabStrip1->geometry();
        QCOMPARE(w->TabStrip1->parentWidget(), page->parentWidget());
        QVERIFY2(page->geometry().top() > strip.bottom(),
                 qPrintable(QStringLiteral("%1 px: page top %2, strip bottom %3")
                                .arg(width).arg(page->geometry().top()).arg(strip.bottom())));
        QVERIFY(page->geometry().right() < client->width());
    }

    // The program on the empty page, as a normal (not maximized) window.
    static frmBrowser *started(RunningApp &t)
    {
        t.configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        if (!t.start() || !t.waitForFirstPage())
            return nullptr;
        t.window()->showNormal();
        return t.window();
    }

private slots:
    void initTestCase() { Twips::setTwipsPerPixel(15); }
    void cleanupTestCase() { Twips::setTwipsPerPixel(0); }

    void narrowerAndBack()
    {
        RunningApp t;
        frmBrowser *w = started(t);
        QVERIFY(w);
        const QList<int> widths{1800, 1500, 1000, 800, 1000, 1500, 1800};
        for (int width : widths) {
            w->resize(width, 900);
            QTRY_COMPARE(w->width(), width);
            QTRY_COMPARE(w->centralWidget()->width(), width);
            checkLayout(w, width);
            if (QTest::currentTestFailed())
                return;
            // For a look at the window: QORV_SCREENSHOTS names a folder (Xvfb runs only).
            const QString shots = qEnvironmentVariable("QORV_SCREENSHOTS");
            if (!shots.isEmpty() && width == 1000)
                QVERIFY(w->grab().save(QDir(shots).filePath(QStringLiteral("qorv-1000.png"))));
        }
    }

    // A window that opens narrow shows its address bar too.
    void startsNarrow()
    {
        RunningApp t;
        frmBrowser *w = started(t);
        QVERIFY(w);
        w->setGeometry(0, 0, 800, 600);
        QTRY_COMPARE(w->centralWidget()->width(), 800);
        checkLayout(w, 800);
    }
};

QORV_TEST_MAIN(TestWindowSizes)
#include "tst_windowsizes.moc"
