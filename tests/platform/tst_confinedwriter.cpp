#include "platform/ConfinedWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

    // One case of the table, by write() or, with `newOnly`, by create().
    static void check(bool newOnly)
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
        const bool old = setup == QLatin1String("old file");
        if (old) {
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

        const QString asked = base.path() + QLatin1Char('/') + folder;
        QCOMPARE(ConfinedWriter::allows(asked, name), written);
        if (newOnly) {
            written = written && !old;
            QCOMPARE(ConfinedWriter::create(asked, name, "page"), written);
        } else {
            QCOMPARE(ConfinedWriter::write(asked, name, "page"), written);
        }

        QCOMPARE(readAll(victim), QByteArray("outside"));
        QCOMPARE(QDir(dir.filePath(QStringLiteral("outside"))).entryList(QDir::Files), outsideBefore);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("outside/new"))));
        if (written) {
            QCOMPARE(readAll(target), QByteArray("page"));
            QCOMPARE(QDir(dir.filePath(QStringLiteral("inside"))).entryList(QDir::Files | QDir::Hidden), QStringList{"Accueil"});
        } else if (old) {
            QCOMPARE(readAll(target), QByteArray("old"));
        } else if (setup.isEmpty()) {
            QVERIFY(QDir(dir.filePath(QStringLiteral("inside"))).isEmpty());
        }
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
    void write() { check(false); }

    // A new file only: the same cases, and an old file is kept as it is.
    void create_data() { write_data(); }
    void create() { check(true); }

    // The check runs again right before the file replaces the target: a link
    // planted while the file was being written is refused.
    void replacedWhileWriting_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::newRow("nothing") << QString();
        QTest::newRow("the target becomes a link") << QStringLiteral("target");
        QTest::newRow("the folder becomes a link") << QStringLiteral("folder");
    }
    void replacedWhileWriting()
    {
        QFETCH(QString, planted);
        QTemporaryDir base;
        QDir dir(base.path());
        QVERIFY(dir.mkpath(QStringLiteral("inside")) && dir.mkpath(QStringLiteral("outside")));
        const QString inside = dir.filePath(QStringLiteral("inside"));
        const QString victim = dir.filePath(QStringLiteral("outside/Accueil"));
        {
            QFile f(victim);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("outside");
        }
        const bool ok = ConfinedWriter::write(inside, QStringLiteral("Accueil"), [&](QIODevice &file) {
            if (planted == QLatin1String("target"))
                QFile::link(victim, inside + QStringLiteral("/Accueil"));
            if (planted == QLatin1String("folder")) {
                QDir(inside).rename(inside, dir.filePath(QStringLiteral("moved")));
                QFile::link(dir.filePath(QStringLiteral("outside")), inside);
            }
            return file.write("page") == 4;
        });
        QCOMPARE(ok, planted.isEmpty());
        QCOMPARE(readAll(victim), QByteArray("outside"));
        QCOMPARE(QDir(dir.filePath(QStringLiteral("outside"))).entryList(QDir::Files), QStringList{"Accueil"});
        if (planted.isEmpty())
            QCOMPARE(readAll(inside + QStringLiteral("/Accueil")), QByteArray("page"));
    }

    void producerGivesUp()
    {
        QTemporaryDir base;
        QVERIFY(ConfinedWriter::write(base.path(), QStringLiteral("f"), QByteArray("old")));
        QVERIFY(!ConfinedWriter::write(base.path(), QStringLiteral("f"), [](QIODevice &file) {
            file.write("half");
            return false;
        }));
        QCOMPARE(readAll(base.filePath(QStringLiteral("f"))), QByteArray("old"));
        QCOMPARE(QDir(base.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"f"});
    }
};

QTEST_GUILESS_MAIN(TstConfinedWriter)
#include "tst_confinedwriter.moc"
