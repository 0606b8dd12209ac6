// What the notes window and the two site-list windows say when a record cannot
// be stored by the user's own move (the data error, followed by the data
// control's own report) and when the record a command stores was deleted by
// another workstation sharing the profile: a failed store, said so, never a
// success.
#include "CollectionsApp.h"
#include "TestMain.h"

#include "collections/RecordWindow.h"
#include "platform/DataControl.h"
#include "platform/MsgBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

const QString DataError = QStringLiteral(
    "Il est inutile de vouloir ajouter des lignes vides ! Il est conseill\u00e9 de quitter la base de donn\u00e9es et "
    "de la relancer afin d'\u00e9viter le probl\u00e8me.");
const QString EmptyRecord = QStringLiteral("L'enregistrement est vide : il n'est pas ajout\u00e9 \u00e0 la base de donn\u00e9es.");
const QString Gone = QStringLiteral("L'enregistrement n'a pas pu \u00eatre enregistr\u00e9 dans la base de donn\u00e9es : "
                                    "il n'y est plus (il a pu \u00eatre supprim\u00e9 depuis un autre poste).");
const QString NoteNotStored = QStringLiteral("La note n'a pas pu \u00eatre enregistr\u00e9e dans la base de donn\u00e9es. "
                                             "Elle reste affich\u00e9e dans la fen\u00eatre.");
const QString SiteNotStored = QStringLiteral("Le site n'a pas pu \u00eatre enregistr\u00e9 dans la base de donn\u00e9es. "
                                             "Il reste affich\u00e9 dans la fen\u00eatre.");
const QString Stored = QStringLiteral("Votre s\u00e9lection est enregistr\u00e9e.");

// One window of the table: the menu item that opens it, its table, the box of
// its comment and the button that stores the composed record.
struct Window {
    const char *label, *item, *table, *comment, *store;
};
const Window Windows[] = {
    {"notes", "mnu_Enotes", "notes", "txtField(4)", "cmdOK(0)"},
    {"personal sites", "mnuBase1", "perso", "txtField(3)", "Command4"},
    {"general sites", "mnuBase2", "sites", "txtField(3)", "Command4"},
};

void typeInto(QWidget *field, const QString &typed)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->selectAll();
    else
        static_cast<QPlainTextEdit *>(field)->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, typed);
}

} // namespace

class TestRecordWindows : public QObject {
    Q_OBJECT

    // Two stored records in the window's table, the program on a page "Page R",
    // the window opened by its menu item on its composed record.
    RecordWindow *open(CollectionsApp &app, const QString &item, const QString &table)
    {
        const QByteArray t = table.toLatin1();
        const QByteArray rows = table == QLatin1String("notes")
                                    ? "INSERT INTO notes VALUES ('Alpha','http://a.test/','01/01/2026 10:00:00','-','-','-');"
                                      "INSERT INTO notes VALUES ('Beta','http://b.test/','02/01/2026 10:00:00','-','-','-');"
                                    : "INSERT INTO " + t + " VALUES ('Alpha','http://a.test/','Arts','-');"
                                      "INSERT INTO " + t + " VALUES ('Beta','http://b.test/','Arts','-');";
        if (!app.sql(rows) || !app.begin()
            || !app.show(app.page(QStringLiteral("r"), QStringLiteral("Page R"), QStringLiteral("Texte")), QStringLiteral("Page R")))
            return nullptr;
        app.item(item)->trigger();
        auto *w = qobject_cast<RecordWindow *>(app.w()->windows().loaded(table == QLatin1String("notes") ? QStringLiteral("frmEnotes")
                                                                                                        : QStringLiteral("frmFavs")));
        return w && w->Adodc1->recordCount() == 3 && w->Adodc1->isPending() ? w : nullptr;
    }

    static void arrow(RecordWindow *w, const char *name)
    {
        QTest::mouseClick(w->Adodc1Bar->findChild<QToolButton *>(QLatin1String(name)), Qt::LeftButton);
    }

    // The record deleted from the table through a connection of its own, as another workstation does.
    static bool deleteElsewhere(CollectionsApp &app, const QString &table, qint64 key)
    {
        return key > 0 && app.sql("DELETE FROM " + table.toLatin1() + " WHERE rowid=" + QByteArray::number(key));
    }

private slots:
    void init() { Clock::setFixed(QDateTime(QDate(2026, 12, 21), QTime(14, 5, 9))); }
    void cleanup() { Clock::clearFixed(); }

