// A long session, shortened for the suite (bench/longuse_bench runs 2,000
// navigations): ten tabs on the loopback server, opened, navigated in turn and
// closed, round after round. The memory with one tab open does not grow over
// the second half of the session, every navigation is a row of the session page, and
// every address is in the history file written at the end.
#include "LongUse.h"
#include "LoopbackServer.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"
#include "platform/Paths.h"
#include "platform/WebBrowser.h"

class TstLongUse : public QObject {
    Q_OBJECT

private slots:
    void session()
    {
        LoopbackServer server;
        QVERIFY(server.isListening());
        RunningApp run;
        QVERIFY(run.start());
        QVERIFY(run.waitForFirstPage());
        frmBrowser *w = run.window();

        const int count = 300;
        const LongUse::Figures f = LongUse::run(run, server, count);
        QCOMPARE(f.navigations, count);
        QCOMPARE(f.oneTab.size(), count / 10);
        const LongUse::Memory &middle = f.oneTab.at(f.oneTab.size() / 2);
        qInfo("PSS in kB (main + engine): before %lld + %lld, ten tabs %lld + %lld, one tab at the middle %lld + %lld,"
              " at the end %lld + %lld",
              f.before.mainKb, f.before.engineKb, f.tenTabs.last().mainKb, f.tenTabs.last().engineKb, middle.mainKb,
              middle.engineKb, f.oneTab.last().mainKb, f.oneTab.last().engineKb);
        // Back to one tab, the browser holds over the second half about what it held
        // at the middle: the margin is wide here (the suite runs beside other engine
        // programs, and the engine's caches vary), the benchmark's is a fifth.
        QVERIFY2(f.lastOneTabKb() <= middle.totalKb() + qMax<qint64>(middle.totalKb() / 2, 80 * 1024),
                 qPrintable(QStringLiteral("%1 kB -> %2 kB").arg(middle.totalKb()).arg(f.lastOneTabKb())));

        // The session page: one row per completed navigation at least.
        QVERIFY(w->runCommand(QStringLiteral("mnu_Session")));
        const QString page = QDir(Paths::local(w->ProfileFolder())).filePath(QStringLiteral("historique.htm"));
        QFile sessionPage(page);
        QVERIFY(sessionPage.open(QIODevice::ReadOnly));
        const QByteArray text = sessionPage.readAll();
        QVERIFY2(text.count("<tr bgcolor=") >= count, QByteArray::number(text.count("<tr bgcolor=")).constData());
        for (const QString &address : f.addresses)
            QVERIFY2(text.contains("<a href=" + address.toLatin1() + ">"), qPrintable(address));

        run.app.reset();
        const QByteArray history = run.fixture.readFile(QStringLiteral("Profils/invit\u00e9/historique.txt"));
        const QList<QByteArray> lines = history.split('\n');
        for (const QString &address : f.addresses)
            QVERIFY2(history.count(address.toLatin1() + "\r\n") == 1, qPrintable(address));
        QVERIFY(!lines.isEmpty());
    }
};

QORV_TEST_MAIN(TstLongUse)
#include "tst_longuse.moc"
