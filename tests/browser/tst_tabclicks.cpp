// Tests of the tab switch by a click on the strip and from the keyboard.
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/StatusPanels.h"
#include "browser/frmBrowser.h"
#include "platform/WebBrowser.h"

#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QUrl>

// The tab switch as the user runs it: a click on the strip (on any tab, the
// selected one included) and a change of tab from the keyboard. Three tabs on
// local pages A, B and C.
class TestTabClicks : public QObject {
    Q_OBJECT

    struct Tabs : RunningApp {
        QTemporaryDir pages;
        QStringList urls;
        Tabs()
        {
            configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
            configure(QStringLiteral("titre ou url de la page"), QStringLiteral("0"));
        }
        bool begin()
        {
            if (!start() || !waitForFirstPage())
                return false;
            for (const char *name : {"A", "B", "C"}) {
                const QString path = pages.filePath(QString::fromLatin1(name) + QStringLiteral(".htm"));
                QFile f(path);
                if (!f.open(QIODevice::WriteOnly))
                    return false;
                f.write(QByteArray("<html><head><title>") + name + "</title></head><body>" + name + "</body></html>");
                f.close();
                urls << QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
            }
            if (!load(0, urls[0]))
                return false;
            for (int i = 1; i < 3; ++i)
                if (!openTab(urls[i]))
                    return false;
            window()->show();
            return QTest::qWaitForWindowExposed(window());
        }
        frmBrowser *w() const { return window(); }
        // What the switch leaves behind: the address of the tab it made current,
        // the state line emptied, every other tab's browser parked.
        void disturb() const
        {
            w()->cboAddress()->setEditText(QStringLiteral("tap\u00e9 \u00e0 la main"));
            w()->StatusBar()->setPanelText(2, QStringLiteral("En ligne"));
        }
        bool switchedTo(int tab) const
        {
            if (w()->CurrentTab() != tab || w()->TabStrip1()->currentIndex() != tab - 1)
                return false;
            for (int i = 1; i <= 3; ++i)
                if (w()->isParked(w()->tabTag(i)) != (i != tab))
                    return false;
            return w()->cboAddress()->currentText() == urls[tab - 1] && w()->StatusBar()->panelText(2).isEmpty();
        }
    };

private slots:
    void click_data()
    {
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("clicked");
        QTest::newRow("the tab already selected") << 2 << 2;
        QTest::newRow("tab 1, selected") << 1 << 1;
        QTest::newRow("a later tab") << 1 << 3;
        QTest::newRow("an earlier tab") << 3 << 1;
        QTest::newRow("the next tab") << 2 << 3;
    }
    void click()
    {
        QFETCH(int, active);
        QFETCH(int, clicked);
        Tabs t;
        QVERIFY(t.begin());
        t.w()->ActivateTab(active);
        QTRY_VERIFY(t.switchedTo(active));
        t.disturb();
        QVERIFY(!t.switchedTo(active));
        const QRect tab = t.w()->TabStrip1()->tabRect(clicked - 1);
        QTest::mouseClick(t.w()->TabStrip1(), Qt::LeftButton, {}, tab.center());
        QTRY_VERIFY(t.switchedTo(clicked));
    }

    void keyboard_data()
    {
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("right arrow") << 1 << int(Qt::Key_Right) << 2;
        QTest::newRow("left arrow") << 3 << int(Qt::Key_Left) << 2;
    }
    void keyboard()
    {
        QFETCH(int, active);
        QFETCH(int, key);
        QFETCH(int, expected);
        Tabs t;
        QVERIFY(t.begin());
        t.w()->ActivateTab(active);
        QTRY_VERIFY(t.switchedTo(active));
        t.disturb();
        QTest::keyClick(t.w()->TabStrip1(), Qt::Key(key));
        QTRY_VERIFY(t.switchedTo(expected));
    }

    // "Fermer toutes les fenêtres" ends with the focus in the page of tab 1.
    void closingAllLeavesTheFocusInThePage()
    {
        Tabs t;
        QVERIFY(t.begin());
        t.w()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.w()));
        t.w()->ActivateTab(3);
        t.w()->DeleteAllTabs();
        QCOMPARE(t.w()->TabStrip1()->count(), 1);
        WebBrowser *page = t.w()->browser(0);
        QTRY_VERIFY(QApplication::focusWidget()
                    && (QApplication::focusWidget() == page || page->isAncestorOf(QApplication::focusWidget())));
        QVERIFY(!t.w()->TabStrip1()->hasFocus());
    }
};

QORV_TEST_MAIN(TestTabClicks)
#include "tst_tabclicks.moc"
