// Faults on every kind of write the program makes: a full disk, a read-only
// folder, a folder where the file should be, a symbolic link in place of the
// file or of its folder. Each write reports its failure, and whatever stood
// there before (the old file, the folder and what it holds, the file a link
// leads to) is still there byte for byte. Writers of names from outside text
// never write through a symbolic link; the program's own files are never
// written through a link in place of the file; a file the user chose is
// written where its link leads.
#include "TestFiles.h"
#include "Faults.h"
#include "LoopbackServer.h"
#include "TestMain.h"

#include "collections/FavoritesBookmarks.h"
#include "collections/FavoritesWriter.h"
#include "guide/HistoryStore.h"
#include "platform/Download.h"
#include "platform/ProfileStrings.h"
#include "platform/TextFile.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

enum class Fault { FullDisk, ReadOnlyFolder, FileIsFolder, LinkToFile, LinkToFolder };
enum class Writer { TextFile, HistoryList, IniKey, Shortcut, BookmarkExport, CacheDownload };
// Which symbolic links a writer follows: none (names from outside text), a link
// in place of its folder (the program's own files), both (a file the user chose).
enum class Follows { None, FolderLink, Both };

// The lone \xe9 bytes are not valid UTF-8 and the lines end in CRLF, so re-encoding the old file
// or converting its line ends would show in the byte comparison.
const QByteArray kOld = "ancien contenu\r\n\xe9t\xe9\r\n";
const QByteArray kOutside = "fichier hors du dossier\r\n";

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(Follows)

class TstFaults : public QObject {
    Q_OBJECT

    LoopbackServer m_server;

    // Runs `writer` on `folder`/`name`; true when the writer says it wrote. A
    // small content fits the file's write buffer (the failure shows only when the
    // buffer is written out), a large one does not.
    bool write(Writer writer, const QString &root, const QString &folder, const QString &name, bool small)
    {
        const QString target = folder + QLatin1Char('/') + name;
        const int count = small ? 20 : 2000;
        const QString big(small ? 1000 : 40000, QLatin1Char('n'));
        switch (writer) {
        case Writer::TextFile:
            return TextFile::writeText(target, big, true);
        case Writer::HistoryList: {
            QStringList lines;
            for (int i = 0; i < count; ++i)
                lines << QStringLiteral("http://127.0.0.1/page%1").arg(i);
            return HistoryStore::SaveListBox(target, lines);
        }
        case Writer::IniKey:
            return WriteIniKey(QStringLiteral("Navigation"), QStringLiteral("page"), big, target);
        case Writer::Shortcut:
            return FavoritesWriter::writeShortcut(root, folder, name.chopped(4),
                                                  QStringLiteral("http://127.0.0.1/") + big);
        case Writer::BookmarkExport: {
            QTemporaryDir favorites;
            for (int i = 0; i < count / 5; ++i)
                FavoritesWriter::writeShortcut(favorites.path(), favorites.path(), QStringLiteral("favori %1").arg(i),
                                               QStringLiteral("http://127.0.0.1/%1").arg(i));
            return FavoritesBookmarks::exportFile(favorites.path(), target);
        }
        case Writer::CacheDownload: {
            Download download;
            QSignalSpy finished(&download, &Download::finished);
            if (!download.start(m_server.url(small ? QStringLiteral("/petite") : QStringLiteral("/grande")), folder, name))
                return false;
            if (!finished.wait(30000))
                return false;
            return finished.at(0).at(1).toBool();
        }
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.isListening());
        m_server.serve(QStringLiteral("/grande"), QByteArray(40000, 'n'));
        m_server.serve(QStringLiteral("/petite"), QByteArray(1000, 'n'));
    }

    // A bookmark imported on a full disk: counted as refused, and no part of
    // its file is left beside the favorites already there.
    void importOnFullDisk()
    {
        QTemporaryDir top;
        const QString root = top.filePath(QStringLiteral("racine"));
        FullDisk disk(root, 64);
        if (!disk.active())
            QSKIP("no tmpfs can be mounted here");
        QVERIFY(writeFile(root + QStringLiteral("/Accueil.url"), kOld));
        const QString source = top.filePath(QStringLiteral("signets.htm"));
        QVERIFY(writeFile(source, "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><A HREF=\"http://127.0.0.1/"
                                      + QByteArray(40000, 'n') + "\">Accueil</A>\n</DL>\n"));
        QVERIFY(disk.fill(8192));
        const QMap<QString, QByteArray> before = snapshot(top.path());
        const auto done = FavoritesBookmarks::importFile(source, root);
        QVERIFY(done);
        QCOMPARE(done->shortcuts, 0);
        QCOMPARE(done->refused, 1);
        QCOMPARE(snapshot(top.path()), before);
    }

