// The notes window on the guest profile's database: the notes page's bytes, the
// composed note's life, the clipboard flow of "Prise de notes", refused stores,
// the clock, the sort list and the lock button.
#include "CollectionsApp.h"
#include "TestMain.h"

#include "collections/frmEnotes.h"
#include "platform/DataControl.h"
#include "platform/MsgBox.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

const QDateTime T1(QDate(2026, 12, 21), QTime(14, 5, 9));
const QDateTime T2(QDate(2026, 12, 21), QTime(14, 6, 30));
const QDateTime T3(QDate(2026, 12, 22), QTime(8, 0, 1));

const QString Hint = QStringLiteral(
    "Ce champ 'S\u00e9lection' peut \u00eatre rempli automatiquement si vous s\u00e9lectionnez une zone de texte avec la "
    "souris (en surlignant en bleu) avant de cliquer sur le menu 'Prise de notes' (plus besoin de copier/coller !)");

// One row of the notes page; `link` false for an address that may not be a link.
QString row(const QString &a, const QString &d, const QString &s, const QString &c, const QString &t, const QString &i,
            bool link = true)
{
    const QString font = QStringLiteral("<FONT FACE=\"TAHOMA\" SIZE=\"-1\">");
    return QStringLiteral("<TR><TD WIDTH=20%>") + font
        + (link ? QStringLiteral("<A HREF=\"") + a + QStringLiteral("\">") + a + QStringLiteral("</A>") : a)
        + QStringLiteral("</FONT></TD><TD WIDTH=10%> ") + font + d + QStringLiteral(" </FONT></TD><TD WIDTH=30%> ")
        + font + s + QStringLiteral(" </FONT></TD><TD WIDTH=15%> ") + font + c
        + QStringLiteral(" </FONT></TD><TD WIDTH=15%> ") + font + t + QStringLiteral(" </FONT></TD><TD WIDTH=10%> ")
        + font + i + QStringLiteral(" </FONT></TD></TR> ");
}

QString text(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line->text();
    return static_cast<QPlainTextEdit *>(field)->toPlainText();
}

void typeInto(QWidget *field, const QString &typed)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->selectAll();
    else
        static_cast<QPlainTextEdit *>(field)->selectAll();
    QTest::keyClicks(field, typed);
}

QToolButton *arrow(frmEnotes *n, const char *name)
{
    return n->Adodc1Bar->findChild<QToolButton *>(QLatin1String(name));
}

} // namespace

class TestNotes : public QObject {
    Q_OBJECT

    // Started on a page "Page A", "Prise de notes" taken; the notes window.
    frmEnotes *open(CollectionsApp &app, const QString &selection = QString())
    {
        if (!app.begin())
            return nullptr;
        const QString page = app.page(QStringLiteral("a"), QStringLiteral("Page A"),
                                      selection.isEmpty() ? QStringLiteral("Texte") : selection);
        if (!app.show(page, QStringLiteral("Page A")) || (!selection.isEmpty() && !app.select(selection)))
            return nullptr;
        app.item(QStringLiteral("mnu_Enotes"))->trigger();
        return app.loaded<frmEnotes>(QStringLiteral("frmEnotes"));
    }

private slots:
    void init() { Clock::setFixed(T1); }
    void cleanup() { Clock::clearFixed(); }

