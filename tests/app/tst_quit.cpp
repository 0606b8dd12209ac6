// How the process ends: the whole program runs in a child process on a copy of
// the application folder, visits two pages, and is ended by "Quitter" (answered
// Yes) or by its close box.
#include "AppFolder.h"
#include "LoopbackServer.h"
#include "TestMain.h"

#include <QProcess>
#include <QSignalSpy>

class TstQuit : public QObject {
    Q_OBJECT

private slots:
    void ends_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("Quitter") << "Quitter"
                                 << QStringList{"MsgBox|Quitter Qorv|Etes-vous sûr de vouloir quitter ?"};
        QTest::newRow("close box")
            << "close box"
            << QStringList{"MsgBox|Qorv|Pour quitter correctement le logiciel, vous devez cliquer sur le menu "
                           "'Fichier/Quitter'. Sinon l'application risque de rester en mémoire dans l'ordinateur."};
    }
    void ends()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, boxes);
        AppFolder fixture;
        QVERIFY(fixture.isValid());
        const QString history = QStringLiteral("Profils/invit\u00e9/historique.txt");
        QVERIFY(fixture.writeFile(history, "http://a/\r\n"));
        LoopbackServer server;
        server.serve(QStringLiteral("/1"), "<html><head><title>Un</title></head><body>1</body></html>");
        server.serve(QStringLiteral("/2"), "<html><head><title>Deux</title></head><body>2</body></html>");
        const QString one = server.url(QStringLiteral("/1")).toString();
        const QString two = server.url(QStringLiteral("/2")).toString();

        QProcess child;
        QSignalSpy finished(&child, &QProcess::finished);
        child.start(QStringLiteral(QORV_QUIT_CHILD), {fixture.appDir(), mode, one, two});
        QVERIFY(child.waitForStarted());
        QVERIFY(finished.wait(120000));   // the loop runs: the server answers meanwhile

        const QStringList out = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QStringList shown;
        for (const QString &line : out)
            if (line.startsWith(QLatin1String("MsgBox|")))
                shown << line;
        QCOMPARE(shown, boxes);
        QCOMPARE(out.constLast(), QStringLiteral("ended"));
        QCOMPARE(server.requests(QStringLiteral("/1")), 1);
        QCOMPARE(server.requests(QStringLiteral("/2")), 1);

        const QByteArray saved = fixture.readFile(history);
        QVERIFY2(saved.startsWith("http://a/\r\n"), saved.constData());
        QVERIFY2(saved.endsWith(one.toLatin1() + "\r\n" + two.toLatin1() + "\r\n"), saved.constData());
    }
};

QORV_TEST_MAIN(TstQuit)
#include "tst_quit.moc"
