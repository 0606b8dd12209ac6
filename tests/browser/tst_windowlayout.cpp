// Tests of the layout on the real window: the favorites pane, a docked editor's share of the height.
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"
#include "platform/WebBrowser.h"

#include <QComboBox>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>

// The layout applied to the real window: the favorites pane pushes the page
// right, a docked editor takes its share of the height under the page.
class TestWindowLayout : public QObject {
    Q_OBJECT

    struct Window : RunningApp {
        QWidget *html = new QWidget;
        QWidget *text = new QWidget;
        Window()
        {
            configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
            beforeStart = [this](QorvApplication &app) { app.mainWindow()->setEditorWidgets(html, text); };
        }
        frmBrowser *w() const { return window(); }
        QRect page() const { return w()->ActiveBrowser()->geometry(); }
    };

private slots:
    void favoritesPaneMovesThePage()
    {
        Window t;
        QVERIFY(t.start());
        t.w()->resize(1000, 700);
        t.w()->ArrangeMainWindow();
        const QRect before = t.page();
        t.w()->ToggleFavoritesPane();
        QVERIFY(t.w()->treeFavorites()->isVisible());
        const QRect after = t.page();
        QVERIFY(after.left() >= t.w()->treeFavorites()->geometry().right() - 2);
        QVERIFY(after.width() < before.width());
        QCOMPARE(after.top(), before.top());
        t.w()->ToggleFavoritesPane();
        QVERIFY(!t.w()->treeFavorites()->isVisible());
        QCOMPARE(t.page(), before);
    }

    void dockedEditorShares_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<double>("pageShare");   // of the height the page had alone
        QTest::newRow("en 1/4 page") << QStringLiteral("en 1/4 page") << 0.75;
        QTest::newRow("en 1/2 page") << QStringLiteral("en 1/2 page") << 0.5;
        QTest::newRow("en 3/4 page") << QStringLiteral("en 3/4 page") << 0.25;
    }
    void dockedEditorShares()
    {
        QFETCH(QString, choice);
        QFETCH(double, pageShare);
        Window t;
        QVERIFY(t.start());
        t.w()->resize(1000, 800);
        t.w()->ArrangeMainWindow();
        const int alone = t.page().height();
        t.w()->setEditorsOpen(true, false);
        t.w()->Combo3()->setCurrentText(choice);
        t.w()->ArrangeMainWindow();
        QVERIFY(t.html->isVisible());
        QVERIFY(!t.text->isVisible());
        QVERIFY(t.w()->Toolbar1()->isVisible());
        QVERIFY(t.html->geometry().top() >= t.page().bottom());
        QVERIFY2(qAbs(t.page().height() - alone * pageShare) < alone * 0.1,
                 qPrintable(QStringLiteral("%1 of %2").arg(t.page().height()).arg(alone)));
        t.w()->setEditorsOpen(false, false);
        t.w()->ArrangeMainWindow();
        QCOMPARE(t.page().height(), alone);
    }
};

QORV_TEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
