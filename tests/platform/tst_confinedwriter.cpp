// Tests of confined writes: kept inside their folder, files replaced meanwhile, disks that fill up.
#include "platform/ConfinedWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// For its lifetime, a write past `bytes` into any file of this process fails
// (EFBIG), as on a disk that fills up while a file is written: the process's
// file size limit, with the signal that would end the process ignored. A
// file the writers keep in their buffer fails only when it is flushed.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        m_active = ::getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        limit = m_saved;
        limit.rlim_cur = bytes;
        m_active = m_active && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_active)
            ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool active() const { return m_active; }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = SIG_DFL;
    bool m_active = false;
};

} // namespace

// Each case builds a small tree under a fresh folder:
//   inside/            the folder the writer is confined to
//   outside/victim     a file the writer must never change
// then asks for one write into inside/ (or a stand-in for it).
class TstConfinedWriter : public QObject {
    Q_OBJECT

    static QByteArray readAll(const QString &path)
    {
        // A file that can't be opened reads as empty, like an empty one, so the comparisons below
        // use non-empty contents and also prove that the file exists.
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
        // The file bears the name asked for below, so once the folder is a link to outside, the
        // same path leads to this file.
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
                // The real folder has to give up its name before a link can take it.
                QDir(inside).rename(inside, dir.filePath(QStringLiteral("moved")));
                QFile::link(dir.filePath(QStringLiteral("outside")), inside);
            }
            // The callback reports success on a full write of four bytes, so a planted link has to
            // be refused by the writer itself.
            return file.write("page") == 4;
        });
        QCOMPARE(ok, planted.isEmpty());
        QCOMPARE(readAll(victim), QByteArray("outside"));
        QCOMPARE(QDir(dir.filePath(QStringLiteral("outside"))).entryList(QDir::Files), QStringList{"Accueil"});
        if (planted.isEmpty())
            QCOMPARE(readAll(inside + QStringLiteral("/Accueil")), QByteArray("page"));
    }

    // The disk fills up while the file is written. A file smaller than the
    // write buffer reaches the disk only at the last flush, right before the
    // commit: the write fails there, the old file stays whole and no temporary
    // file is left. Within the room left, the same write works.
    void diskFullAtTheLastFlush_data()
    {
        QTest::addColumn<QString>("how");   // write() of bytes, write() piece by piece, create()
        QTest::addColumn<int>("size");      // the bytes written
        QTest::addColumn<bool>("written");
        QTest::newRow("bytes, held in the buffer") << "bytes" << 4000 << false;
        QTest::newRow("pieces, held in the buffer") << "pieces" << 4000 << false;
        QTest::newRow("bytes, more than the buffer") << "bytes" << 40000 << false;
        QTest::newRow("a new file, held in the buffer") << "create" << 4000 << false;
        QTest::newRow("bytes, within the room left") << "bytes" << 900 << true;
        QTest::newRow("a new file, within the room left") << "create" << 900 << true;
    }
    void diskFullAtTheLastFlush()
    {
        QFETCH(QString, how);
        QFETCH(int, size);
        QFETCH(bool, written);
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QString target = base.filePath(QStringLiteral("Accueil"));
        const bool create = how == QLatin1String("create");
        if (!create)
            QVERIFY(ConfinedWriter::write(base.path(), QStringLiteral("Accueil"), QByteArray("old")));
        const QByteArray page(size, 'p');
        bool ok = false;
        {
            FileSizeLimit room(1000);
            QVERIFY(room.active());
            if (create)
                ok = ConfinedWriter::create(base.path(), QStringLiteral("Accueil"), page);
            else if (how == QLatin1String("pieces"))
                ok = ConfinedWriter::write(base.path(), QStringLiteral("Accueil"), [&page](QIODevice &file) {
                    for (qsizetype at = 0; at < page.size(); at += 100)
                        if (file.write(page.mid(at, 100)) != 100)
                            return false;
                    return true;
                });
            else
                ok = ConfinedWriter::write(base.path(), QStringLiteral("Accueil"), page);
        }
        QCOMPARE(ok, written);
        if (written)
            QCOMPARE(readAll(target), page);
        else if (create)
            QVERIFY(!QFileInfo::exists(target));
        else
            QCOMPARE(readAll(target), QByteArray("old"));
        QCOMPARE(QDir(base.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 written || !create ? QStringList{"Accueil"} : QStringList());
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
        // Hidden files are listed too, so a leftover working file with a dotted name would fail
        // the comparison.
        QCOMPARE(QDir(base.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"f"});
    }
};

QTEST_GUILESS_MAIN(TstConfinedWriter)
#include "tst_confinedwriter.moc"