    // A record the user's move cannot store: the window's data error message
    // (OK, no icon, the program's title), then the data control's own report.
    void dataError_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("report");
        for (const Window &w : Windows) {
            QTest::addRow("%s, a record deleted by another workstation", w.label)
                << w.item << w.table << w.comment << "deleted elsewhere" << Gone;
            // The notes window's interest stays "-": its composed note is never empty.
            if (qstrcmp(w.table, "notes") != 0)
                QTest::addRow("%s, the composed record emptied", w.label)
                    << w.item << w.table << w.comment << "emptied" << EmptyRecord;
        }
    }

    void dataError()
    {
        QFETCH(QString, item);
        QFETCH(QString, table);
        QFETCH(QString, comment);
        QFETCH(QString, cause);
        QFETCH(QString, report);
        CollectionsApp app;
        RecordWindow *w = open(app, item, table);
        QVERIFY(w);
        int position = 2;
        if (cause == QLatin1String("deleted elsewhere")) {
            arrow(w, "MoveFirst");   // stores the composed record
            position = 0;
            typeInto(w->findChild<QWidget *>(comment), QStringLiteral("mon avis"));
            QVERIFY(deleteElsewhere(app, table, w->Adodc1->currentKey()));
        } else {
            for (int box = 0; box < 4; ++box)
                typeInto(w->findChild<QWidget *>(QStringLiteral("txtField(%1)").arg(box)), QString());
        }
        app.calls.clear();
        arrow(w, position == 0 ? "MoveNext" : "MoveFirst");
        QCOMPARE(app.messages(), (QStringList{DataError, report}));
        QCOMPARE(app.calls.constFirst().style, int(vbOKOnly));
        QCOMPARE(app.calls.constFirst().title, QStringLiteral("Qorv"));
        if (cause == QLatin1String("deleted elsewhere")) {
            QCOMPARE(w->Adodc1->position(), position);
            QVERIFY(w->Adodc1->isChanged());   // the change kept in the window
            QCOMPARE(app.rows("SELECT count(*) FROM " + table.toLatin1()), QStringList{QStringLiteral("2")});
        } else {
            QCOMPARE(w->Adodc1->recordCount(), 2);
            QCOMPARE(app.rows("SELECT count(*) FROM " + table.toLatin1()), QStringList{QStringLiteral("2")});
        }
    }

    // The window's own store of its composed record ("Ajouter cette note",
    // "Ajouter un site") after a move stored it and another workstation deleted
    // it: a failure, said in the window's words; the window stays with it.
    void storeOfAComposedRecordDeletedElsewhere_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("said");
        for (const Window &w : Windows)
            for (const bool changed : {false, true})
                QTest::addRow("%s, %s", w.label, changed ? "changed after it was stored" : "unchanged")
                    << w.item << w.table << w.comment << w.store << changed
                    << (qstrcmp(w.table, "notes") == 0 ? NoteNotStored : SiteNotStored);
    }

    void storeOfAComposedRecordDeletedElsewhere()
    {
        QFETCH(QString, item);
        QFETCH(QString, table);
        QFETCH(QString, comment);
        QFETCH(QString, store);
        QFETCH(bool, changed);
        QFETCH(QString, said);
        CollectionsApp app;
        RecordWindow *w = open(app, item, table);
        QVERIFY(w);
        arrow(w, "MoveFirst");   // stores the composed record
        arrow(w, "MoveLast");
        const qint64 composed = w->composedKey();
        QVERIFY(composed > 0);
        QCOMPARE(w->Adodc1->currentKey(), composed);
        QCOMPARE(app.rows("SELECT count(*) FROM " + table.toLatin1()), QStringList{QStringLiteral("3")});
        if (changed)
            typeInto(w->findChild<QWidget *>(comment), QStringLiteral("mon avis"));
        QVERIFY(deleteElsewhere(app, table, composed));
        app.calls.clear();
        QTest::mouseClick(w->findChild<QPushButton *>(store), Qt::LeftButton);
        QCOMPARE(app.messages(), QStringList{said});
        QVERIFY(!app.messages().contains(Stored));
        QCOMPARE(app.w()->windows().loaded(w->objectName()), static_cast<QWidget *>(w));
        QCOMPARE(w->Adodc1->recordCount(), 3);   // no new composed record after it
        QCOMPARE(w->Adodc1->currentKey(), composed);
        QCOMPARE(app.rows("SELECT count(*) FROM " + table.toLatin1()), QStringList{QStringLiteral("2")});
    }
};

QORV_TEST_MAIN(TestRecordWindows)
#include "tst_recordwindows.moc"
