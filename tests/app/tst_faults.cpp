// Faults on every kind of write the program makes: a full disk, a read-only
// folder, a folder where the file should be, a symbolic link in place of the
// file or of its folder. Each write reports its failure, and whatever stood
// there before (the old file, the folder and what it holds, the file a link
// leads to) is still there byte for byte. Writers of names from outside text
// never write through a symbolic link.
#include "Faults.h"
#include "FolderSnapshot.h"
#include "LoopbackServer.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"
#include "collections/FavoritesBookmarks.h"
#include "collections/FavoritesWriter.h"
#include "guide/HistoryStore.h"
#include "platform/Download.h"
#include "platform/ProfileStrings.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

enum class Fault { FullDisk, ReadOnlyFolder, FileIsFolder, LinkToFile, LinkToFolder };
enum class Writer { TextFile, HistoryList, IniKey, Shortcut, BookmarkExport, CacheDownload };

const QByteArray kOld = "ancien contenu\r\n\xe9t\xe9\r\n";
const QByteArray kOutside = "fichier hors du dossier\r\n";

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Writer)

class TstFaults : public QObject {
    Q_OBJECT

    LoopbackServer m_server;

    // Runs `writer` on `folder`/`name` with a content larger than the full disk
    // leaves; true when the writer says it wrote.
    bool write(Writer writer, const QString &root, const QString &folder, const QString &name)
    {
        const QString target = folder + QLatin1Char('/') + name;
        const QString big(40000, QLatin1Char('n'));
        switch (writer) {
        case Writer::TextFile:
            return TextFile::writeText(target, big, true);
        case Writer::HistoryList: {
            QStringList lines;
            for (int i = 0; i < 2000; ++i)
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
            for (int i = 0; i < 400; ++i)
                FavoritesWriter::writeShortcut(favorites.path(), favorites.path(), QStringLiteral("favori %1").arg(i),
                                               QStringLiteral("http://127.0.0.1/%1").arg(i));
            return FavoritesBookmarks::exportFile(favorites.path(), target);
        }
        case Writer::CacheDownload: {
            Download download;
            QSignalSpy finished(&download, &Download::finished);
            if (!download.start(m_server.url(QStringLiteral("/grande")), folder, name))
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

    void pageCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");   // the window whose button writes the page, or ""
        QTest::addColumn<bool>("inProfile");
        QTest::addColumn<QString>("page");
        QTest::newRow("history page") << "mnuHistoryHtml" << "" << false << "historique.htm";
        QTest::newRow("session page") << "mnu_Session" << "" << true << "historique.htm";
        QTest::newRow("notes page") << "mnu_Enotes" << "frmEnotes" << false << "notes.htm";
        QTest::newRow("site list page") << "mnuBase1" << "frmFavs" << false << "Liste.htm";
    }

    void pageCommand()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(bool, inProfile);
        QFETCH(QString, page);
        RunningApp run;
        run.configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        const QString folder = inProfile ? run.fixture.path(QStringLiteral("Profils/invit\u00e9")) : run.fixture.appDir();
        const QString file = QDir(folder).filePath(page);
        QVERIFY(writeFile(file, kOld));
        QVERIFY(run.start());
        frmBrowser *w = run.window();
        QVERIFY(run.waitForFirstPage());
        QPushButton *write = nullptr;
        if (!window.isEmpty()) {
            QVERIFY(w->runCommand(command));
            QWidget *form = w->windows().loaded(window);
            QVERIFY(form);
            write = form->findChild<QPushButton *>(QStringLiteral("Command3"));
            QVERIFY(write);
        }
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        const int tabs = w->TabCount();
        {
            Unwritable readOnly(folder);
            if (!readOnly.active())
                QSKIP("the folder cannot be made read-only here");
            if (write)
                QTest::mouseClick(write, Qt::LeftButton);
            else
                QVERIFY(w->runCommand(command));
        }
        // The folder's own files are as they were (the database below it may have
        // stored the composed record, as the command does).
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), names);
        QFile old(file);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), kOld);
        // No tab shows the older page as the new one.
        const QString address = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
        for (int tab = 1; tab <= w->TabCount(); ++tab)
            QVERIFY(w->browser(w->tabTag(tab))->LocationURL() != address);
        QCOMPARE(int(w->TabCount()), tabs);
    }

    void write_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("confined");   // a name from outside: never through a link
        QTest::addColumn<Fault>("fault");
        const struct {
            const char *label;
            Writer writer;
            const char *name;
            bool confined;
        } writers[] = {
            {"page", Writer::TextFile, "historique.htm", false},
            {"history", Writer::HistoryList, "historique.txt", false},
            {"ini", Writer::IniKey, "QORV.ini", false},
            {"favorite", Writer::Shortcut, "Accueil.url", true},
            {"export", Writer::BookmarkExport, "signets.htm", false},
            {"cache", Writer::CacheDownload, "Accueil", true},
        };
        const struct {
            const char *label;
            Fault fault;
        } faults[] = {
            {"full disk", Fault::FullDisk},       {"read-only folder", Fault::ReadOnlyFolder},
            {"folder in place", Fault::FileIsFolder}, {"link to a file", Fault::LinkToFile},
            {"link to a folder", Fault::LinkToFolder},
        };
        for (const auto &w : writers)
            for (const auto &f : faults)
                QTest::addRow("%s, %s", w.label, f.label)
                    << w.writer << QString::fromLatin1(w.name) << w.confined << f.fault;
    }

    void write()
    {
        QFETCH(Writer, writer);
        QFETCH(QString, name);
        QFETCH(bool, confined);
        QFETCH(Fault, fault);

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
            QVERIFY(disk->fill(8192));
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
        const bool wrote = write(writer, root, folder, name);
        QMap<QString, QByteArray> after = snapshot(top.path());
        after.remove(QStringLiteral("racine/dossier/remplissage"));
        QMap<QString, QByteArray> expected = before;
        expected.remove(QStringLiteral("racine/dossier/remplissage"));

        const bool throughLink = fault == Fault::LinkToFile || fault == Fault::LinkToFolder;
        if (throughLink && !confined) {
            // A file the program owns may be a link the administrator made: it is
            // written where the link leads, whole, and the link stays.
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
