// The page cache fetches the page anew: a large reply is written whole, a reply
// longer than 16 MiB (announced so, or a body that never ends) is given up
// without holding it, and the copy written before stays as it was.
#include "LoopbackServer.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"
#include "platform/Paths.h"

#include <QAction>
#include <QDir>
#include <QSignalSpy>

namespace {

constexpr qint64 kLimit = 16 * 1024 * 1024;        // the most the cache fetches for one page
constexpr qint64 kFarTooMuch = 64 * 1024 * 1024;   // what a downloader that does not give up soon has taken
const QByteArray kPage = "<html><head><title>Accueil</title></head><body>page</body></html>";
const QByteArray kOldCopy = "<html><head><title>Accueil</title></head><body>copie d'hier</body></html>";

QByteArray pageOf(qint64 size)
{
    QByteArray body = "<html><head><title>Accueil</title></head><body>";
    const QByteArray end = "</body></html>";
    body += QByteArray(size - body.size() - end.size(), 'x') + end;
    return body;
}

} // namespace

class TstCacheDownload : public QObject {
    Q_OBJECT
private slots:
    void reply_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("body");    // what the cache's fetch is answered
        QTest::addColumn<bool>("written");
        QTest::newRow("a page of 3 MiB") << "sized" << pageOf(3 * 1024 * 1024) << true;
        QTest::newRow("a page of just 16 MiB") << "sized" << pageOf(kLimit) << true;
        QTest::newRow("a length announced above 16 MiB") << "sized" << pageOf(kLimit + 1) << false;
        QTest::newRow("a body that never ends") << "endless" << QByteArray(64 * 1024, 'x') << false;
    }
    void reply()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, body);
        QFETCH(bool, written);
        RunningApp t;
        t.configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        QVERIFY(t.fixture.writeFile(QStringLiteral("Profils/invit\u00e9/Cache/Accueil"), kOldCopy));
        LoopbackServer server;
        server.serve(QStringLiteral("/page"), kPage);
        QVERIFY(t.start());
        QVERIFY(t.waitForFirstPage());
        frmBrowser *w = t.window();
        const QString cache = Paths::local(w->cacheFolder());
        w->mnuCache1()->trigger();
        QVERIFY(w->mnuCache1()->isChecked());

        // The page is shown; its fetch for the cache gets the reply of the row.
        connect(w, &frmBrowser::documentCompleted, &server, [&] {
            if (kind == QLatin1String("endless"))
                server.serveEndless(QStringLiteral("/page"), body);
            else
                server.serve(QStringLiteral("/page"), body);
        });
        QSignalSpy cached(w, &frmBrowser::cacheWritten);
        QVERIFY(t.load(0, server.url(QStringLiteral("/page")).toString()));
        QTRY_VERIFY_WITH_TIMEOUT(!cached.isEmpty() || server.endlessBytesSent() > kFarTooMuch, 60000);
        QCOMPARE(cached.size(), 1);
        QCOMPARE(cached[0][0].toString(), QDir(cache).filePath(QStringLiteral("Accueil")));
        QCOMPARE(cached[0][1].toBool(), written);

        QFile f(QDir(cache).filePath(QStringLiteral("Accueil")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == (written ? body : kOldCopy));
        QCOMPARE(QDir(cache).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("Accueil")});
        if (kind == QLatin1String("endless")) {
            // The downloader hung up soon after the limit.
            QTRY_COMPARE_WITH_TIMEOUT(server.endlessClientsGone(), 1, 30000);
            QVERIFY2(server.endlessBytesSent() < kFarTooMuch, qPrintable(QString::number(server.endlessBytesSent())));
        }
    }
};

QORV_TEST_MAIN(TstCacheDownload)
#include "tst_cachedownload.moc"
