// Tests that the HTML editor is made only when first opened, and then docks, loads and edits.
#include "MenuClicks.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/StatusPanels.h"
#include "browser/frmBrowser.h"
#include "editors/EditorDock.h"
#include "editors/EditorMenus.h"
#include "editors/EditorToolBar.h"
#include "editors/frmMod.h"
#include "platform/HtmlEditing.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QWebEngineView>

// The HTML editor is a web view with a page process of its own: nothing of it
// exists before the pupil opens it, and opened first thing in a fresh program
// (also after the text editor) it is docked, loads its formats and edits.
class TestEditorFirstOpen : public QObject {
    Q_OBJECT
private slots:
    void htmlEditorMadeWhenItFirstOpens_data()
    {
        QTest::addColumn<bool>("textEditorFirst");
        QTest::newRow("Editeur Html first") << false;
        QTest::newRow("after the text editor") << true;
    }
    void htmlEditorMadeWhenItFirstOpens()
    {
        QFETCH(bool, textEditorFirst);
        RunningApp t;
        QVERIFY(t.start());
        QVERIFY(t.waitForFirstPage());
        frmBrowser *w = t.window();
        w->resize(1280, 900);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        EditorDock *dock = t.parts().editors;
        QVERIFY(dock);
        auto *menus = dock->findChild<EditorMenus *>();
        auto *bar = dock->findChild<EditorToolBar *>();
        QVERIFY(menus && bar);

        // Before: the page's browser is the only web view of the window.
        QVERIFY(!w->findChild<HtmlEditing *>());
        QCOMPARE(w->findChildren<QWebEngineView *>().size(), 1);
        if (textEditorFirst) {
            chooseMenu(w, {QStringLiteral("mnuEditeurs"), QStringLiteral("mnuEd"), QStringLiteral("mnuEdiTxt")});
            QTRY_COMPARE(w->StatusBar()->panelText(2), QStringLiteral("Editeur Texte actif"));
            QVERIFY(!w->findChild<HtmlEditing *>());
            chooseMenu(w, {QStringLiteral("mnuEditeurs"), QStringLiteral("mnuEditeurClose")});
            QTRY_VERIFY(menus->mnuEd->menuAction()->isEnabled());
        }

        chooseMenu(w, {QStringLiteral("mnuEditeurs"), QStringLiteral("mnuEd"), QStringLiteral("mnuEditeur")});
        auto *chooser = w->windows().loaded<frmMod>(QStringLiteral("frmMod"));
        QVERIFY(chooser);
        QTest::mouseClick(chooser->cmdCancel, Qt::LeftButton);
        QTRY_VERIFY(!w->windows().loaded(QStringLiteral("frmMod")));
        auto *edit = w->findChild<HtmlEditing *>();
        QVERIFY(edit);
        QTRY_VERIFY_WITH_TIMEOUT(edit->isReady(), 30000);
        QCOMPARE(w->StatusBar()->panelText(2), QStringLiteral("Editeur Html actif"));
        // Docked under the page, in the window.
        QVERIFY(edit->isVisible());
        QVERIFY(edit->height() > 0 && edit->width() > 0);
        QVERIFY(w->rect().contains(QRect(edit->mapTo(w, QPoint(0, 0)), edit->size())));
        // Its first document of the run has named the "Format" items.
        QTRY_VERIFY(!menus->FormatSub[0]->text().isEmpty());
        QVERIFY(menus->Format->menuAction()->isEnabled());

        // A word typed, selected and made bold from the tool bar, which follows the selection.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget *surface = edit->focusProxy() ? edit->focusProxy() : edit;
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(40, 20));
        QTRY_VERIFY(surface->hasFocus());
        QTest::keyClicks(surface, QStringLiteral("Bonjour"));
        QTRY_VERIFY_WITH_TIMEOUT(edit->DocumentHTML().contains(QLatin1String("Bonjour")), 10000);
        QVERIFY(!bar->button(QStringLiteral("Couper"))->isEnabled());   // nothing is selected yet
        QTest::keyClick(surface, Qt::Key_A, Qt::ControlModifier);
        QTRY_VERIFY(bar->button(QStringLiteral("Couper"))->isEnabled());   // the word is selected
        QAction *bold = bar->button(QStringLiteral("Bold"));
        QVERIFY(bold->isEnabled());
        QTest::mouseClick(w->Toolbar1()->widgetForAction(bold), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(edit->DocumentHTML().contains(QRegularExpression(QStringLiteral("<(b|strong)>Bonjour</(b|strong)>"))),
                                 10000);
        QTRY_VERIFY(bold->isChecked());
    }
};

QORV_TEST_MAIN(TestEditorFirstOpen)
#include "tst_editorfirstopen.moc"
