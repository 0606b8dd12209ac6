// A change to a stored note or site, made after a move with the record arrows,
// as the pupil makes it: the arrow clicked, the comment typed, then "&Quitter"
// or the window's close box. The change is in the database and shows again when
// the window is opened anew; "&Quitter" also removes the composed record, the
// close box leaves it as the move stored it. When the database refuses the
// change, the window says so and stays open with the typed text, once.
#include "CollectionsApp.h"
#include "TestMain.h"

#include "collections/frmEnotes.h"
#include "collections/frmFavs.h"
#include "platform/DataControl.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

namespace {

struct Window {
    const char *item, *name, *table, *title, *comment, *quit, *commentBox, *notStored;
};

const Window kNotes{"mnu_Enotes", "frmEnotes", "notes", "Titre", "Commentaire", "cmdAnnuler(5)", "txtField(4)",
                    "La note n'a pas pu \u00eatre enregistr\u00e9e dans la base de donn\u00e9es. "
                    "Elle reste affich\u00e9e dans la fen\u00eatre."};
const Window kSites{"mnuBase1", "frmFavs", "perso", "Nom", "Commentaires", "cmdOK(0)", "txtField(3)",
                    "Le site n'a pas pu \u00eatre enregistr\u00e9 dans la base de donn\u00e9es. "
                    "Il reste affich\u00e9 dans la fen\u00eatre."};

} // namespace

class TestClosingEdits : public QObject {
    Q_OBJECT

private slots:
    void init() { Clock::setFixed(QDateTime(QDate(2026, 12, 21), QTime(14, 5, 9))); }
    void cleanup() { Clock::clearFixed(); }

    void changeKeptOnClosing_data()
    {
        QTest::addColumn<bool>("notes");
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<bool>("refused");
        for (const bool notes : {true, false})
            for (const bool closeBox : {false, true})
                for (const bool refused : {false, true})
                    QTest::addRow("%s, %s%s", notes ? "notes" : "sites", closeBox ? "close box" : "Quitter",
                                  refused ? ", change refused" : "")
                        << notes << closeBox << refused;
    }

