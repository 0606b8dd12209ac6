// The tab and window commands, the connection commands and the shutdown, on the
// assembled program; the end of the process is recorded instead of happening.
#include "LoopbackServer.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/MainCommands.h"
#include "browser/StatusPanels.h"
#include "browser/WindowCommands.h"
#include "browser/frmBrowser.h"
#include "platform/Connection.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTabBar>

namespace {

const QString kQuitQuestion = QStringLiteral("Etes-vous s\u00fbr de vouloir quitter ?");
const QString kCloseQuestion = QStringLiteral("Etes-vous s\u00fbr de vouloir fermer toutes les fen\u00eatres ?");
const QString kNotice = QStringLiteral(
    "Pour quitter correctement le logiciel, vous devez cliquer sur le menu 'Fichier/Quitter'. Sinon l'application "
    "risque de rester en m\u00e9moire dans l'ordinateur.");

// A window of another part: records its unload step; a refusing one ignores the close.
class StandIn : public QWidget {
public:
    StandIn(const QString &name, QStringList *log, bool refuses) : m_name(name), m_log(log), m_refuses(refuses) {}

protected:
    void closeEvent(QCloseEvent *event) override
    {
        *m_log << m_name;
        if (m_refuses)
            event->ignore();
    }

private:
    QString m_name;
    QStringList *m_log;
    bool m_refuses;
};

} // namespace

class TstWindowCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<RunningApp> run;
    QList<int> exits;            // the exit codes the shutdown ended with
    int yesNoAnswer = vbNo;      // the answer to the questions

    frmBrowser *w() const { return run->window(); }
    QList<DialogCall> boxes() const
    {
        QList<DialogCall> r;
        for (const DialogCall &c : run->calls)
            if (c.kind == QLatin1String("MsgBox"))
                r << c;
        return r;
    }
