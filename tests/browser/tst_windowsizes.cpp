// Tests of the window resized as a user drags it: address bar, tab strip and tool bars stay in sight.
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"
#include "platform/Twips.h"
#include "platform/WebBrowser.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

// The assembled window resized as a user drags it: at every width the address
// bar shows whole, with the width the layout gives it, and the page lies under
// the whole tab strip. At the smallest size too, every button and list of the
// main and the editor tool bars stays in sight, whichever editor was opened
// first, beside the favorites pane too, and the tab strip ends inside the window.
class TestWindowSizes : public QObject {
    Q_OBJECT

    static void checkLayout(frmBrowser *w, int width)
    {
        QWidget *client = w->centralWidget();
        QComboBox *address = w->cboAddress();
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
        const QRect strip = w->TabStrip1()->geometry();
        QCOMPARE(w->TabStrip1()->parentWidget(), page->parentWidget());
        QVERIFY2(page->geometry().top() > strip.bottom(),
                 qPrintable(QStringLiteral("%1 px: page top %2, strip bottom %3")
                                .arg(width).arg(page->geometry().top()).arg(strip.bottom())));
        QVERIFY(page->geometry().right() < client->width());
    }

    // A page of the fixture whose long title makes a wide tab.
    QString page(int n) const
    {
        const QString path = m_pages.filePath(QStringLiteral("onglet%1.htm").arg(n));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("<html><head><title>Page %1 au titre long, pour un onglet large</title></head>"
                                   "<body>%1</body></html>").arg(n).toUtf8());
        return path;
    }
    QTemporaryDir m_pages;

    // The program on the empty page, as a normal (not maximized) window.
    static frmBrowser *started(RunningApp &t)
    {
        t.configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        if (!t.start() || !t.waitForFirstPage())
            return nullptr;
        t.window()->showNormal();
        return t.window();
    }

    // The buttons of the main tool bar, and of the editor tool bar for each
    // editor with the lists that editor shows, by key and name.
    static QStringList mainButtons()
    {
        return {u"Back"_qs, u"Forward"_qs, u"Stop"_qs, u"Refresh"_qs, u"Home"_qs, u"Search"_qs,
                u"History"_qs, u"Favorites"_qs, u"Mel"_qs, u"Print"_qs};
    }
    static QStringList editorButtons(bool html)
    {
        QStringList keys{u"Nouveau"_qs, u"Ouvrir"_qs, u"Enregistrer"_qs, u"Couper"_qs, u"Copier"_qs, u"Coller"_qs};
        if (html)
            keys << u"Tableau"_qs << u"Image"_qs << u"Lien"_qs;
        return keys + QStringList{u"Bold"_qs, u"Italic"_qs, u"Underline"_qs, u"Color"_qs, u"Numbers"_qs,
                                  u"Bullets"_qs, u"Outdent"_qs, u"Indent"_qs, u"LeftJustify"_qs, u"Center"_qs,
                                  u"RightJustify"_qs, u"Print"_qs};
    }
    static QStringList editorLists(bool html)
    {
        return html ? QStringList{u"FontCombo"_qs, u"FontSizeCombo"_qs, u"color1"_qs, u"Combo3"_qs}
                    : QStringList{u"Combo1"_qs, u"Combo2"_qs, u"color1"_qs, u"Combo3"_qs};
    }

    // What is out of sight: a control not shown, or not wholly inside the
    // window, an overflow button of a tool bar, the end of the tab strip past
    // the window's edge; and an editor tool bar not as wide as its editor.
    // Empty when all is in sight.
    static QStringList outOfSight(frmBrowser *w, bool html)
    {
        QStringList out;
        QWidget *client = w->centralWidget();
        const auto inside = [&](QWidget *c, const QString &name) {
            const QRect place(c->mapTo(client, QPoint(0, 0)), c->size());
            if (!c->isVisible() || !client->rect().contains(place))
                out << QStringLiteral("%1 at %2,%3 %4x%5%6").arg(name).arg(place.x()).arg(place.y())
                           .arg(place.width()).arg(place.height()).arg(c->isVisible() ? QString() : u" (hidden)"_qs);
        };
        for (QToolButton *more : w->findChildren<QToolButton *>(u"qt_toolbar_ext_button"_qs))
            if (more->isVisible())
                out << QStringLiteral("overflow button of %1").arg(more->parentWidget()->objectName());
        auto *main = w->findChild<QToolBar *>(u"tbToolBar"_qs);
        for (const QString &key : mainButtons()) {
            QAction *a = main->findChild<QAction *>(key);
            QWidget *button = a ? main->widgetForAction(a) : nullptr;
            if (button)
                inside(button, u"tbToolBar."_qs + key);
            else
                out << u"no button "_qs + key;
        }
        QToolBar *bar = w->Toolbar1();
        inside(bar, u"Toolbar1"_qs);
        for (const QString &key : editorButtons(html)) {
            QAction *a = bar->findChild<QAction *>(key);
            QWidget *button = a ? bar->widgetForAction(a) : nullptr;
            if (button)
                inside(button, u"Toolbar1."_qs + key);
            else
                out << u"no button "_qs + key;
        }
        for (const QString &name : editorLists(html)) {
            if (auto *list = bar->findChild<QWidget *>(name))
                inside(list, name);
            else
                out << u"no list "_qs + name;
        }
        QWidget *editor = w->findChild<QWidget *>(html ? u"DHTMLEdit1"_qs : u"Rtf"_qs);
        const QRect barPlace(bar->mapTo(client, QPoint(0, 0)), bar->size());
        if (!editor || qAbs(barPlace.right() - editor->geometry().right()) > 3)
            out << QStringLiteral("Toolbar1 ends at %1, its editor at %2").arg(barPlace.right())
                       .arg(editor ? editor->geometry().right() : -1);
        QTabBar *strip = w->TabStrip1();
        inside(strip, u"TabStrip1"_qs);
        for (QToolButton *arrow : strip->findChildren<QToolButton *>())
            if (arrow->isVisible())
                inside(arrow, u"scroll arrow"_qs);
        return out;
    }

