// The data control on a fixture database: moves, the pending record stored on a
// move, removal by key after a re-sort, bound filters, count and position,
// refused stores, the store of a record another workstation deleted, and one
// connection shared by two controls.
#include "SqlFixture.h"
#include "TestMain.h"

#include "collections/RecordBinding.h"
#include "platform/DataControl.h"
#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"
#include "platform/TextOrder.h"

#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>


namespace {

// No column is a declared key, so the tests reach a given record by SQLite's rowid. NOCASE folds
// only the 26 ASCII letters, so the accented names below need more than the column's own collation
// to sort and match.
const char *const Schema =
    "CREATE TABLE perso (Nom TEXT COLLATE NOCASE, \"Adresse URL\" TEXT COLLATE NOCASE, "
    "Rubrique TEXT COLLATE NOCASE, Commentaires TEXT COLLATE NOCASE);";

// This helper and the next work from the file's path and not through a DataControl. They play the
// other workstation and check what has really been stored, as opposed to what the view shows.
bool sql(const QString &path, const QByteArray &text) { return SqlFixture::exec(path, text); }
QStringList column(const QString &path, const QByteArray &query) { return SqlFixture::rows(path, query); }

// Reads by row number, so the current record does not move and a pending record is not stored as a
// side effect. A NULL name comes out as an empty string.
QStringList names(const DataControl &dc)
{
    QStringList out;
    for (int i = 0; i < dc.recordCount(); ++i)
        out << dc.value(i, QStringLiteral("Nom")).toString();
    return out;
}

} // namespace

// The temporary folder lasts for the whole run, while init() gives each test a database of its own
// in it. Tests may therefore change or delete records without regard to one another.
class TestDataControl : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Set again by init() before each test and each data row.
    QString path;

    // The personal list ordered by name.
    bool openView(DataControl &dc)
    {
        // The order matters: the database first, then the query, then refresh(), which does the
        // reading. The view starts on its first record.
        if (!dc.setDatabase(path))
            return false;
        dc.setRecordSource(QStringLiteral("SELECT * FROM perso ORDER by Nom"));
        return dc.refresh();
    }

