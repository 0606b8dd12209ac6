#include "platform/ConfinedWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Each case builds a small tree under a fresh folder:
//   inside/            the folder the writer is confined to
//   outside/victim     a file the writer must never change
// then asks for one write into inside/ (or a stand-in for it).
class TstConfinedWriter : public QObject {
    Q_OBJECT

    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void write_data()
    {
        QTest::addColumn<QString>("setup");     // what stands in inside/ before the write
        QTest::addColumn<QString>("folder");    // the folder asked for, relative to the base
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("written");
        QTest::newRow("a plain name") << "" << "inside" << "Accueil" << true;
        QTest::newRow("program form of the folder") << "" << "inside\\" << "Accueil" << true;
        QTest::newRow("replaces an old file") << "old file" << "inside" << "Accueil" << true;
        QTest::newRow("target is a link to a file outside") << "link to victim" << "inside" << "Accueil" << false;
        QTest::newRow("target is a dangling link") << "dangling link" << "inside" << "Accueil" << false;
        QTest::newRow("folder is a link to outside") << "" << "linked" << "victim" << false;
        QTest::newRow("target is a folder") << "folder named Accueil" << "inside" << "Accueil" << false;
        QTest::newRow("climbs out") << "" << "inside" << "../outside/victim" << false;
        QTest::newRow("a separator") << "" << "inside" << "a/b" << false;
        QTest::newRow("a backslash") << "" << "inside" << "a\\b" << false;
        QTest::newRow("parent") << "" << "inside" << ".." << false;
        QTest::newRow("dot") << "" << "inside" << "." << false;
        QTest::newRow("empty") << "" << "inside" << "" << false;
        QTest::newRow("a control character") << "" << "inside" << "a\nb" << false;
        QTest::newRow("folder missing") << "" << "absent" << "Accueil" << false;
    }
    void write()
    {
        QFETCH(QString, setup);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(bool, written);
        QTemporaryDir base;
        QVERIFY(base.isValid());
        QDir dir(base.path());
        QVERIFY(dir.mkpath(QStringLiteral("inside")));
        QVERIFY(dir.mkpath(QStringLiteral("outside")));
        const QString victim = dir.filePath(QStringLiteral("outside/victim"));
        const QString target = dir.filePath(QStringLiteral("inside/Accueil"));
        {
            QFile f(victim);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("outside");
        }
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("outside")), dir.filePath(QStringLiteral("linked"))));
        if (setup == QLatin1String("old file")) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        } else if (setup == QLatin1String("link to victim")) {
            QVERIFY(QFile::link(victim, target));
        } else if (setup == QLatin1String("dangling link")) {
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("outside/new")), target));
        } else if (setup == QLatin1String("folder named Accueil")) {
            QVERIFY(dir.mkpath(QStringLiteral("inside/Accueil")));
        }
        const QStringList outsideBefore = QDir(dir.filePath(QStringLiteral("outside"))).entryList(QDir::Files);

        QCOMPARE(ConfinedWriter::allows(base.path() + QLatin1Char('/') + folder, name), written);
        QCOMPARE(ConfinedWriter::write(base.path() + QLatin1Char('/') + folder, name, "page"), written);

        QCOMPARE(readAll(victim), QByteArray("outside"));
        QCOMPARE(QDir(dir.filePath(QStringLiteral("outside"))).entryList(QDir::Files), outsideBefore);
        if (written) {
            QCOMPARE(readAll(target), QByteArray("page"));
            QCOMPARE(QDir(dir.filePath(QStringLiteral("inside"))).entryList(QDir::Files), QStringList{"Accueil"});
        } else if (setup.isEmpty()) {
            QVERIFY(QDir(dir.filePath(QStringLiteral("inside"))).isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TstConfinedWriter)
#include "tst_confinedwriter.moc"
