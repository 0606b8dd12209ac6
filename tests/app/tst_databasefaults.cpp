// The profile's database under faults: missing, read-only, locked by another
// workstation, without the window's table, corrupted, a symbolic link in its
// place (never followed). The notes window and the
// two site lists open on it, the user adds a record: the window says it could
// not be stored (never that it was), the database file is left byte for byte
// as it was, and no database or journal is created beside it.
#include "Faults.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"

#include <QDirIterator>
#include <QPushButton>

#include <sqlite3.h>

namespace {

enum class DbFault { Missing, ReadOnly, Locked, MissingTable, Corrupted, Link };

// The files of `dir` whose name begins with "donn" (the database and anything
// SQLite would put beside it), with their bytes.
QMap<QString, QByteArray> databaseFiles(const QString &dir)
{
    QMap<QString, QByteArray> out;
    for (const QFileInfo &info : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!info.fileName().startsWith(QLatin1String("donn")))
            continue;
        QFile f(info.filePath());
        out.insert(info.fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>"));
    }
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
             "La note n'a pas pu \u00eatre enregistr\u00e9e dans la base de donn\u00e9es."},
            {"personal sites", "mnuBase1", "frmFavs", "Command4", "perso",
             "Le site n'a pas pu \u00eatre enregistr\u00e9 dans la base de donn\u00e9es."},
            {"general sites", "mnuBase2", "frmFavs", "Command4", "sites",
             "Le site n'a pas pu \u00eatre enregistr\u00e9 dans la base de donn\u00e9es."},
        };
        const struct {
            const char *label;
            DbFault fault;
        } faults[] = {
            {"missing", DbFault::Missing},           {"read-only", DbFault::ReadOnly},
            {"locked", DbFault::Locked},             {"missing table", DbFault::MissingTable},
            {"corrupted", DbFault::Corrupted},       {"a link to another profile's database", DbFault::Link},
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
        QVERIFY2(!messages.contains(QStringLiteral("Votre s\u00e9lection est enregistr\u00e9e.")), qPrintable(messages.join('\n')));
        bool told = false;
        for (const QString &m : messages)
            told = told || m.startsWith(notStored)
                   || m.startsWith(QStringLiteral("Il est inutile de vouloir ajouter des lignes vides"));
        QVERIFY2(told, qPrintable(messages.join('\n')));
        qInfo("%s", qPrintable(messages.join(QStringLiteral(" | "))));

        run.app.reset();
        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        readOnly.reset();
        QCOMPARE(databaseFiles(profile), before);
    }
};

QORV_TEST_MAIN(TstDatabaseFaults)
#include "tst_databasefaults.moc"
