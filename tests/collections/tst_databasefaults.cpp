// The profile's database under faults: missing, read-only, locked by another
// workstation, without the window's table, corrupted, on a full disk, in a
// read-only folder, a folder in its place, a symbolic link in its place
// (never followed). The notes window and the
// two site lists open on it, the user adds a record: the window says it could
// not be stored (never that it was), the database file is left byte for byte
// as it was, and no database or journal is created beside it.
#include "Faults.h"
#include "FullFolder.h"
#include "RunningApp.h"
#include "TestFiles.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"
#include "collections/RecordWindow.h"
#include "platform/DataControl.h"

#include <QDirIterator>
#include <QPushButton>
#include <QToolButton>

#include <sqlite3.h>

namespace {

enum class DbFault { Missing, ReadOnly, Locked, MissingTable, Corrupted, FullDisk, ReadOnlyFolder, FolderInPlace, Link };

// The entries of `dir` whose name begins with "donn" (the database and anything
// SQLite would put beside it), with what they hold. The journal, which the
// program empties at the end of each write rather than deleting it, counts only
// when it holds something.
QMap<QString, QByteArray> databaseFiles(const QString &dir)
{
    QMap<QString, QByteArray> out;
    const QMap<QString, QByteArray> all = snapshot(dir);
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        if (it.key().startsWith(QLatin1String("donn"))
            && !(it.key().endsWith(QLatin1String("-journal")) && it.value().isEmpty()))
            out.insert(it.key(), it.value());
    return out;
}

} // namespace

Q_DECLARE_METATYPE(DbFault)