    void notesPageBytes()
    {
        CollectionsApp app;
        QVERIFY(app.sql("INSERT INTO notes VALUES ('Z\xc3\xa8" "bre','http://z.test/','01/12/2026 10:00:00','rayures','vu','pertinent');"
                        "INSERT INTO notes VALUES ('Abeille','http://a.test/?q=1&r=2',NULL,NULL,'miel',NULL);"
                        "INSERT INTO notes VALUES ('<img src=x onerror=alert(1)>','javascript:alert(1)','02/12/2026 09:00:00','\"x\"','-','-');"));
        frmEnotes *n = open(app, QStringLiteral("Passage choisi \u00e9"));
        QVERIFY(n);
        const QString address = CollectionsApp::url(app.pages.filePath(QStringLiteral("a.htm")));
        typeInto(n->txtField[4], QStringLiteral("ok"));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(n->Combo1, Qt::Key_Down);   // "hors sujet", "exploitable", "pertinent"
        QCOMPARE(text(n->txtField[6]), QStringLiteral("pertinent"));
        Clock::setFixed(T3);
        QTRY_COMPARE(text(n->txtField[0]), QStringLiteral("22/12/2026 08:00:01"));
        QTest::mouseClick(n->Command3, Qt::LeftButton);
        QVERIFY(app.gone(QStringLiteral("frmEnotes")));

        const QString head = QStringLiteral(
            "<HTML><TITLE>Prise de notes</TITLE><HEAD><CENTER><B>PRISE DE NOTES SUR INTERNET</B> (invit\u00e9)"
            "<BR>Etat r\u00e9alis\u00e9 au 21/12/2026 14:05:09</CENTER></HEAD><BODY><BR><BR><TABLE BORDER=1 WIDTH=100%>"
            "<TD bgcolor=#C0C0C0 align=center width=20%><B>Adresse</B></TD>"
            "<TD bgcolor=#C0C0C0 align=center width=10%><B>Date</B></TD></TD>"
            "<TD bgcolor=#C0C0C0 align=center width=30%><B>S\u00e9lection</B></TD>"
            "<TD bgcolor=#C0C0C0 align=center width=15%><B>Commentaire</B></TD>"
            "<TD bgcolor=#C0C0C0 align=center width=15%><B>Titre</B></TD>"
            "<TD bgcolor=#C0C0C0 align=center width=10%><B>Int\u00e9r\u00eat</B></TD></TR><TD>");
        // By date (no date first), the composed note last.
        const QString rows = row(QStringLiteral("http://a.test/?q=1&amp;r=2"), {}, {}, QStringLiteral("miel"), QStringLiteral("Abeille"), {})
            + row(QStringLiteral("http://z.test/"), QStringLiteral("01/12/2026 10:00:00"), QStringLiteral("rayures"),
                  QStringLiteral("vu"), QStringLiteral("Z\u00e8bre"), QStringLiteral("pertinent"))
            + row(QStringLiteral("javascript:alert(1)"), QStringLiteral("02/12/2026 09:00:00"), QStringLiteral("&quot;x&quot;"),
                  QStringLiteral("-"), QStringLiteral("&lt;img src=x onerror=alert(1)&gt;"), QStringLiteral("-"), false)
            + row(address, QStringLiteral("22/12/2026 08:00:01"), QStringLiteral("Passage choisi \u00e9"), QStringLiteral("ok"),
                  QStringLiteral("Page A"), QStringLiteral("pertinent"));
        const QString foot = QStringLiteral("</FONT></TABLE><BR><BR></BODY></HTML>");
        QStringEncoder cp1252("windows-1252");
        const QByteArray expected = cp1252(head + QStringLiteral("\r\n") + rows + QStringLiteral("\r\n") + foot + QStringLiteral("\r\n"));
        const QByteArray written = app.fixture.readFile(QStringLiteral("notes.htm"));
        QCOMPARE(written, expected);
        QVERIFY(written.contains("Z\xe8" "bre"));
        QCOMPARE(app.rows("SELECT count(*) FROM notes"), QStringList{QStringLiteral("4")});
        // Opened in a new tab.
        QCOMPARE(int(app.w()->TabCount()), 2);
        QTRY_VERIFY_WITH_TIMEOUT(app.w()->ActiveBrowser()->LocationURL().endsWith(QLatin1String("/notes.htm")), 20000);
    }

