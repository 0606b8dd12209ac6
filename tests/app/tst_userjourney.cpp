// The assembled program used as a pupil uses it, through its menus, address bar
// and close box: a local document opened from the dialog, the cache switched on,
// two pages visited, one read back from the cache in a tab, the window closed.
// Afterwards the history and cache files are on disk.
#include "LoopbackServer.h"
#include "MenuClicks.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/MainCommands.h"
#include "browser/WindowCommands.h"
#include "browser/frmBrowser.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/WebBrowser.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// Types an address into the address bar and presses Enter.
void typeAddress(frmBrowser *w, const QString &address)
{
    QLineEdit *edit = w->cboAddress()->lineEdit();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, address);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class TstUserJourney : public QObject {
    Q_OBJECT

private slots:
    void journey()
    {
        QTemporaryDir docs;
        const QString docPath = docs.filePath(QStringLiteral("Exposé de Léa.htm"));
        {
            QFile f(docPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<html><head><title>Expos\xe9</title></head><body>Mon expos\xe9</body></html>");
        }
        LoopbackServer server;
        const QByteArray accueil = "<html><head><title>Accueil</title></head><body>Bienvenue v1</body></html>";
        server.serve(QStringLiteral("/accueil"), accueil);
        server.serve(QStringLiteral("/seconde"), "<html><head><title>Seconde</title></head><body>deux</body></html>");
        const QString one = server.url(QStringLiteral("/accueil")).toString();
        const QString two = server.url(QStringLiteral("/seconde")).toString();

        RunningApp run;
        run.configure(QStringLiteral("titre ou url de la page"), QStringLiteral("0"));
        QStringList files;   // the answers of the open dialogs
        run.answer = [&](const DialogCall &call) -> QVariant {
            if (call.kind == QLatin1String("FileOpen"))
                return files.isEmpty() ? QVariant() : QVariant(files.takeFirst());
            return int(vbOK);
        };
        QVERIFY(run.start());
        frmBrowser *w = run.window();
        QList<int> exits;
        QObject::connect(&run.parts().mainCommands->windowCommands(), &WindowCommands::ended, [&](int code) { exits << code; });
        QVERIFY(run.waitForFirstPage());
        QVERIFY(QTest::qWaitForWindowExposed(w));

        // A local document in a new tab.
        files << docPath;
        chooseMenu(w, {"mnu_File", "mnu_Open", "mnu_Open1"});
        QCOMPARE(w->TabCount(), qint16(2));
        QTRY_COMPARE_WITH_TIMEOUT(w->tabCaption(2), QStringLiteral("Expos\u00e9"), 30000);

        // The cache on, two pages visited from the address bar.
        chooseMenu(w, {"mnu_Tools", "mnuCache1"});
        QVERIFY(w->mnuCache1()->isChecked());
        QStringList written;
        connect(w, &frmBrowser::cacheWritten, this, [&](const QString &f, bool ok) {
            if (ok)
                written << QFileInfo(f).fileName();
        });
        typeAddress(w, one);
        QTRY_VERIFY_WITH_TIMEOUT(written.contains(QStringLiteral("Accueil")), 30000);
        typeAddress(w, two);
        QTRY_VERIFY_WITH_TIMEOUT(written.contains(QStringLiteral("Seconde")), 30000);
        QCOMPARE(w->TabCount(), qint16(2));

        // One read back from the cache in a new tab.
        const QString cache = Paths::local(w->cacheFolder());
        files << QDir(cache).filePath(QStringLiteral("Accueil"));
        chooseMenu(w, {"mnu_Tools", "mnuCache2", "mnuCache3"});
        QCOMPARE(w->TabCount(), qint16(3));
        QTRY_COMPARE_WITH_TIMEOUT(w->tabCaption(3), QStringLiteral("Accueil"), 30000);
        QCOMPARE(w->ActiveBrowser()->LocationURL(),
                 QUrl::fromLocalFile(QDir(cache).filePath(QStringLiteral("Accueil"))).toString(QUrl::FullyEncoded));

        // The close box: the notice, then the shutdown.
        run.calls.clear();
        w->close();
        QCOMPARE(run.calls.size(), 1);
        QCOMPARE(run.calls[0].title, QStringLiteral("Qorv"));
        QVERIFY(run.calls[0].text.startsWith(QStringLiteral("Pour quitter correctement le logiciel")));
        QCOMPARE(exits, QList<int>{0});
        QVERIFY(!w->isVisible());
        run.app.reset();

        const QByteArray history = run.fixture.readFile(QStringLiteral("Profils/invit\u00e9/historique.txt"));
        const QByteArray doc = QUrl::fromLocalFile(docPath).toString(QUrl::FullyEncoded).toLatin1();
        QVERIFY2(history.contains(doc + "\r\n" + one.toLatin1() + "\r\n" + two.toLatin1() + "\r\n"), history.constData());
        QCOMPARE(run.fixture.readFile(QStringLiteral("Profils/invit\u00e9/Cache/Accueil")), accueil);
        QVERIFY(QFileInfo::exists(run.fixture.path(QStringLiteral("Profils/invit\u00e9/Cache/Seconde"))));
    }
};

QORV_TEST_MAIN(TstUserJourney)
#include "tst_userjourney.moc"