private slots:
    // The test programs run at 96 DPI (TestMain.h): 15 twips per pixel.
    void initTestCase() { QCOMPARE(Twips::twipsPerPixel(), 15); }

    void everyCommandInSight_data()
    {
        QTest::addColumn<bool>("html");
        QTest::addColumn<bool>("pane");
        QTest::addColumn<QSize>("size");   // empty: the window's smallest size
        for (const bool html : {false, true})
            for (const bool pane : {false, true})
                for (const QSize &size : {QSize(1280, 1024), QSize(800, 600), QSize()})
                    QTest::addRow("%s editor first%s, %s", html ? "HTML" : "text", pane ? ", favorites pane" : "",
                                  size.isEmpty() ? "smallest" : qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())))
                        << html << pane << size;
    }
    void everyCommandInSight()
    {
        QFETCH(bool, html);
        QFETCH(bool, pane);
        QFETCH(QSize, size);
        RunningApp t;
        frmBrowser *w = started(t);
        QVERIFY(w);
        // The editor first thing in the program, through its menu.
        w->findChild<QAction *>(html ? u"mnuEditeur"_qs : u"mnuEdiTxt"_qs)->trigger();
        if (html) {
            QTRY_VERIFY(w->windows().loaded(u"frmMod"_qs));
            QWidget *chooser = w->windows().loaded(u"frmMod"_qs);
            QTest::mouseClick(chooser->findChild<QWidget *>(u"cmdCancel"_qs), Qt::LeftButton);
            QTRY_VERIFY(!w->windows().loaded(u"frmMod"_qs));
        }
        // Tabs enough to need the strip's scroll arrows beside the pane.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(t.openTab(page(i)));
        if (pane)
            for (QAction *a : w->findChild<QMenu *>(u"FavoritesMenu"_qs)->actions())
                if (a->objectName() == QLatin1String("Consulter"))
                    a->trigger();
        if (size.isEmpty()) {
            // A screen of 800 x 600 holds the smallest window.
            size = w->minimumSize();
            QVERIFY(size.width() > 0 && size.width() <= 800 && size.height() > 0 && size.height() <= 600);
        }
        w->resize(size);
        QTRY_COMPARE(w->size(), size);
        QTRY_VERIFY2(outOfSight(w, html).isEmpty(), qPrintable(outOfSight(w, html).join(u'\n')));
        // The narrow strip scrolls its tabs: the arrows checked above were there.
        if (size.width() <= 800) {
            const QList<QToolButton *> arrows = w->TabStrip1()->findChildren<QToolButton *>();
            QVERIFY(std::any_of(arrows.cbegin(), arrows.cend(), [](QToolButton *b) { return b->isVisible(); }));
        }
    }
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
