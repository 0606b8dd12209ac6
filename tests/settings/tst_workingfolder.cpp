// Tests that relative folders in the settings mean the application folder, not the working folder.
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"
#include "platform/WebBrowser.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

// Settings that name folders relative to nothing ("Eleves\", "Html\") mean the
// application folder, whatever folder the program was started from. The
// working folder holds decoys of the same names that must never be used.
class TestWorkingFolder : public QObject {
    Q_OBJECT

    static bool write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

private slots:
    void startedFromAnotherFolder()
    {
        RunningApp t;
        const QString app = t.fixture.appDir();
        t.configure(QStringLiteral("Dossier utilisateurs"), QStringLiteral("Eleves\\"), QStringLiteral("Profils"));
        t.configure(QStringLiteral("page d'accueil"), QStringLiteral("oui"));
        t.configure(QStringLiteral("chemin de la page d'accueil"), QStringLiteral("Accueil\\"));
        QVERIFY(write(app + QStringLiteral("/Eleves/utilisateurs.txt"), "invit\xE9\r\ndupont\r\n"));
        QVERIFY(QDir().mkpath(app + QStringLiteral("/Eleves/dupont/Cache")));
        QVERIFY(write(app + QStringLiteral("/Accueil/Qorv.htm"),
                      "<html><head><title>Accueil de l'\xE9tablissement</title></head><body>ici</body></html>"));

        QTemporaryDir elsewhere;
        QVERIFY(write(elsewhere.filePath(QStringLiteral("Eleves/utilisateurs.txt")), "intrus\r\n"));
        QVERIFY(write(elsewhere.filePath(QStringLiteral("Accueil/Qorv.htm")),
                      "<html><head><title>Leurre</title></head><body>non</body></html>"));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));

        const bool started = t.start(QStringLiteral("dupont")) && t.waitForFirstPage();
        QDir::setCurrent(before);
        QVERIFY(started);
        frmBrowser *w = t.window();

        // The chooser listed the users of the application folder's file.
        QStringList listed;
        for (const DialogCall &call : t.calls)
            if (call.kind == QLatin1String("Splash"))
                listed = call.text.split(QLatin1Char('\n'));
        QCOMPARE(listed, QStringList({QStringLiteral("dupont"), QStringLiteral("invit\u00e9")}));
        QCOMPARE(w->ProfilesRoot(), app + QStringLiteral("\\Eleves\\"));
        QCOMPARE(w->ProfileFolder(), app + QStringLiteral("\\Eleves\\dupont"));
        QCOMPARE(t.browser(0)->LocationURL(),
                 QUrl::fromLocalFile(app + QStringLiteral("/Accueil/Qorv.htm")).toString(QUrl::FullyEncoded));
        QCOMPARE(t.browser(0)->LocationName(), QStringLiteral("Accueil de l'\u00e9tablissement"));
    }
};

QORV_TEST_MAIN(TestWorkingFolder)
#include "tst_workingfolder.moc"