    void changeKeptOnClosing()
    {
        QFETCH(bool, notes);
        QFETCH(bool, closeBox);
        QFETCH(bool, refused);
        const Window &win = notes ? kNotes : kSites;
        const QString table = QLatin1String(win.table);
        CollectionsApp app;
        QVERIFY(app.sql(notes ? QByteArray("INSERT INTO notes VALUES ('Abeille','http://a.test/','01/01/2026 10:00:00','-','-','-');"
                                           "INSERT INTO notes VALUES ('Z\xc3\xa8" "bre','http://z.test/','02/01/2026 10:00:00','-','ancien','-');")
                              : QByteArray("INSERT INTO perso VALUES ('Abeille','http://a.test/','Arts','-');"
                                           "INSERT INTO perso VALUES ('Z\xc3\xa8" "bre','http://z.test/','Arts','ancien');")));
        if (refused)
            QVERIFY(app.sql("CREATE TRIGGER refuse BEFORE UPDATE ON " + table.toLatin1()
                            + " BEGIN SELECT RAISE(ABORT,'refus'); END;"));
        QVERIFY(app.begin());
        QVERIFY(app.show(app.page(QStringLiteral("a"), QStringLiteral("Page A"), QStringLiteral("Texte")),
                         QStringLiteral("Page A")));
        const QString composedSelect = QStringLiteral("SELECT count(*) FROM %1 WHERE %2='Page A'").arg(table, QLatin1String(win.title));
        const QString commentSelect = QStringLiteral("SELECT %1 FROM %2 WHERE %3='Z\u00e8bre'")
                                          .arg(QLatin1String(win.comment), table, QLatin1String(win.title));

        app.item(QLatin1String(win.item))->trigger();
        QWidget *form = app.loaded<QWidget>(QLatin1String(win.name));
        QVERIFY(form && form->isVisible());
        auto *data = form->findChild<DataControl *>(QStringLiteral("Adodc1"));
        QVERIFY(data);
        QCOMPARE(data->recordCount(), 3);   // the two records and the composed one, last

        // One arrow back: the composed record is stored, "Zèbre" is current.
        QWidget *arrows = nullptr;
        for (QWidget *w : form->findChildren<QWidget *>(QStringLiteral("Adodc1")))
            if (w->findChild<QToolButton *>(QStringLiteral("MovePrevious")))
                arrows = w;
        QVERIFY(arrows);
        QTest::mouseClick(arrows->findChild<QToolButton *>(QStringLiteral("MovePrevious")), Qt::LeftButton);
        QCOMPARE(app.rows(composedSelect.toUtf8()), QStringList{QStringLiteral("1")});
        auto *comment = form->findChild<QPlainTextEdit *>(QLatin1String(win.commentBox));
        QVERIFY(comment);
        QCOMPARE(comment->toPlainText(), QStringLiteral("ancien"));

        // The comment changed, as typed.
        QTest::mouseClick(comment->viewport(), Qt::LeftButton);
        QTest::keyClick(comment, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(comment, QStringLiteral("vu en classe"));
        QCOMPARE(comment->toPlainText(), QStringLiteral("vu en classe"));
        app.calls.clear();

        auto close = [&] {
            if (closeBox) {
                // What the window system's close box sends to the window.
                QVERIFY(form->windowHandle());
                QCloseEvent closing;
                QCoreApplication::sendEvent(form->windowHandle(), &closing);
            } else {
                QTest::mouseClick(form->findChild<QPushButton *>(QLatin1String(win.quit)), Qt::LeftButton);
            }
        };
        close();

        if (refused) {
            QCOMPARE(app.messages(), QStringList{QString::fromUtf8(win.notStored)});
            QCOMPARE(app.loaded<QWidget>(QLatin1String(win.name)), form);
            QVERIFY(form->isVisible());
            QCOMPARE(comment->toPlainText(), QStringLiteral("vu en classe"));
            QCOMPARE(app.rows(commentSelect.toUtf8()), QStringList{QStringLiteral("ancien")});
            // Told once, the pupil may close the window without the change.
            close();
            QVERIFY(app.gone(QLatin1String(win.name)));
            QCOMPARE(app.messages(), QStringList{QString::fromUtf8(win.notStored)});
            QCOMPARE(app.rows(commentSelect.toUtf8()), QStringList{QStringLiteral("ancien")});
            QCOMPARE(app.rows(composedSelect.toUtf8()), QStringList{closeBox ? QStringLiteral("1") : QStringLiteral("0")});
            return;
        }
        QVERIFY(app.gone(QLatin1String(win.name)));
        QCOMPARE(app.messages(), QStringList());
        QCOMPARE(app.rows(commentSelect.toUtf8()), QStringList{QStringLiteral("vu en classe")});
        // "&Quitter" removes the composed record; the close box runs no step of the window.
        QCOMPARE(app.rows(composedSelect.toUtf8()), QStringList{closeBox ? QStringLiteral("1") : QStringLiteral("0")});
        QCOMPARE(app.rows(QStringLiteral("SELECT count(*) FROM %1").arg(table).toUtf8()),
                 QStringList{closeBox ? QStringLiteral("3") : QStringLiteral("2")});

        // Opened again, the window shows the change.
        app.item(QLatin1String(win.item))->trigger();
        form = app.loaded<QWidget>(QLatin1String(win.name));
        QVERIFY(form);
        data = form->findChild<DataControl *>(QStringLiteral("Adodc1"));
        QVERIFY(data);
        QStringList comments;
        for (int i = 0; i < data->recordCount(); ++i)
            comments << data->value(i, QLatin1String(win.comment)).toString();
        QVERIFY2(comments.contains(QStringLiteral("vu en classe")), qPrintable(comments.join(QLatin1Char('|'))));
    }
};

QORV_TEST_MAIN(TestClosingEdits)
#include "tst_closingedits.moc"