private slots:
    void init()
    {
        // Named after the running test, with an accent and a blank in it, so that each test also
        // opens a path that is not plain ASCII.
        path = dir.filePath(QStringLiteral("donn\u00e9es %1.mdb").arg(QTest::currentTestFunction()));
        // The rows of a data-driven test share one function name and so one path. Without the
        // removal, the second row would find the table already there.
        QFile::remove(path);
        // The six records are chosen for their edge cases: accented capitals, a quote in a rubric,
        // "Arts" beside "arts", a name with `%` and `_` beside one that those would match as
        // wildcards, and a NULL name. Many tests count on exactly six, and on one record alone
        // having no name.
        QVERIFY(sql(path, QByteArray(Schema)
                              + "INSERT INTO perso VALUES ('Zèbre','http://z.test','Sciences','-');"
                                "INSERT INTO perso VALUES ('abeille','http://a.test','Arts','-');"
                                "INSERT INTO perso VALUES ('École','http://e.test','O''Brien','-');"
                                "INSERT INTO perso VALUES ('etude 100%_','http://u.test','arts',NULL);"
                                "INSERT INTO perso VALUES ('etude 100xy','http://x.test','Sciences',NULL);"
                                "INSERT INTO perso VALUES (NULL,'http://n.test','Arts',NULL);"));
    }

    void missingDatabaseIsNeverCreated()
    {
        // SQLite creates a missing file on open unless told not to, so the test looks for the file
        // after the open and again after the failed store.
        const QString missing = dir.filePath(QStringLiteral("absente.mdb"));
        DataControl dc;
        QVERIFY(!dc.setDatabase(missing));
        QVERIFY(!QFile::exists(missing));
        // No table can be read here, so the field names have to be given by hand for addNew() to
        // have fields to fill.
        dc.setColumns({QStringLiteral("Nom"), QStringLiteral("Rubrique")});
        dc.setRecordSource(QStringLiteral("SELECT * FROM perso ORDER by Nom"));
        QVERIFY(!dc.refresh());
        QCOMPARE(dc.recordCount(), 0);
        // A new record still has its fields; storing it fails and keeps it.
        dc.addNew();
        dc.setValue(QStringLiteral("Nom"), QStringLiteral("tap\u00e9"));
        QVERIFY(!dc.update());
        QVERIFY(dc.isPending());
        QCOMPARE(dc.currentValue(QStringLiteral("Nom")).toString(), QStringLiteral("tap\u00e9"));
        QVERIFY(!QFile::exists(missing));
    }

    void sortsWithCaseIgnoredInFrenchOrder()
    {
        DataControl dc;
        QVERIFY(openView(dc));
        // The NULL name comes first, as an empty text. "École" stands between "abeille" and
        // "etude" because its accent and capital do not count at first: c comes before t. By
        // character code it would come last, after "Zèbre".
        QCOMPARE(names(dc), (QStringList{QString(), QStringLiteral("abeille"), QStringLiteral("\u00c9cole"),
                                         QStringLiteral("etude 100%_"), QStringLiteral("etude 100xy"),
                                         QStringLiteral("Z\u00e8bre")}));
        QCOMPARE(dc.columns(), (QStringList{QStringLiteral("Nom"), QStringLiteral("Adresse URL"),
                                            QStringLiteral("Rubrique"), QStringLiteral("Commentaires")}));
    }

    // Plain texts sort on their keys exactly as the full order sorts them.
    void plainKeysFollowTheOrder_data()
    {
        QTest::addColumn<QString>("alphabet");
        QString ascii;
        // 0x20 to 0x7E, the 95 printable characters; 0x7F is a control character and is left out.
        for (char16_t c = 0x20; c < 0x7F; ++c)
            ascii += QChar(c);
        QTest::newRow("printable ASCII") << ascii;
        QTest::newRow("French letters and accents")
            << QStringLiteral("aAeEcCoOuUiI \u00e9\u00c9\u00e8\u00ea\u00eb\u00e0\u00e2\u00e7\u00c7\u00f4\u00f6\u00f9\u00fb\u00fc\u00ee\u00ef-'");
        QTest::newRow("Latin letters with one accent")
            << QStringLiteral("aeinoszAEINOSZ\u00e1\u00e3\u00e5\u00f1\u00f5\u00fd\u00ff\u0101\u0103\u0105\u010d\u0119\u011b\u0144\u0151\u0161\u017e\u017a\u017c\u00c5\u0150");
    }

    void plainKeysFollowTheOrder()
    {
        QFETCH(QString, alphabet);
        // A fixed seed gives the same texts in each run, so a failing pair can be reproduced.
        QRandomGenerator random(20261221);
        // Pairs picked by hand for ties and near ties: a blank inside a text, case alone, an
        // accent on the first or the second letter, dates with and without a leading zero, and the
        // empty text. Neighbours in the list are compared, so the order of the entries matters.
        QStringList texts{QStringLiteral("a b"), QStringLiteral("ab"), QStringLiteral("A"), QStringLiteral("a"),
                          QStringLiteral("01/12/2026 10:00:00"), QStringLiteral("1/12/2026"), QStringLiteral("-"),
                          QStringLiteral("\u00e9a"), QStringLiteral("e\u00e0"), QStringLiteral("\u00e9"), QStringLiteral("f"), QString()};
        for (int i = 0; i < 4000; ++i) {
            QString t;
            // Lengths run from 0 to 4. Texts this short often share a beginning or differ by just
            // an accent or a case, which is where a key could go wrong.
            const int length = int(random.bounded(5));
            for (int k = 0; k < length; ++k)
                t += alphabet[int(random.bounded(alphabet.size()))];
            texts << t;
        }
        for (int i = 0; i < texts.size(); ++i) {
            // Each text is compared with the next one and the last with the first, so the 4012
            // texts give 4012 pairs.
            const int j = i + 1 < texts.size() ? i + 1 : 0;
            QByteArray a, b;
            QVERIFY(TextOrder::plainKey(texts[i], &a));
            QVERIFY(TextOrder::plainKey(texts[j], &b));
            const int full = TextOrder::compare(texts[i], texts[j]);
            const int byKey = a.compare(b);
            // Only the signs have to agree, as the two comparisons may return numbers of different
            // size. Equality must match as well: a key that merged two different texts would fail
            // here.
            QVERIFY2((full < 0) == (byKey < 0) && (full == 0) == (byKey == 0),
                     qPrintable(texts[i] + QStringLiteral(" | ") + texts[j]));
        }
        QByteArray key;
        // A ligature and a line break have no plain key. plainKey() says so by returning false,
        // and such texts are left to the full comparison.
        QVERIFY(!TextOrder::plainKey(QStringLiteral("c\u0153ur"), &key));
        QVERIFY(!TextOrder::plainKey(QStringLiteral("ligne\r\nsuivante"), &key));
    }

    void movesCountAndPosition()
    {
        DataControl dc;
        QVERIFY(dc.setDatabase(path));
        dc.setRecordSource(QStringLiteral("SELECT * FROM perso ORDER by Nom"));
        // The spy has to be in place before refresh(), since the read itself counts as a move.
        // That is why openView() is not used here.
        QSignalSpy moves(&dc, &DataControl::moveComplete);
        QVERIFY(dc.refresh());
        QCOMPARE(dc.recordCount(), 6);
        QCOMPARE(dc.position(), 0);
        QVERIFY(dc.moveLast());
        QCOMPARE(dc.position(), 5);
        QVERIFY(!dc.moveNext());   // past the last record: no move
        QCOMPARE(dc.position(), 5);
        QVERIFY(dc.movePrevious());
        QCOMPARE(dc.currentValue(QStringLiteral("Nom")).toString(), QStringLiteral("etude 100xy"));
        QVERIFY(dc.moveFirst());
        QVERIFY(!dc.movePrevious());
        // The two refused moves, past the last record and before the first, emit nothing.
        QCOMPARE(moves.count(), 4);   // the read, last, previous, first
    }

    void pendingRecordIsStoredWhenTheViewMovesOff()
    {
        DataControl dc;
        QVERIFY(openView(dc));
        QVERIFY(dc.moveLast());
        const qint64 key = dc.addNew();
        // A record not yet stored has a negative key. Once it is stored, resolve() turns that same
        // key into the positive one of the database.
        QVERIFY(key < 0);
        QCOMPARE(dc.recordCount(), 7);
        // The new record goes to the end, at row 6 after rows 0 to 5, and becomes the current one.
        QCOMPARE(dc.position(), 6);
        QLineEdit field;
        RecordBinding binding(dc);
        binding.bindField(&field, QStringLiteral("Nom"));
        field.setText(QStringLiteral("Nouveau"));   // as typed
        QCOMPARE(dc.currentValue(QStringLiteral("Nom")).toString(), QStringLiteral("Nouveau"));
        // The text typed is in the view only; the table still holds its six records.
        QCOMPARE(column(path, "SELECT count(*) FROM perso"), QStringList{QStringLiteral("6")});
        QVERIFY(dc.moveFirst());
        QCOMPARE(field.text(), QString());   // the field follows the current record (a NULL name)
        // All six fixture records have a URL, so this condition finds the new record and no other.
        QCOMPARE(column(path, "SELECT Nom FROM perso WHERE \"Adresse URL\" IS NULL"), QStringList{QStringLiteral("Nouveau")});
        QVERIFY(dc.resolve(key) > 0);
        // Stored, the record stays where it was in the view.
        QCOMPARE(dc.value(6, QStringLiteral("Nom")).toString(), QStringLiteral("Nouveau"));
        // A changed stored record is written back on the next move.
        field.setText(QStringLiteral("Sans nom"));
        // The current record is row 0, the one with the NULL name, and the field has just given it
        // a name. Moving off stores that change before the position changes.
        QVERIFY(dc.moveNext());
        QCOMPARE(column(path, "SELECT Nom FROM perso WHERE \"Adresse URL\"='http://n.test'"),
                 QStringList{QStringLiteral("Sans nom")});
    }

    void emptyPendingRecordIsNeverStored()
    {
        // Answers a message box with OK, so that the test does not wait for a user, and records
        // each one shown.
        ScopedDialogResponder dialogs({}, int(vbOK));
        QWidget window;
        DataControl dc;
        QVERIFY(openView(dc));
        const qint64 key = dc.addNew();
        QVERIFY(!dc.update());   // the window's own store: refused, not shown
        QVERIFY(dialogs.calls().isEmpty());
        RecordBinding binding(dc);
        QSignalSpy errors(&binding, &RecordBinding::error);
        QWidget *arrows = binding.createNavigator(QStringLiteral("Consulter la base"), &window);
        // The same empty record as above, but left by a click on the arrow. The store is refused
        // again; this time the user is told and the record is dropped, so the move can go on.
        QTest::mouseClick(arrows->findChild<QToolButton *>(QStringLiteral("MoveFirst")), Qt::LeftButton);
        QCOMPARE(errors.count(), 1);   // the user's move: reported, and shown
        QCOMPARE(dialogs.calls().size(), 1);
        // 0 means that the key leads to no record any more, neither pending nor stored.
        QCOMPARE(dc.resolve(key), 0);
        QCOMPARE(dc.recordCount(), 6);
        QCOMPARE(dc.position(), 0);
        QCOMPARE(column(path, "SELECT count(*) FROM perso"), QStringList{QStringLiteral("6")});
    }

    void refusedStoreKeepsTheRecordAndTheView()
    {
        // Makes SQLite itself abort the insert of this one name, so the store fails in the
        // database and not in a check made before it.
        QVERIFY(sql(path, "CREATE TRIGGER refuse BEFORE INSERT ON perso WHEN NEW.Nom='refus' "
                          "BEGIN SELECT RAISE(ABORT,'refus'); END;"));
        DataControl dc;
        QVERIFY(openView(dc));
        const qint64 key = dc.addNew();
        dc.setValue(QStringLiteral("Nom"), QStringLiteral("refus"));
        QVERIFY(!dc.update());
        // A move and a re-read both store the pending record first. When that fails they must give
        // up, or the typed record would be lost with the old view.
        QVERIFY(!dc.moveFirst());
        QVERIFY(!dc.refresh());
        QVERIFY(dc.isPending());
        // Still the negative key, as the record never reached the table.
        QCOMPARE(dc.resolve(key), key);
        QCOMPARE(dc.recordCount(), 7);
        // Removing a pending record takes it out of the view only; there is no row to delete, and
        // the table keeps its six.
        QVERIFY(dc.removeRecord(key));
        QCOMPARE(dc.recordCount(), 6);
        QCOMPARE(column(path, "SELECT count(*) FROM perso"), QStringList{QStringLiteral("6")});
    }

    // A stored record that another workstation deleted after the view was read:
    // storing the change made to it updates no row. Whoever stores it, that is
    // a failed store with its reason (shown when the user moved), never a
    // success; the record and its change stay current, nothing is written.
    void storeOfARecordDeletedElsewhere_data()
    {
        // Each value is one way to trigger the store. Only "arrow" is a move by the user, and so
        // the only one that must show a message.
        QTest::addColumn<QString>("by");
        QTest::newRow("the window's own update") << "update";
        QTest::newRow("the user's arrow") << "arrow";
        QTest::newRow("a re-read of the view") << "refresh";
        QTest::newRow("a new record") << "add";
    }

    void storeOfARecordDeletedElsewhere()
    {
        QFETCH(QString, by);
        const QString gone = QStringLiteral("L'enregistrement n'a pas pu \u00eatre enregistr\u00e9 dans la base de "
                                            "donn\u00e9es : il n'y est plus (il a pu \u00eatre supprim\u00e9 depuis un autre poste).");
        ScopedDialogResponder dialogs({}, int(vbOK));
        QWidget window;
        DataControl dc;
        QVERIFY(openView(dc));
        // Row 2 is "École", whose comment is "-" in the table.
        QVERIFY(dc.moveTo(2));
        // The key of a stored record is its rowid, which is what lets the DELETE below hit this
        // very record.
        const qint64 key = dc.currentKey();
        QLineEdit field;
        RecordBinding binding(dc);
        binding.bindField(&field, QStringLiteral("Commentaires"));
        field.setText(QStringLiteral("chang\u00e9"));
        // exists() asks the database and not the view: the answer changes to false after the
        // outside delete, although the record is still listed.
        QVERIFY(dc.exists(key));
        QVERIFY(sql(path, "DELETE FROM perso WHERE rowid=" + QByteArray::number(key)));   // the other workstation
        QVERIFY(!dc.exists(key));
        QSignalSpy errors(&binding, &RecordBinding::error);
        // Starts as true, so a branch that failed to report a refusal would be caught by the check
        // that follows.
        bool stored = true;
        if (by == QLatin1String("update")) {
            stored = dc.update();
        } else if (by == QLatin1String("arrow")) {
            QWidget *arrows = binding.createNavigator(QStringLiteral("Consulter la base"), &window);
            QTest::mouseClick(arrows->findChild<QToolButton *>(QStringLiteral("MoveNext")), Qt::LeftButton);
            // A click returns nothing, so the position tells: still on row 2 means that the move
            // was refused.
            stored = dc.position() != 2;
        } else if (by == QLatin1String("refresh")) {
            stored = dc.refresh();
        } else {
            // addNew() first stores the change to the current record, and returns 0 in place of a
            // key when it can't.
            stored = dc.addNew() != 0;
        }
        QVERIFY(!stored);
        QCOMPARE(RecordBinding::describe(dc.lastFailure()), gone);
        QStringList shown;
        for (const DialogCall &c : dialogs.calls())
            shown << c.text;
        if (by == QLatin1String("arrow")) {
            QCOMPARE(errors.count(), 1);
            QCOMPARE(errors.at(0).at(0).toString(), gone);
            QCOMPARE(shown, QStringList{gone});
        } else {
            QCOMPARE(errors.count(), 0);
            QCOMPARE(shown, QStringList());
        }
        // The view still lists six records while the table holds five. The record stays visible
        // with its change, so what was typed is not lost.
        QCOMPARE(dc.recordCount(), 6);
        QCOMPARE(dc.position(), 2);
        QCOMPARE(dc.currentKey(), key);
        QVERIFY(dc.isChanged());
        QCOMPARE(field.text(), QStringLiteral("chang\u00e9"));
        QCOMPARE(column(path, "SELECT count(*) FROM perso"), QStringList{QStringLiteral("5")});
        // The fixtures hold only "-" or NULL as comments, so 0 proves that the changed text was
        // written to no other record either.
        QCOMPARE(column(path, "SELECT count(*) FROM perso WHERE Commentaires IS NOT NULL AND Commentaires<>'-'"),
                 QStringList{QStringLiteral("0")});
        // Deleting it takes it out of the view; the view moves again.
        QVERIFY(dc.deleteCurrent());
        // The row is already gone from the table, yet the deletion counts as done. Without this
        // way out, the failing store would block each later move.
        QCOMPARE(dc.recordCount(), 5);
        QVERIFY(dc.moveFirst());
        QVERIFY(dc.refresh());
        QCOMPARE(dc.recordCount(), 5);
    }

    void removeByKeyAfterAResort()
    {
        DataControl dc;
        QVERIFY(openView(dc));
        QVERIFY(dc.moveLast());
        const qint64 key = dc.addNew();
        dc.setValue(QStringLiteral("Nom"), QStringLiteral("Ajout"));
        // The new order takes effect at the refresh() that follows.
        dc.setRecordSource(QStringLiteral("SELECT * FROM perso ORDER by Rubrique"));
        QVERIFY(dc.refresh());   // stores the pending record first
        // The key handed out before the store still leads to the record after it was stored and
        // the view was sorted anew, so a caller may keep it.
        QVERIFY(dc.resolve(key) > 0);
        QCOMPARE(dc.recordCount(), 7);
        // The added record has no rubric and sorts to the start, so this puts the current position
        // on another record. A removal that went by position would delete the wrong one.
        QVERIFY(dc.moveLast());
        QVERIFY(dc.removeRecord(key));
        QCOMPARE(dc.recordCount(), 6);
        QCOMPARE(column(path, "SELECT count(*) FROM perso WHERE Nom='Ajout'"), QStringList{QStringLiteral("0")});
        QCOMPARE(column(path, "SELECT count(*) FROM perso"), QStringList{QStringLiteral("6")});
        // Once gone it is gone: a second removal touches nothing.
        QVERIFY(dc.removeRecord(key));
        QCOMPARE(dc.resolve(key), 0);
        QCOMPARE(column(path, "SELECT count(*) FROM perso"), QStringList{QStringLiteral("6")});
        // Deleting the current record, then removing it by key, deletes nothing else.
        QVERIFY(dc.moveFirst());
        // Kept before the deletion, since currentKey() then belongs to another record.
        const qint64 first = dc.currentKey();
        QVERIFY(dc.deleteCurrent());
        QCOMPARE(dc.resolve(first), 0);
        QVERIFY(dc.removeRecord(first));
        // Five and not four: the second removal, by a key already gone, succeeded without touching
        // the record that took its place.
        QCOMPARE(column(path, "SELECT count(*) FROM perso"), QStringList{QStringLiteral("5")});
    }

    void filters_data()
    {
        // true runs filterContains(), false filterEquals().
        QTest::addColumn<bool>("contains");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("expected");
        // The quote must reach the database as part of a value. Pasted into the SQL text, it would
        // end the string early.
        QTest::newRow("rubric with a quote") << false << "Rubrique" << "O'Brien" << QStringList{QStringLiteral("\u00c9cole")};
        // "arts" in lower case matches too. The result keeps the order by name, with the NULL name
        // first.
        QTest::newRow("rubric, case ignored") << false << "Rubrique" << "Arts"
                                              << QStringList{QString(), QStringLiteral("abeille"), QStringLiteral("etude 100%_")};
        // Taken as SQL, this text would let every record through. As a plain value it equals no
        // rubric, so the list is empty.
        QTest::newRow("rubric matching nothing") << false << "Rubrique" << "Arts' OR '1'='1" << QStringList{};
        // As wildcards, `%` and `_` would match "etude 100xy" as well; taken literally, they leave
        // one record.
        QTest::newRow("name with % and _ taken literally") << true << "Nom" << "100%_" << QStringList{QStringLiteral("etude 100%_")};
        // As a wildcard, `_` would match any name of at least one character.
        QTest::newRow("name with _ alone") << true << "Nom" << "_" << QStringList{QStringLiteral("etude 100%_")};
        // The capital È must match è, which SQLite's own case folding does not do, as it stops at
        // the ASCII letters.
        QTest::newRow("name, case ignored") << true << "Nom" << "ZÈ" << QStringList{QStringLiteral("Z\u00e8bre")};
        // Five of the six: an empty text is contained in every name, but a NULL name is not a name
        // and drops out.
        QTest::newRow("empty name keeps every named site")
            << true << "Nom" << "" << QStringList{QStringLiteral("abeille"), QStringLiteral("\u00c9cole"),
                                                  QStringLiteral("etude 100%_"), QStringLiteral("etude 100xy"),
                                                  QStringLiteral("Z\u00e8bre")};
    }

    void filters()
    {
        QFETCH(bool, contains);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QStringList, expected);
        DataControl dc;
        QVERIFY(openView(dc));
        QVERIFY(contains ? dc.filterContains(column, value) : dc.filterEquals(column, value));
        QCOMPARE(names(dc), expected);
        QCOMPARE(dc.recordCount(), expected.size());
        // A filter lasts until the next refresh(), which reads the record source again in full.
        QVERIFY(dc.refresh());
        QCOMPARE(dc.recordCount(), 6);
    }

    void oneConnectionServesTwoControls()
    {
        DataControl reading, writing;
        QVERIFY(reading.setDatabase(path));
        QVERIFY(writing.setDatabase(path));
        for (DataControl *dc : {&reading, &writing}) {
            dc->setRecordSource(QStringLiteral("SELECT * FROM perso ORDER by Nom"));
            QVERIFY(dc->refresh());
        }
        QTableView grid;
        RecordBinding binding(reading);
        // The grid keeps the first control's view in use while the second one writes, so a read
        // left open that locked the table would make the update below fail.
        binding.attachGrid(&grid);
        writing.addNew();
        writing.setValue(QStringLiteral("Nom"), QStringLiteral("Second"));
        QVERIFY(writing.update());
        QVERIFY(reading.refresh());
        QCOMPARE(reading.recordCount(), 7);
    }

    // A database file that comes in WAL mode (whose shared memory does not work
    // on a network share) is used with a rollback journal, and stays so.
    void aWalDatabaseIsPutBackToTheRollbackJournal()
    {
        // WAL mode is recorded in the database file itself, so the control opened below finds it
        // there.
        QVERIFY(sql(path, "PRAGMA journal_mode=WAL"));
        QCOMPARE(column(path, "PRAGMA journal_mode"), QStringList{QStringLiteral("wal")});
        {
            // The inner block destroys the control before the files on disk are examined.
            DataControl dc;
            QVERIFY(openView(dc));
            dc.addNew();
            dc.setValue(QStringLiteral("Nom"), QStringLiteral("Journal"));
            QVERIFY(dc.update());
        }
        // Among SQLite's journal modes only WAL is kept in the file. A fresh connection therefore
        // reports the default, "delete", whatever form of rollback journal the control used for
        // itself.
        QCOMPARE(column(path, "PRAGMA journal_mode"), QStringList{QStringLiteral("delete")});
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
        // The rollback journal stays beside the database, emptied after the write.
        QVERIFY(QFile::exists(path + QStringLiteral("-journal")));
        QCOMPARE(QFileInfo(path + QStringLiteral("-journal")).size(), 0);
        QCOMPARE(column(path, "SELECT count(*) FROM perso WHERE Nom='Journal'"), QStringList{QStringLiteral("1")});
    }

    // A symbolic link in place of the database is not followed: nothing is
    // opened, and the file it leads to stays as it was.
    void aLinkInPlaceOfTheDatabaseIsRefused()
    {
        const QString link = dir.filePath(QStringLiteral("lien.mdb"));
        QFile::remove(link);
        QVERIFY(QFile::link(path, link));
        QFile original(path);
        QVERIFY(original.open(QIODevice::ReadOnly));
        // The whole content is kept, to be compared byte for byte after the refused and the
        // accepted opening.
        const QByteArray before = original.readAll();
        original.close();
        DataControl dc;
        QVERIFY(!dc.setDatabase(link));
        QVERIFY(!dc.isConnected());
        // Through a link in place of its folder, the database opens.
        const QString folderLink = dir.filePath(QStringLiteral("dossier-lien"));
        QFile::remove(folderLink);
        QVERIFY(QFile::link(dir.path(), folderLink));
        // The refusal concerns the last part of the path alone: here the file name is the real one
        // and only the folder is reached through a link.
        QVERIFY(dc.setDatabase(folderLink + QLatin1Char('/') + QFileInfo(path).fileName()));
        QVERIFY(original.open(QIODevice::ReadOnly));
        // Opening the database must write nothing to it.
        QCOMPARE(original.readAll(), before);
    }

    void theGridMovesTheCurrentRecord()
    {
        DataControl dc;
        QVERIFY(openView(dc));
        QTableView grid;
        RecordBinding binding(dc);
        binding.attachGrid(&grid);
        grid.resize(600, 300);
        grid.show();
        // The click needs a grid that is laid out and on screen; before that, the cell's rectangle
        // can't be relied on.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QSignalSpy changes(&binding, &RecordBinding::rowColChange);
        // visualRect() gives viewport coordinates, so the click goes to the viewport and not to
        // the grid, whose origin includes the headers.
        const QRect cell = grid.visualRect(dc.index(2, 0));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(dc.position(), 2);
        // One signal for one click, even though the move travels from the grid to the control and
        // back to the grid.
        QCOMPARE(changes.count(), 1);
        QVERIFY(dc.moveLast());   // the program's own move is not the user's
        // The selection follows the control to row 5, but the count stays at 1: rowColChange
        // stands for the user's moves only, so code that reacts to it is not set off by the
        // program itself.
        QCOMPARE(grid.currentIndex().row(), 5);
        QCOMPARE(changes.count(), 1);
    }
};

QORV_TEST_MAIN(TestDataControl)
#include "tst_datacontrol.moc"