class TstDatabaseFaults : public QObject {
    Q_OBJECT

private slots:
    void addRecord_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("addButton");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("notStored");
        QTest::addColumn<DbFault>("fault");
        const struct {
            const char *label, *item, *window, *button, *table, *notStored;
        } windows[] = {
            {"notes", "mnu_Enotes", "frmEnotes", "cmdOK(0)", "notes",
             "La note n'a pas pu \u00eatre enregistr\u00e9e dans la base de donn\u00e9es. Elle reste affich\u00e9e dans la fen\u00eatre."},
            {"personal sites", "mnuBase1", "frmFavs", "Command4", "perso",
             "Le site n'a pas pu \u00eatre enregistr\u00e9 dans la base de donn\u00e9es. Il reste affich\u00e9 dans la fen\u00eatre."},
            {"general sites", "mnuBase2", "frmFavs", "Command4", "sites",
             "Le site n'a pas pu \u00eatre enregistr\u00e9 dans la base de donn\u00e9es. Il reste affich\u00e9 dans la fen\u00eatre."},
        };
        const struct {
            const char *label;
            DbFault fault;
        } faults[] = {
            {"missing", DbFault::Missing},           {"read-only", DbFault::ReadOnly},
            {"locked", DbFault::Locked},             {"missing table", DbFault::MissingTable},
            {"corrupted", DbFault::Corrupted},       {"full disk", DbFault::FullDisk},
            {"read-only folder", DbFault::ReadOnlyFolder}, {"folder in place", DbFault::FolderInPlace},
            {"a link to another profile's database", DbFault::Link},
        };
        for (const auto &w : windows)
            for (const auto &f : faults)
                QTest::addRow("%s, %s", w.label, f.label)
                    << QString::fromLatin1(w.item) << QString::fromLatin1(w.window) << QString::fromLatin1(w.button)
                    << QString::fromLatin1(w.table) << QString::fromUtf8(w.notStored) << f.fault;
    }

    void addRecord()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, addButton);
        QFETCH(QString, table);
        QFETCH(QString, notStored);
        QFETCH(DbFault, fault);

        RunningApp run;
        run.configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        const QString profile = run.fixture.path(QStringLiteral("Profils/invit\u00e9"));
        const QString db = profile + QStringLiteral("/donn\u00e9es.mdb");
        QVERIFY(QFileInfo::exists(db));

        std::unique_ptr<Unwritable> readOnly;
        std::unique_ptr<FullFolder> disk;   // ends before the fixture, after the program
        sqlite3 *other = nullptr;   // another workstation's connection
        switch (fault) {
        case DbFault::Missing:
            QVERIFY(QFile::remove(db));
            break;
        case DbFault::ReadOnly:
            readOnly = std::make_unique<Unwritable>(db);
            if (!readOnly->active())
                QSKIP("the database cannot be made read-only here");
            break;
        case DbFault::Locked:
            QCOMPARE(sqlite3_open_v2(QFile::encodeName(db).constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
            break;
        case DbFault::MissingTable: {
            sqlite3 *handle = nullptr;
            QCOMPARE(sqlite3_open_v2(QFile::encodeName(db).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            const QByteArray drop = "DROP TABLE " + table.toLatin1();
            QCOMPARE(sqlite3_exec(handle, drop.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(handle);
            break;
        }
        case DbFault::Corrupted: {
            QByteArray bytes = run.fixture.readFile(QStringLiteral("Profils/invit\u00e9/donn\u00e9es.mdb"));
            QVERIFY(bytes.size() > 512);
            for (int i = 0; i < 512; ++i)
                bytes[i] = char(0xA5 ^ i);
            QVERIFY(run.fixture.writeFile(QStringLiteral("Profils/invit\u00e9/donn\u00e9es.mdb"), bytes));
            break;
        }
        case DbFault::FullDisk:
            disk = std::make_unique<FullFolder>(profile, 256);
            if (!disk->active())
                QSKIP("no tmpfs can be mounted here");
            QVERIFY(disk->fill(0));
            break;
        case DbFault::ReadOnlyFolder:
            readOnly = std::make_unique<Unwritable>(profile);
            if (!readOnly->active())
                QSKIP("the folder cannot be made read-only here");
            break;
        case DbFault::FolderInPlace:
            QVERIFY(QFile::remove(db));
            QVERIFY(run.fixture.writeFile(QStringLiteral("Profils/invit\u00e9/donn\u00e9es.mdb/dedans.txt"), "dedans"));
            break;
        case DbFault::Link: {
            // Another pupil's database, reached through a link put in place of this one.
            const QString elsewhere = run.fixture.path(QStringLiteral("Profils/dupont"));
            QVERIFY(QDir().mkpath(elsewhere));
            QVERIFY(QFile::rename(db, elsewhere + QStringLiteral("/donn\u00e9es.mdb")));
            QVERIFY(QFile::link(elsewhere + QStringLiteral("/donn\u00e9es.mdb"), db));
            break;
        }
        }
        const QMap<QString, QByteArray> before = databaseFiles(profile);

        QVERIFY(run.fixture.writeFile(QStringLiteral("page.htm"),
                                      "<html><head><title>Page T</title></head><body>Texte</body></html>"));
        QVERIFY(run.start());
        QVERIFY(run.load(0, run.fixture.path(QStringLiteral("page.htm"))));
        frmBrowser *w = run.window();
        QTRY_COMPARE(w->tabCaption(w->CurrentTab()), QStringLiteral("Page T"));
        QVERIFY(w->runCommand(item));
        QWidget *form = w->windows().loaded(window);
        QVERIFY(form);
        auto *add = form->findChild<QPushButton *>(addButton);
        QVERIFY(add);
        run.calls.clear();
        QTest::mouseClick(add, Qt::LeftButton);

        QStringList messages;
        for (const DialogCall &c : run.calls)
            if (c.kind == QLatin1String("MsgBox"))
                messages << c.text;
        QCOMPARE(messages, QStringList{notStored});

        run.app.reset();
        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        readOnly.reset();
        QCOMPARE(databaseFiles(profile), before);
    }

    // "Effacer" on a stored record, the grid unlocked by "Editer", once the
    // database can no longer be written: the window says that the record was
    // not deleted, it stays in the view and in the file, which is left byte for
    // byte; once the fault is gone the same button deletes it. "&Quitter", which
    // removes the window's own record (stored when the view moved off it), says
    // the same and closes the window, the file left as it was.
    void deleteRecord_data()
    {
        QTest::addColumn<bool>("quit");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("quitButton");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("notDeleted");
        QTest::addColumn<DbFault>("fault");
        const struct {
            const char *label, *item, *window, *quitButton, *row, *notDeleted;
        } windows[] = {
            {"notes", "mnu_Enotes", "frmEnotes", "cmdAnnuler(5)",
             "INSERT INTO notes VALUES ('Abeille','http://a.test/','01/01/2026 10:00:00','-','-','-')",
             "La note n'a pas pu \u00eatre supprim\u00e9e de la base de donn\u00e9es."},
            {"personal sites", "mnuBase1", "frmFavs", "cmdOK(0)", "INSERT INTO perso VALUES ('Abeille','http://a.test/','Arts','-')",
             "Le site n'a pas pu \u00eatre supprim\u00e9 de la base de donn\u00e9es."},
            {"general sites", "mnuBase2", "frmFavs", "cmdOK(0)", "INSERT INTO sites VALUES ('Abeille','http://a.test/','Arts','-')",
             "Le site n'a pas pu \u00eatre supprim\u00e9 de la base de donn\u00e9es."},
        };
        // Put in place under the open window, whose database is open already.
        const struct {
            const char *label;
            DbFault fault;
        } faults[] = {
            {"locked", DbFault::Locked}, {"full disk", DbFault::FullDisk}, {"read-only folder", DbFault::ReadOnlyFolder},
        };
        for (const bool quit : {false, true})
            for (const auto &w : windows)
                for (const auto &f : faults)
                    QTest::addRow("%s, %s, %s", quit ? "Quitter" : "Effacer", w.label, f.label)
                        << quit << QString::fromLatin1(w.item) << QString::fromLatin1(w.window)
                        << QString::fromLatin1(w.quitButton) << QString::fromLatin1(w.row) << QString::fromUtf8(w.notDeleted) << f.fault;
    }

    void deleteRecord()
    {
        QFETCH(bool, quit);
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, quitButton);
        QFETCH(QString, row);
        QFETCH(QString, notDeleted);
        QFETCH(DbFault, fault);

        RunningApp run;
        run.configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        const QString profile = run.fixture.path(QStringLiteral("Profils/invit\u00e9"));
        const QString db = profile + QStringLiteral("/donn\u00e9es.mdb");
        const auto sql = [&db](const QByteArray &statement) {
            sqlite3 *handle = nullptr;
            const bool ok = sqlite3_open_v2(QFile::encodeName(db).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                            && sqlite3_exec(handle, statement.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_close(handle);
            return ok;
        };
        QVERIFY(sql(row.toUtf8()));
        std::unique_ptr<FullFolder> disk;   // mounted before the program opens the database
        if (fault == DbFault::FullDisk) {
            disk = std::make_unique<FullFolder>(profile, 256);
            if (!disk->active())
                QSKIP("no tmpfs can be mounted here");
        }
        QVERIFY(run.fixture.writeFile(QStringLiteral("page.htm"),
                                      "<html><head><title>Page T</title></head><body>Texte</body></html>"));
        QVERIFY(run.start());
        QVERIFY(run.load(0, run.fixture.path(QStringLiteral("page.htm"))));
        frmBrowser *w = run.window();
        QVERIFY(w->runCommand(item));
        auto *form = qobject_cast<RecordWindow *>(w->windows().loaded(window));
        QVERIFY(form);
        // The stored record, first of the view (the window's own record after it is stored).
        QCOMPARE(form->Adodc1->recordCount(), 2);
        QTest::mouseClick(form->Adodc1Bar->findChild<QToolButton *>(QStringLiteral("MoveFirst")), Qt::LeftButton);
        QCOMPARE(form->Adodc1->position(), 0);
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QVERIFY(form->Command2->isEnabled());

        std::unique_ptr<Unwritable> readOnly, readOnlyJournal;
        sqlite3 *other = nullptr;   // another workstation's connection, about to write
        switch (fault) {
        case DbFault::Locked:
            QCOMPARE(sqlite3_open_v2(QFile::encodeName(db).constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            break;
        case DbFault::FullDisk:
            QVERIFY(disk->fill(0));
            break;
        case DbFault::ReadOnlyFolder:
            // The journal that the earlier writes left in the folder is read-only too,
            // as every file of a read-only share is.
            if (QFile::exists(db + QStringLiteral("-journal")))
                readOnlyJournal = std::make_unique<Unwritable>(db + QStringLiteral("-journal"));
            readOnly = std::make_unique<Unwritable>(profile);
            if (!readOnly->active())
                QSKIP("the folder cannot be made read-only here");
            break;
        default:
            QFAIL("not a fault of this table");
        }
        const QMap<QString, QByteArray> before = databaseFiles(profile);
        run.calls.clear();
        QPushButton *button = quit ? form->findChild<QPushButton *>(quitButton) : form->Command2;
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QStringList messages;
        for (const DialogCall &c : std::as_const(run.calls))
            if (c.kind == QLatin1String("MsgBox"))
                messages << c.text;
        QCOMPARE(messages, QStringList{notDeleted});
        QCOMPARE(databaseFiles(profile), before);
        if (quit) {
            QTRY_VERIFY(!w->windows().loaded(window));
            if (other) {
                sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
                sqlite3_close(other);
            }
            readOnly.reset();
            readOnlyJournal.reset();
            run.app.reset();
            return;
        }
        QCOMPARE(form->Adodc1->recordCount(), 2);

        // The fault gone, the same button deletes the record.
        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        readOnly.reset();
        readOnlyJournal.reset();
        if (disk)
            QVERIFY(disk->empty());
        run.calls.clear();
        QTest::mouseClick(form->Command2, Qt::LeftButton);
        QCOMPARE(run.calls.size(), 0);
        QCOMPARE(form->Adodc1->recordCount(), 1);
        run.app.reset();
    }
};

QORV_TEST_MAIN(TstDatabaseFaults)
#include "tst_databasefaults.moc"