    void composedNoteLife_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("storedBeforeQuitting");
        QTest::newRow("Quitter, pending") << "quit" << 2;
        QTest::newRow("Quitter after a move") << "move" << 3;
        QTest::newRow("Quitter after a sort") << "sort" << 3;
        QTest::newRow("Quitter after Effacer") << "delete" << 2;
        QTest::newRow("close box") << "close" << 2;
    }

    void composedNoteLife()
    {
        QFETCH(QString, action);
        QFETCH(int, storedBeforeQuitting);
        CollectionsApp app;
        QVERIFY(app.sql("INSERT INTO notes VALUES ('Z\xc3\xa8" "bre','http://z.test/','02/01/2026 10:00:00','-','-','-');"
                        "INSERT INTO notes VALUES ('Abeille','http://a.test/','01/01/2026 10:00:00','-','-','-');"));
        frmEnotes *n = open(app);
        QVERIFY(n);
        QCOMPARE(n->Adodc1->recordCount(), 3);
        if (action == QLatin1String("move")) {
            QTest::mouseClick(arrow(n, "MoveFirst"), Qt::LeftButton);
        } else if (action == QLatin1String("sort")) {
            QTest::keyClick(n->Combo2, Qt::Key_Home);   // "Titre"
            QCOMPARE(n->Adodc1->recordSource(), QStringLiteral("SELECT * FROM notes ORDER by Titre"));
            // The note that sorts last is the composed one ("Page A" after "Abeille" and before "Zèbre")...
            QCOMPARE(n->Adodc1->value(2, QStringLiteral("Titre")).toString(), QStringLiteral("Z\u00e8bre"));
        } else if (action == QLatin1String("delete")) {
            QTest::mouseClick(n->Command1, Qt::LeftButton);
            QTest::mouseClick(n->Command2, Qt::LeftButton);
        }
        QCOMPARE(app.rows("SELECT count(*) FROM notes"), QStringList{QString::number(storedBeforeQuitting)});
        if (action == QLatin1String("close"))
            n->close();
        else
            QTest::mouseClick(n->cmdAnnuler5, Qt::LeftButton);
        QVERIFY(app.gone(QStringLiteral("frmEnotes")));
        QCOMPARE(app.rows("SELECT Titre FROM notes ORDER BY Titre"),
                 (QStringList{QStringLiteral("Abeille"), QStringLiteral("Z\u00e8bre")}));
    }

    void clipboardFlow()
    {
        // No selection: whatever was on the clipboard is gone, the hint is shown.
        CollectionsApp app;
        QVERIFY(app.begin());
        QVERIFY(app.show(app.page(QStringLiteral("a"), QStringLiteral("Page A"), QStringLiteral("Premier passage")),
                         QStringLiteral("Page A")));
        QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
        app.item(QStringLiteral("mnu_Enotes"))->trigger();
        frmEnotes *n = app.loaded<frmEnotes>(QStringLiteral("frmEnotes"));
        QVERIFY(n);
        QCOMPARE(text(n->txtField[3]), Hint);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QCOMPARE(app.w()->SessionOps()[frmBrowser::OpCopy], QStringLiteral("-Copier-"));
        QCOMPARE(app.w()->SessionOps()[frmBrowser::OpNoteTaking], QStringLiteral("-Prise de notes-"));
        QCOMPARE(n->windowTitle(), QStringLiteral("Prise de notes (invit\u00e9)"));
        QCOMPARE(text(n->txtField[2]), QStringLiteral("Page A"));
        QCOMPARE(text(n->txtField[1]), CollectionsApp::url(app.pages.filePath(QStringLiteral("a.htm"))));
        QCOMPARE(text(n->txtField[4]), QStringLiteral("-"));
        QCOMPARE(n->Combo2->currentText(), QStringLiteral("Date"));
        QTest::mouseClick(n->cmdAnnuler5, Qt::LeftButton);
        QVERIFY(app.gone(QStringLiteral("frmEnotes")));

        // A selection: the passage reaches the note at once.
        QVERIFY(app.select(QStringLiteral("Premier passage")));
        app.item(QStringLiteral("mnu_Enotes"))->trigger();
        n = app.loaded<frmEnotes>(QStringLiteral("frmEnotes"));
        QVERIFY(n);
        QCOMPARE(text(n->txtField[3]), QStringLiteral("Premier passage"));
        const qint64 composed = n->composedKey();

        // The window already open: the copy and the labels happen, nothing in it changes.
        app.w()->clearSessionOps();
        app.w()->ActiveBrowser()->page()->runJavaScript(QStringLiteral("document.getElementById('p').textContent = 'Second';"));
        QVERIFY(app.select(QStringLiteral("Second")));
        typeInto(n->txtField[4], QStringLiteral("mon avis"));
        app.item(QStringLiteral("mnu_Enotes"))->trigger();
        QCOMPARE(app.loaded<frmEnotes>(QStringLiteral("frmEnotes")), n);
        QCOMPARE(n->composedKey(), composed);
        QCOMPARE(text(n->txtField[3]), QStringLiteral("Premier passage"));
        QCOMPARE(text(n->txtField[4]), QStringLiteral("mon avis"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Second"));
        QCOMPARE(app.w()->SessionOps()[frmBrowser::OpCopy], QStringLiteral("-Copier-"));
        QCOMPARE(app.w()->SessionOps()[frmBrowser::OpNoteTaking], QStringLiteral("-Prise de notes-"));
    }

    void storing_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored") << "as shipped" << true;
        QTest::newRow("missing database") << "missing" << false;
        QTest::newRow("store refused by the database") << "refusing" << false;
    }

    void storing()
    {
        QFETCH(QString, database);
        QFETCH(bool, stored);
        CollectionsApp app;
        if (database == QLatin1String("refusing"))
            QVERIFY(app.sql("CREATE TRIGGER refuse BEFORE INSERT ON notes BEGIN SELECT RAISE(ABORT,'refus'); END;"));
        if (database == QLatin1String("missing"))
            QVERIFY(QFile::remove(app.database()));
        frmEnotes *n = open(app);
        QVERIFY(n);
        typeInto(n->txtField[4], QStringLiteral("mon avis"));
        QTest::mouseClick(n->cmdOK0, Qt::LeftButton);
        const QString success = QStringLiteral("Votre s\u00e9lection est enregistr\u00e9e.");
        if (stored) {
            QVERIFY(app.gone(QStringLiteral("frmEnotes")));
            QCOMPARE(app.messages(), QStringList{success});
            QCOMPARE(app.calls.last().title, QStringLiteral("E-Notes"));
            QCOMPARE(app.calls.last().style, int(vbInformation));
            QCOMPARE(app.rows("SELECT Titre, Commentaire FROM notes"), QStringList{QStringLiteral("Page A|mon avis")});
            return;
        }
        const QString failure = QStringLiteral("La note n'a pas pu \u00eatre enregistr\u00e9e dans la base de donn\u00e9es. "
                                               "Elle reste affich\u00e9e dans la fen\u00eatre.");
        QCOMPARE(app.messages(), QStringList{failure});
        QVERIFY(!app.messages().contains(success));
        QCOMPARE(app.loaded<frmEnotes>(QStringLiteral("frmEnotes")), n);
        QCOMPARE(text(n->txtField[4]), QStringLiteral("mon avis"));
        // Nor does the page announce it.
        QTest::mouseClick(n->Command3, Qt::LeftButton);
        QCOMPARE(app.messages(), (QStringList{failure, failure}));
        QVERIFY(!QFile::exists(app.fixture.path(QStringLiteral("notes.htm"))));
        QCOMPARE(app.loaded<frmEnotes>(QStringLiteral("frmEnotes")), n);
        if (database == QLatin1String("missing"))
            QVERIFY(!QFile::exists(app.database()));
        else
            QCOMPARE(app.rows("SELECT count(*) FROM notes"), QStringList{QStringLiteral("0")});
    }

    void clockWritesOnlyTheComposedNote()
    {
        CollectionsApp app;
        QVERIFY(app.sql("INSERT INTO notes VALUES ('Ancienne','http://o.test/','01/01/2020 00:00:00','-','-','-');"));
        frmEnotes *n = open(app);
        QVERIFY(n);
        QCOMPARE(text(n->txtField[0]), QStringLiteral("21/12/2026 14:05:09"));   // at once, at load
        Clock::setFixed(T2);
        QTRY_COMPARE(text(n->txtField[0]), QStringLiteral("21/12/2026 14:06:30"));
        QTest::mouseClick(arrow(n, "MoveFirst"), Qt::LeftButton);   // stores the composed note
        Clock::setFixed(T3);
        n->Timer1_Timer();
        QCOMPARE(text(n->txtField[0]), QStringLiteral("01/01/2020 00:00:00"));
        QTest::mouseClick(arrow(n, "MoveLast"), Qt::LeftButton);
        n->Timer1_Timer();
        QCOMPARE(text(n->txtField[0]), QStringLiteral("21/12/2026 14:06:30"));
        QTest::mouseClick(arrow(n, "MoveFirst"), Qt::LeftButton);
        QCOMPARE(app.rows("SELECT Titre, Date FROM notes ORDER BY rowid"),
                 (QStringList{QStringLiteral("Ancienne|01/01/2020 00:00:00"), QStringLiteral("Page A|21/12/2026 14:06:30")}));
        QCOMPARE(n->Label4->text(), QStringLiteral("1/2"));
    }

    void sortEntries_data()
    {
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("titles");
        const QString a = QStringLiteral("Alpha"), b = QStringLiteral("b\u00e9ta"), p = QStringLiteral("Page A");
        QTest::newRow("Titre") << 0 << "SELECT * FROM notes ORDER by Titre" << QStringList{a, b, p};
        QTest::newRow("URL") << 1 << "SELECT * FROM notes ORDER by Adresse" << QStringList{p, b, a};
        QTest::newRow("Date") << 2 << "SELECT * FROM notes ORDER by Date" << QStringList{a, b, p};
        QTest::newRow("S\u00e9lection, case ignored") << 3 << "SELECT * FROM notes ORDER by S\u00e9lection" << QStringList{p, a, b};
        QTest::newRow("Commentaire, French order") << 4 << "SELECT * FROM notes ORDER by Commentaire" << QStringList{p, a, b};
        QTest::newRow("Int\u00e9r\u00eat") << 5 << "SELECT * FROM notes ORDER by Int\u00e9r\u00eat" << QStringList{p, a, b};
    }

    void sortEntries()
    {
        QFETCH(int, downs);
        QFETCH(QString, source);
        QFETCH(QStringList, titles);
        CollectionsApp app;
        QVERIFY(app.sql("INSERT INTO notes VALUES ('Alpha','http://z.test/','01/01/2026 00:00:00','za','\xc3\xa9tude','a');"
                        "INSERT INTO notes VALUES ('b\xc3\xa9ta','http://y.test/','02/01/2026 00:00:00','ZB','Zoo','B');"));
        frmEnotes *n = open(app);
        QVERIFY(n);
        QTest::keyClick(n->Combo2, Qt::Key_Home);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(n->Combo2, Qt::Key_Down);
        QCOMPARE(n->Adodc1->recordSource(), source);
        QStringList shown;
        for (int i = 0; i < n->Adodc1->recordCount(); ++i)
            shown << n->Adodc1->value(i, QStringLiteral("Titre")).toString();
        QCOMPARE(shown, titles);
    }

    void editAndLock()
    {
        CollectionsApp app;
        frmEnotes *n = open(app);
        QVERIFY(n);
        QCOMPARE(n->Command1->text(), QStringLiteral("Editer"));
        QVERIFY(!n->Command2->isEnabled());
        QVERIFY(!n->DataGrid1->isEnabled());
        QTest::mouseClick(n->Command1, Qt::LeftButton);
        QCOMPARE(n->Command1->text(), QStringLiteral("Verrouiller"));
        QVERIFY(n->Command2->isEnabled());
        QVERIFY(n->DataGrid1->isEnabled());
        QTest::mouseClick(n->Command1, Qt::LeftButton);
        QCOMPARE(n->Command1->text(), QStringLiteral("Editer"));
        QVERIFY(!n->Command2->isEnabled());
        QVERIFY(!n->DataGrid1->isEnabled());
    }
};

QORV_TEST_MAIN(TestNotes)
#include "tst_notes.moc"