    void write_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Follows>("follows");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("small");
        const struct {
            const char *label;
            Writer writer;
            const char *name;
            Follows follows;
        } writers[] = {
            {"page", Writer::TextFile, "historique.htm", Follows::FolderLink},
            {"history", Writer::HistoryList, "historique.txt", Follows::FolderLink},
            {"ini", Writer::IniKey, "QORV.ini", Follows::FolderLink},
            {"favorite", Writer::Shortcut, "Accueil.url", Follows::None},
            {"export", Writer::BookmarkExport, "signets.htm", Follows::Both},
            {"cache", Writer::CacheDownload, "Accueil", Follows::None},
        };
        const struct {
            const char *label;
            Fault fault;
            bool small;
        } faults[] = {
            {"full disk, small file", Fault::FullDisk, true}, {"full disk, large file", Fault::FullDisk, false},
            {"read-only folder", Fault::ReadOnlyFolder, false}, {"folder in place", Fault::FileIsFolder, false},
            {"link to a file", Fault::LinkToFile, false},      {"link to a folder", Fault::LinkToFolder, false},
        };
        for (const auto &w : writers)
            for (const auto &f : faults)
                QTest::addRow("%s, %s", w.label, f.label)
                    << w.writer << QString::fromLatin1(w.name) << w.follows << f.fault << f.small;
    }

    void write()
    {
        QFETCH(Writer, writer);
        QFETCH(QString, name);
        QFETCH(Follows, follows);
        QFETCH(Fault, fault);
        QFETCH(bool, small);

        QTemporaryDir top;
        const QString outside = top.filePath(QStringLiteral("dehors"));
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(writeFile(outside + QLatin1Char('/') + name, kOutside));
        const QString root = top.filePath(QStringLiteral("racine"));
        QVERIFY(QDir().mkpath(root));
        QString folder = root + QStringLiteral("/dossier");

        std::unique_ptr<FullDisk> disk;
        std::unique_ptr<Unwritable> readOnly;
        switch (fault) {
        case Fault::FullDisk:
            disk = std::make_unique<FullDisk>(folder, 64);
            if (!disk->active())
                QSKIP("no tmpfs can be mounted here");
            QVERIFY(writeFile(folder + QLatin1Char('/') + name, kOld));
            QVERIFY(disk->fill(0));
            break;
        case Fault::ReadOnlyFolder:
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(writeFile(folder + QLatin1Char('/') + name, kOld));
            readOnly = std::make_unique<Unwritable>(folder);
            if (!readOnly->active())
                QSKIP("the folder cannot be made read-only here");
            break;
        case Fault::FileIsFolder:
            QVERIFY(QDir().mkpath(folder + QLatin1Char('/') + name));
            QVERIFY(writeFile(folder + QLatin1Char('/') + name + QStringLiteral("/dedans.txt"), kOld));
            break;
        case Fault::LinkToFile:
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::link(outside + QLatin1Char('/') + name, folder + QLatin1Char('/') + name));
            break;
        case Fault::LinkToFolder:
            QVERIFY(QFile::link(outside, folder));
            break;
        }
        const QMap<QString, QByteArray> before = snapshot(top.path());
        const bool wrote = write(writer, root, folder, name, small);
        QMap<QString, QByteArray> after = snapshot(top.path());
        after.remove(QStringLiteral("racine/dossier/remplissage"));
        QMap<QString, QByteArray> expected = before;
        expected.remove(QStringLiteral("racine/dossier/remplissage"));

        const bool throughLink = (fault == Fault::LinkToFile && follows == Follows::Both)
            || (fault == Fault::LinkToFolder && follows != Follows::None);
        if (throughLink) {
            // Written where the link leads, whole, and the link stays.
            QVERIFY(wrote);
            QCOMPARE(QFileInfo(folder + QLatin1Char('/') + name).isSymLink(), fault == Fault::LinkToFile);
            QVERIFY(after.value(QStringLiteral("dehors/") + name) != kOutside);
            after.remove(QStringLiteral("dehors/") + name);
            expected.remove(QStringLiteral("dehors/") + name);
            after.remove(QStringLiteral("racine/dossier/") + name);
            expected.remove(QStringLiteral("racine/dossier/") + name);
            QCOMPARE(after.keys(), expected.keys());
            QCOMPARE(after, expected);
            return;
        }
        QVERIFY2(!wrote, "a failed write is reported as done");
        QCOMPARE(after.keys(), expected.keys());
        QCOMPARE(after, expected);
    }
};

QORV_TEST_MAIN(TstFaults)
#include "tst_faults.moc"