private slots:
    void init()
    {
        exits.clear();
        yesNoAnswer = vbNo;
        run = std::make_unique<RunningApp>();
        run->configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        run->answer = [this](const DialogCall &call) -> QVariant {
            return call.style & vbYesNo ? QVariant(yesNoAnswer) : QVariant(int(vbOK));
        };
        QVERIFY(run->start());
        QVERIFY(run->waitForFirstPage());
        QObject::connect(&run->parts().mainCommands->windowCommands(), &WindowCommands::ended, [this](int code) { exits << code; });
        run->calls.clear();
    }
    void cleanup() { run.reset(); }

    void quit_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(vbNo);
        QTest::newRow("Yes") << int(vbYes);
    }
    // "Quitter": the question; Yes unloads the loaded windows in the shutdown's order (a
    // window that refuses its close does not stop the others), saves the visited addresses
    // and ends with 0, without the closing notice.
    void quit()
    {
        QFETCH(int, answer);
        yesNoAnswer = answer;
        LoopbackServer server;
        server.serve(QStringLiteral("/un"), "<html><head><title>Un</title></head><body>1</body></html>");
        QVERIFY(run->load(0, server.url(QStringLiteral("/un")).toString()));
        const QString visited = w()->browser(0)->LocationURL();

        QStringList log;
        for (const char *name : {"Splash", "frmUrl", "frmFind", "frmEnotes"}) {
            const QString n = QString::fromLatin1(name);
            w()->windows().registerWindow(n, [n, &log] { return new StandIn(n, &log, n == QLatin1String("frmFind")); });
            QVERIFY(w()->windows().window(n));
        }
        QVERIFY(w()->windows().window(QStringLiteral("frmOpen")));
        QVERIFY(w()->windows().window(QStringLiteral("frmHistory")));
        QStringList unloaded;
        connect(&w()->windows(), &WindowRegistry::unloading, this, [&](const QString &name) { unloaded << name; });

        w()->runCommand(QStringLiteral("mnu_Exit"));

        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes()[0].text, kQuitQuestion);
        QCOMPARE(boxes()[0].title, QStringLiteral("Quitter Qorv"));
        QCOMPARE(boxes()[0].style, int(vbYesNo + vbInformation));
        if (answer == vbNo) {
            QVERIFY(unloaded.isEmpty());
            QVERIFY(exits.isEmpty());
            QVERIFY(w()->isVisible());
            QVERIFY(w()->windows().loaded(QStringLiteral("frmOpen")));
            return;
        }
        QCOMPARE(unloaded, (QStringList{"frmEnotes", "frmFind", "frmHistory", "frmOpen", "frmUrl", "Splash"}));
        QCOMPARE(log, (QStringList{"frmEnotes", "frmFind", "frmUrl", "Splash"}));
        for (const QString &n : unloaded)
            QVERIFY(!w()->windows().loaded(n));
        QCOMPARE(exits, QList<int>{0});
        QVERIFY(!w()->isVisible());
        const QByteArray history = run->fixture.readFile(QStringLiteral("Profils/invit\u00e9/historique.txt"));
        QVERIFY2(history.endsWith(visited.toLatin1() + "\r\n"), history.constData());
    }

    // The close box: the notice once, then the same shutdown.
    void closeBox()
    {
        QVERIFY(w()->windows().window(QStringLiteral("frmOpen")));
        w()->close();
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes()[0].text, kNotice);
        QCOMPARE(boxes()[0].title, QStringLiteral("Qorv"));
        QCOMPARE(boxes()[0].style, int(vbOKOnly));
        QCOMPARE(exits, QList<int>{0});
        QVERIFY(!w()->isVisible());
        QVERIFY(!w()->windows().loaded(QStringLiteral("frmOpen")));
    }

    void veto_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Quitter") << false;
        QTest::newRow("close box") << true;
    }
    // A part with unsaved work is asked before anything is unloaded; its cancel keeps the
    // program running with every window in place.
    void veto()
    {
        QFETCH(bool, closeBox);
        yesNoAnswer = vbYes;
        QVERIFY(w()->windows().window(QStringLiteral("frmOpen")));
        QStringList asked;
        connect(w(), &frmBrowser::quitRequested, this, [&](bool *cancel) {
            asked << (w()->windows().loaded(QStringLiteral("frmOpen")) ? QStringLiteral("frmOpen loaded") : QStringLiteral("unloaded"));
            *cancel = true;
        });
        if (closeBox)
            w()->close();
        else
            w()->runCommand(QStringLiteral("mnu_Exit"));
        QCOMPARE(asked, QStringList{"frmOpen loaded"});
        QVERIFY(exits.isEmpty());
        QVERIFY(w()->isVisible());
        QVERIFY(w()->windows().loaded(QStringLiteral("frmOpen")));
        QVERIFY(!run->parts().mainCommands->windowCommands().quitting());
    }

    // A cache download still running at the shutdown is cancelled and leaves no file.
    void runningDownload()
    {
        yesNoAnswer = vbYes;
        LoopbackServer server;
        server.serve(QStringLiteral("/lent"), "<html><head><title>Lent</title></head><body>1</body></html>");
        w()->mnuCache1()->setChecked(true);
        QList<QPair<QString, bool>> written;
        connect(w(), &frmBrowser::cacheWritten, this, [&](const QString &f, bool ok) { written << qMakePair(f, ok); });
        // The page is answered; its new fetch for the cache is not.
        connect(w(), &frmBrowser::documentCompleted, this, [&] { server.hold(QStringLiteral("/lent")); });
        QVERIFY(run->load(0, server.url(QStringLiteral("/lent")).toString()));
        QTRY_VERIFY(server.requests(QStringLiteral("/lent")) >= 2);
        QVERIFY(written.isEmpty());
        w()->runCommand(QStringLiteral("mnu_Exit"));
        QCOMPARE(exits, QList<int>{0});
        QCOMPARE(written.size(), 1);
        QVERIFY(!written[0].second);
        // A later round trip on the same server: whatever the cancelled fetch had queued has run by then.
        server.serve(QStringLiteral("/apres"), "fin");
        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> after(network.get(QNetworkRequest(server.url(QStringLiteral("/apres")))));
        QSignalSpy answered(after.get(), &QNetworkReply::finished);
        QVERIFY(answered.wait(30000));
        QCOMPARE(server.requests(QStringLiteral("/apres")), 1);
        QCOMPARE(QDir(Paths::local(w()->cacheFolder())).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    }

    // "Page vierge" twice: two tabs captioned "Page vierge", the address text emptied.
    void blankTwice()
    {
        for (int i = 0; i < 2; ++i) {
            PageWait page(run->client());
            w()->runCommand(QStringLiteral("mnu_NewBlank"));
            QCOMPARE(w()->TabCount(), qint16(i + 2));
            QCOMPARE(w()->CurrentTab(), w()->TabCount());
            QVERIFY(page.wait());
            QCOMPARE(page.browser(), w()->browser(w()->tabTag(w()->CurrentTab())));
            QTRY_COMPARE(w()->cboAddress()->currentText(), QString());
        }
        QCOMPARE(w()->tabCaption(2), QStringLiteral("Page vierge"));
        QCOMPARE(w()->tabCaption(3), QStringLiteral("Page vierge"));
        QCOMPARE(w()->ActiveBrowser()->LocationURL(), QStringLiteral("about:blank"));
    }

    // "Page d'accueil QORV" opens the start page in a new tab, even when tab 1 shows it.
    void startPage()
    {
        const QString start = run->fixture.appDir() + QStringLiteral("/Html/Qorv.htm");
        QVERIFY(run->load(0, start));
        PageWait page(run->client());
        w()->runCommand(QStringLiteral("mnu_New"));
        QCOMPARE(w()->TabCount(), qint16(2));
        QVERIFY(page.wait());
        QCOMPARE(page.browser(), w()->browser(w()->tabTag(2)));
        QTRY_COMPARE(w()->ActiveBrowser()->LocationURL(), QUrl::fromLocalFile(start).toString(QUrl::FullyEncoded));
    }

    void closeTabs_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("tabsBefore");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("tabsAfter");
        QTest::newRow("Fermer, No") << "mnu_Fermer" << int(vbNo) << 3 << 1 << 3;
        QTest::newRow("Fermer, Yes") << "mnu_Fermer" << int(vbYes) << 3 << 1 << 1;
        QTest::newRow("Fermer toutes les fenêtres") << "mnu_DeleteAllTabs" << int(vbNo) << 3 << 0 << 1;
        QTest::newRow("Fermer toutes les fenêtres, one tab") << "mnu_DeleteAllTabs" << int(vbNo) << 1 << 0 << 1;
        QTest::newRow("Fermer la fenêtre active") << "mnu_DeleteTab" << int(vbNo) << 3 << 0 << 2;
    }
    void closeTabs()
    {
        QFETCH(QString, command);
        QFETCH(int, answer);
        QFETCH(int, tabsBefore);
        QFETCH(int, questions);
        QFETCH(int, tabsAfter);
        yesNoAnswer = answer;
        LoopbackServer server;
        server.serve(QStringLiteral("/t"), "<html><head><title>T</title></head><body>t</body></html>");
        QVERIFY(run->load(0, server.url(QStringLiteral("/t")).toString()));
        const QString first = w()->browser(0)->LocationURL();
        for (int i = 1; i < tabsBefore; ++i)
            w()->runCommand(QStringLiteral("mnu_NewBlank"));
        QCOMPARE(w()->TabCount(), qint16(tabsBefore));
        run->calls.clear();
        w()->runCommand(command);
        QCOMPARE(boxes().size(), questions);
        if (questions) {
            QCOMPARE(boxes()[0].text, kCloseQuestion);
            QCOMPARE(boxes()[0].title, QStringLiteral("QORV"));
            QCOMPARE(boxes()[0].style, int(vbYesNo + vbInformation));
        }
        QCOMPARE(int(w()->TabCount()), tabsAfter);
        QCOMPARE(w()->TabStrip1()->count(), tabsAfter);
        if (tabsAfter == 1)
            QCOMPARE(w()->browser(0)->LocationURL(), first);
    }

    void connection_data()
    {
        QTest::addColumn<bool>("online");    // the state before
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("dialWorks");
        QTest::addColumn<QList<bool>>("dials");   // what the dialer was asked (true: connect)
        QTest::addColumn<bool>("onlineAfter");
        QTest::newRow("Connexion, dial succeeds") << false << "mnu_Workinline" << true << QList<bool>{true} << true;
        QTest::newRow("Connexion, dial fails") << false << "mnu_Workinline" << false << QList<bool>{true} << false;
        QTest::newRow("Déconnexion, hang-up succeeds") << true << "mnu_WorkOffline" << true << QList<bool>{false} << false;
        QTest::newRow("Déconnexion, hang-up fails") << true << "mnu_WorkOffline" << false << QList<bool>{false} << true;
        QTest::newRow("Connexion already checked") << true << "mnu_Workinline" << true << QList<bool>{} << true;
        QTest::newRow("Déconnexion already checked") << false << "mnu_WorkOffline" << true << QList<bool>{} << false;
    }
    // The marks follow the dial's result; exactly one is checked; panel 2 stays as it was.
    void connection()
    {
        QFETCH(bool, online);
        QFETCH(QString, item);
        QFETCH(bool, dialWorks);
        QFETCH(QList<bool>, dials);
        QFETCH(bool, onlineAfter);
        QList<bool> asked;
        run->app->connection().setDialer([&](bool connect) {
            asked << connect;
            return dialWorks;
        });
        w()->setConnectionChecks(online);
        const QString panel = w()->StatusBar()->panelText(2);
        QAction *a = item == QLatin1String("mnu_Workinline") ? w()->mnu_Workinline() : w()->mnu_WorkOffline();
        a->trigger();   // as a click does: the mark flips before the command runs
        QCOMPARE(asked, dials);
        QCOMPARE(w()->mnu_Workinline()->isChecked(), onlineAfter);
        QCOMPARE(w()->mnu_WorkOffline()->isChecked(), !onlineAfter);
        QCOMPARE(w()->StatusBar()->panelText(2), panel);
    }
};

QORV_TEST_MAIN(TstWindowCommands)
#include "tst_windowcommands.moc"
