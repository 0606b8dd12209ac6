// Tests that the page cache never writes outside the profile through a symbolic link.
#include "LoopbackServer.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

QMap<QString, QByteArray> contentsUnder(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        files.insert(f.fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
    }
    return files;
}

} // namespace

// The page cache writes under the active tab's caption into the profile's
// Cache folder: a symbolic link in place of the file or of the folder leads
// nowhere outside the profile.
class TestCacheConfinement : public QObject {
    Q_OBJECT
private slots:
    void links_data()
    {
        QTest::addColumn<QString>("planted");   // what stands in the profile before the page loads
        QTest::addColumn<bool>("written");
        QTest::newRow("nothing planted") << QString() << true;
        QTest::newRow("Cache/Accueil links to a file outside") << QStringLiteral("file link") << false;
        QTest::newRow("Cache/Accueil links to a missing file outside") << QStringLiteral("dangling link") << false;
        QTest::newRow("Cache itself links to a folder outside") << QStringLiteral("folder link") << false;
    }
    void links()
    {
        QFETCH(QString, planted);
        QFETCH(bool, written);
        RunningApp t;
        t.configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        LoopbackServer server;
        const QByteArray body = "<html><head><title>Accueil</title></head><body>page</body></html>";
        server.serve(QStringLiteral("/page"), body);

        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        const QString victim = outside.filePath(QStringLiteral("victim.txt"));
        {
            QFile f(victim);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("outside the profile");
        }
        const QString cache = t.fixture.path(QStringLiteral("Profils/invit\u00e9/Cache"));
        if (planted == QLatin1String("file link")) {
            QVERIFY(QFile::link(victim, cache + QStringLiteral("/Accueil")));
        } else if (planted == QLatin1String("dangling link")) {
            QVERIFY(QFile::link(outside.filePath(QStringLiteral("new.txt")), cache + QStringLiteral("/Accueil")));
        } else if (planted == QLatin1String("folder link")) {
            QVERIFY(QDir(cache).removeRecursively());
            QVERIFY(QFile::link(outside.path(), cache));
        }
        const auto outsideBefore = contentsUnder(outside.path());
        const auto appBefore = contentsUnder(t.fixture.appDir());

        QVERIFY(t.start());
        QVERIFY(t.waitForFirstPage());
        frmBrowser *w = t.window();
        w->mnuCache1()->trigger();
        QVERIFY(w->mnuCache1()->isChecked());
        QSignalSpy cached(w, &frmBrowser::cacheWritten);
        QVERIFY(t.load(0, server.url(QStringLiteral("/page")).toString()));
        QCOMPARE(w->tabCaption(1), QStringLiteral("Accueil"));
        QTRY_COMPARE_WITH_TIMEOUT(cached.count(), 1, 30000);
        QCOMPARE(cached.first().at(1).toBool(), written);

        QCOMPARE(contentsUnder(outside.path()), outsideBefore);
        QFile page(cache + QStringLiteral("/Accueil"));
        if (written) {
            QVERIFY(page.open(QIODevice::ReadOnly));
            QCOMPARE(page.readAll(), body);
        } else {
            // Nothing under any Cache folder of the application folder changed
            // (the program writes other files at every start).
            auto cacheOnly = [](QMap<QString, QByteArray> files) {
                for (auto it = files.begin(); it != files.end();)
                    it = it.key().contains(QLatin1String("/Cache/")) ? std::next(it) : files.erase(it);
                return files;
            };
            QCOMPARE(cacheOnly(contentsUnder(t.fixture.appDir())), cacheOnly(appBefore));
            QCOMPARE(QFileInfo(cache + (planted == QLatin1String("folder link") ? QString() : QStringLiteral("/Accueil"))).isSymLink(), true);
        }
    }
};

QORV_TEST_MAIN(TestCacheConfinement)
#include "tst_cacheconfinement.moc"
