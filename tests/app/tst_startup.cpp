// Tests of start-up: load hooks, first page, menu bar order, a missing settings file, an old engine.
#include "PageWait.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "app/QorvApplication.h"
#include "browser/StatusPanels.h"
#include "browser/frmBrowser.h"
#include "guide/History.h"
#include "guide/HistoryStore.h"
#include "platform/Connection.h"
#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"
#include "platform/ProfileStrings.h"
#include "platform/Registry.h"
#include "platform/WebBrowser.h"
#include "settings/Settings.h"
#include "settings/VersionGate.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>

#include <memory>

// The whole program on a private copy of the shipped application folder.
struct Started : RunningApp {
    bool ok = false;
    void start(const QString &user = QStringLiteral("invit\u00e9"), const std::optional<QString> &version = std::nullopt)
    {
        ok = RunningApp::start(user, version);
    }
    WebBrowser *browser0() { return browser(0); }
};

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // The hooks other parts of the program load on run at their steps of the load:
    // the editors' once the profile is chosen and before the window shows, the
    // favorites' once the first page is started in tab 1.
    void loadHooksRunAtTheirSteps()
    {
        Started s;
        QStringList steps;
        std::unique_ptr<PageWait> pages;
        s.beforeStart = [&](QorvApplication &app) {
            frmBrowser *w = app.mainWindow();
            pages = std::make_unique<PageWait>(w->centralWidget());
            QObject::connect(w, &frmBrowser::editorsLoading, [w, &steps] {
                steps << QStringLiteral("editors %1 %2").arg(w->Text3()->text()).arg(w->isVisible());
            });
            QObject::connect(w, &frmBrowser::favoritesLoading, [w, &steps] {
                steps << QStringLiteral("favorites %1 %2").arg(w->isVisible()).arg(w->TabCount());
            });
        };
        s.start();
        QVERIFY(s.ok);
        QCOMPARE(steps, (QStringList{QStringLiteral("editors invit\u00e9 0"), QStringLiteral("favorites 1 1")}));
        // The first page started is the home page.
        QVERIFY(pages->wait());
        QVERIFY(pages->startedUrls().value(0).path().endsWith(QLatin1String("Qorv.htm")));
    }

    void firstPage_data()
    {
        QTest::addColumn<QString>("openHomePage");
        QTest::addColumn<QString>("folder");        // "@" stands for the application folder
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pendingUrl");    // "" when the empty page opens
        QTest::addColumn<QString>("loaded");        // the address browser 0 ends on
        QTest::newRow("shipped home page") << QStringLiteral("oui") << QStringLiteral("\\Html\\") << QStringLiteral("Qorv.htm")
                                           << QStringLiteral("@\\Html\\Qorv.htm") << QStringLiteral("file://@/Html/Qorv.htm");
        QTest::newRow("Oui is not oui") << QStringLiteral("Oui") << QStringLiteral("\\Html\\") << QStringLiteral("Qorv.htm")
                                        << QString() << QStringLiteral("about:blank");
        QTest::newRow("non") << QStringLiteral("non") << QStringLiteral("\\Html\\") << QStringLiteral("Qorv.htm")
                             << QString() << QStringLiteral("about:blank");
        QTest::newRow("empty") << QString() << QStringLiteral("\\Html\\") << QStringLiteral("Qorv.htm")
                               << QString() << QStringLiteral("about:blank");
        QTest::newRow("another folder, used unchanged") << QStringLiteral("oui") << QStringLiteral("@/Html/")
                                                        << QStringLiteral("Qorv.htm") << QStringLiteral("@/Html/Qorv.htm")
                                                        << QStringLiteral("file://@/Html/Qorv.htm");
    }
    void firstPage()
    {
        QFETCH(QString, openHomePage);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, pendingUrl);
        QFETCH(QString, loaded);
        Started s;
        QVERIFY(s.fixture.isValid());
        const QString app = s.fixture.appDir();
        s.configure(QStringLiteral("page d'accueil"), openHomePage);
        s.configure(QStringLiteral("chemin de la page d'accueil"), QString(folder).replace(QLatin1Char('@'), app));
        s.configure(QStringLiteral("nom de la page d'accueil"), name);
        s.start();
        QVERIFY(s.ok);
        QVERIFY(s.waitForFirstPage());
        QCOMPARE(s.browser0()->LocationURL(), QUrl(loaded.replace(QLatin1Char('@'), app)).toString(QUrl::FullyEncoded));
        if (pendingUrl.isEmpty()) {
            QCOMPARE(s.window()->windowTitle(), QStringLiteral("QORV : Qorvena"));
            QVERIFY(s.window()->cboAddress()->currentText().isEmpty());
            QVERIFY(s.window()->TabStrip1()->tabText(0).isEmpty());
        } else {
            QCOMPARE(s.window()->windowTitle(), QStringLiteral("Qorv (Qorvena)"));
            QCOMPARE(s.window()->TabStrip1()->tabText(0), s.browser0()->LocationName());
            QVERIFY(!s.browser0()->LocationName().isEmpty());
            QCOMPARE(s.window()->cboAddress()->currentText(), s.browser0()->LocationURL());
        }
    }

    void stateAfterStartUp()
    {
        Started s;
        s.start(QStringLiteral("dupont"));
        QVERIFY(s.ok);
        frmBrowser *w = s.window();
        QCOMPARE(w->TabCount(), qint16(1));
        QCOMPARE(w->CurrentTab(), qint16(1));
        QCOMPARE(w->TabStrip1()->count(), 1);
        QCOMPARE(w->tabTag(1), 0);
        QCOMPARE(w->ActiveBrowser(), s.browser0());
        QCOMPARE(w->FreeBrowserIndices(), QVector<qint16>{0});
        QCOMPARE(History::store(*w)->SessionRowToggle, qint16(-1));
        QVERIFY(!w->HtmlEditorOpen());
        QVERIFY(!w->TextEditorOpen());
        QVERIFY(!w->FavoritesPaneShown());
        QVERIFY(w->isVisible());
        const QString app = s.fixture.appDir();
        QCOMPARE(w->ProfileFolder(), app + QStringLiteral("\\Profils\\dupont"));
        QCOMPARE(w->ProfilesRoot(), app + QStringLiteral("\\Profils\\"));
        QCOMPARE(w->CurrentUser(), QStringLiteral("dupont"));
        QVERIFY(!w->Text1()->isVisible());
        // The shipped settings block pop-ups and the probe found no connection.
        QVERIFY(!w->mnuPopUp()->isChecked());
        QVERIFY(w->mnu_WorkOffline()->isChecked());
        QVERIFY(!w->mnu_Workinline()->isChecked());
        QCOMPARE(w->StatusBar()->panelText(2), QStringLiteral("Banni\u00e8res (pop-up) bloqu\u00e9es"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Qorv (Qorvena)"));
        QVERIFY(s.waitForFirstPage());
    }

    void menuBarOrder()
    {
        Started s;
        s.start();
        QVERIFY(s.ok);
        QStringList captions;
        for (QAction *a : s.window()->menuBar()->actions())
            captions << a->text();
        QCOMPARE(captions, QStringList({"&Fichier", "&Edition", "&Affichage", "&Outils", "Editeurs", "&Signets",
                                        "Moteurs", QStringLiteral("M\u00e9thode"), QStringLiteral("Activit\u00e9s"), "&?"}));
    }

    void missingSettingsFileOpensTheEmptyPage()
    {
        Started s;
        QVERIFY(s.fixture.remove(QStringLiteral("QORV.ini")));
        s.start();
        QVERIFY(s.ok);
        QVERIFY(s.window()->mnuPopUp()->isChecked());
        QVERIFY(s.waitForFirstPage());
        QCOMPARE(s.browser0()->LocationURL(), QStringLiteral("about:blank"));
    }

    void tooOldEngineEndsBeforeAnyWindow()
    {
        Started s;
        s.start(QStringLiteral("invit\u00e9"), QStringLiteral("4.72"));
        QVERIFY(!s.ok);
        QVERIFY(s.app->mainWindow() == nullptr);
        QCOMPARE(s.calls.size(), 1);
        QCOMPARE(s.calls[0].kind, QStringLiteral("MsgBox"));
        QCOMPARE(s.calls[0].text, QStringLiteral("Le navigateur QORV n\u00e9cessite l'installation de Microsoft Internet Explorer, version 5 ou sup\u00e9rieure."));
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void statusPanelWidths()
    {
        QCOMPARE(StatusPanels::startWidths(9765), (std::array<int, 4>{3765, 4000, 1000, 1000}));
    }
};

QORV_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
