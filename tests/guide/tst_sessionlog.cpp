// Tests of the session log: row colours, labels per row, frames, background tabs and load errors.
#include "HistoryApp.h"
#include "LoopbackServer.h"
#include "TestMain.h"

#include "browser/MainToolBar.h"
#include "guide/SessionLog.h"

#include <QTabBar>
#include <QToolButton>

namespace {

// Checks the HTML rows that the session log writes, first as pure text and then through a running
// application. The data-driven test hands SessionLog::sessionRow a colour, a time, an address and
// a set of labels, and compares the whole string. The application tests share one path: labels are
// put in the window's slots, a page is loaded, and the store's rows, entries and colour toggle are
// read back. Every test runs with the clock fixed at the time below, so the date cell of a row can
// be compared letter for letter.
const QDateTime FixedTime(QDate(2024, 3, 5), QTime(9, 7, 3));
// The opening of a row up to its date cell. sessionRow is expected to give this colour for true
// and Mauve for false, so startsWith on either constant is enough to tell a row's colour.
const QString Green = QStringLiteral("<font size=2 face=arial color=black><tr bgcolor=#82FF82><td width=16%>");
const QString Mauve = QStringLiteral("<font size=2 face=arial color=black><tr bgcolor=#CA95FF><td width=16%>");

// Shifts a zero-based list to slots numbered from 1: labels[0] lands in ops[1] and labels[9] in
// ops[10]. Slot 0 stays empty, a short list leaves the remaining slots empty, and anything after
// the tenth label is dropped, which keeps the index inside the array.
std::array<QString, 11> slotsFrom(const QStringList &labels)
{
    std::array<QString, 11> ops;
    for (int i = 0; i < labels.size() && i < 10; ++i)
        ops[i + 1] = labels.at(i);
    return ops;
}

// Returns the text between "<a href=" (8 characters) and the next ">", or a null string when the
// row has no link. The text comes back as the row holds it, with "&" still written "&amp;", so it
// equals a raw address only if that address has nothing to escape.
QString hrefOf(const QString &row)
{
    const qsizetype start = row.indexOf(QLatin1String("<a href="));
    if (start < 0)
        return QString();
    return row.mid(start + 8, row.indexOf(QLatin1Char('>'), start) - start - 8);
}

// Returns the labels cell alone. The separator stands twice in a row, before the address and
// before the labels, hence the search from the end. A row ending in "</a></td><td
// width=42%>-Copier-</td></font>" gives "-Copier-".
QString operationsOf(const QString &row)
{
    const QString cell = QStringLiteral("</td><td width=42%>");
    const qsizetype start = row.lastIndexOf(cell) + cell.size();
    return row.mid(start, row.size() - start - int(qstrlen("</td></font>")));
}

} // namespace

class TestSessionLog : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init and cleanup around each test function and each data row, and cleanup runs
    // after a failure too, so the fixed time does not outlive the test that needed it.
    void init() { Clock::setFixed(FixedTime); }
    void cleanup() { Clock::clearFixed(); }

    void sessionRow_data()
    {
        QTest::addColumn<bool>("green");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("labels");   // slots 1 to 10
        QTest::addColumn<QString>("expected");
        const QString a = QStringLiteral("http://127.0.0.1:8080/a.htm?x=1&y=2");
        const QString shown = QStringLiteral("http://127.0.0.1:8080/a.htm?x=1&amp;y=2");   // as the page holds it
        QTest::newRow("no slot") << true << a << QStringList()
                                 << Green + "05/03/2024 09:07:03</td><td width=42%><a href=" + shown + ">" + shown
                                        + "</a></td><td width=42%></td></font>";
        // Six empty labels come first, so the seventh string fills slot 7 and the tenth slot 10.
        // The empty slots between them leave no separator or space in the cell.
        QTest::newRow("slots 7 and 10 side by side")
            << false << a
            << QStringList{{}, {}, {}, {}, {}, {}, QStringLiteral("Lien dans nouvelle fen\u00eatre"), {}, {},
                           QStringLiteral("Erreur de navigation")}
            << Mauve + "05/03/2024 09:07:03</td><td width=42%><a href=" + shown + ">" + shown
                   + QStringLiteral("</a></td><td width=42%>Lien dans nouvelle fen\u00eatreErreur de navigation</td></font>");
        // The double hyphens in the expected text are the end of one label meeting the start of
        // the next; the labels of slots 7 and 10 carry no hyphens of their own.
        QTest::newRow("all ten slots in order")
            << true << a
            << QStringList{QStringLiteral("-Clic-"), QStringLiteral("-Pr\u00e9c\u00e9dent-"), QStringLiteral("-Suivant-"),
                           QStringLiteral("-Copier-"), QStringLiteral("-Fermeture d'onglet(s)-"),
                           QStringLiteral("-Nouvel onglet-"), QStringLiteral("Lien dans nouvelle fen\u00eatre"),
                           QStringLiteral("-Document local dans la m\u00eame fen\u00eatre-"),
                           QStringLiteral("-Prise de notes-"), QStringLiteral("Erreur de navigation")}
            << Green + "05/03/2024 09:07:03</td><td width=42%><a href=" + shown + ">" + shown
                   + QStringLiteral("</a></td><td width=42%>-Clic--Pr\u00e9c\u00e9dent--Suivant--Copier--Fermeture "
                                    "d'onglet(s)--Nouvel onglet-Lien dans nouvelle fen\u00eatre-Document local dans la "
                                    "m\u00eame fen\u00eatre--Prise de notes-Erreur de navigation</td></font>");
        // An empty address still gets a link, with nothing in it, unlike about:blank in the next
        // case, which is written as plain text.
        QTest::newRow("empty address") << true << QString() << QStringList()
                                       << Green + "05/03/2024 09:07:03</td><td width=42%><a href=></a></td><td width=42%></td></font>";
        QTest::newRow("the empty page is no link")
            << false << QStringLiteral("about:blank") << QStringList()
            << Mauve + "05/03/2024 09:07:03</td><td width=42%>about:blank</td><td width=42%></td></font>";
        // Even without a link the address is escaped, quotes included, so its "<b>" shows as
        // characters and does not become markup in the page.
        QTest::newRow("a script address is text")
            << true << QStringLiteral("javascript:alert(\"<b>\")") << QStringList()
            << Green + "05/03/2024 09:07:03</td><td width=42%>javascript:alert(&quot;&lt;b&gt;&quot;)</td><td width=42%></td></font>";
    }
    void sessionRow()
    {
        QFETCH(bool, green);
        QFETCH(QString, address);
        QFETCH(QStringList, labels);
        QFETCH(QString, expected);
        QCOMPARE(SessionLog::sessionRow(green, Clock::nowText(), address, slotsFrom(labels)), expected);
    }

    void coloursAlternateAndSurviveFermer()
    {
        HistoryApp t;
        QVERIFY(t.begin());
        const QString a = t.url(t.page(QStringLiteral("A")));
        QVERIFY(t.loadAndLog(0, t.page(QStringLiteral("A"))));
        QVERIFY(t.loadAndLog(0, t.page(QStringLiteral("B"))));
        const QStringList rows = t.store()->sessionRows();
        // Starting the application already wrote the about:blank row, so two loads make three
        // rows: green, mauve, green.
        QCOMPARE(rows.size(), 3);
        QVERIFY(rows[0].startsWith(Green + QStringLiteral("05/03/2024 09:07:03</td><td width=42%>about:blank</td>")));
        QVERIFY(rows[1].startsWith(Mauve + QStringLiteral("05/03/2024 09:07:03</td><td width=42%><a href=") + a + '>' + a + "</a>"));
        QVERIFY(rows[2].startsWith(Green));
        // The toggle reads 0 after a green row and -1 after a mauve one.
        QCOMPARE(t.store()->SessionRowToggle, qint16(0));

        // Dropping the rows keeps the toggle: the next row goes on with the other colour.
        t.h()->Fermer_Click();
        QVERIFY(t.store()->sessionRows().isEmpty());
        QCOMPARE(t.store()->SessionRowToggle, qint16(0));
        QVERIFY(t.loadAndLog(0, t.page(QStringLiteral("C"))));
        QCOMPARE(t.store()->sessionRows().size(), 1);
        QVERIFY(t.store()->sessionRows()[0].startsWith(Mauve));
        QCOMPARE(t.store()->SessionRowToggle, qint16(-1));
    }

    void labelSetThreeTimesStandsOnce()
    {
        HistoryApp t;
        QVERIFY(t.begin());
        // The label is set after begin(), whose own row would otherwise have taken it. A slot
        // holds one text, so setting it again replaces the text and does not add to it.
        for (int i = 0; i < 3; ++i)
            t.w()->setSessionOp(frmBrowser::OpCopy, QStringLiteral("-Copier-"));
        QVERIFY(t.loadAndLog(0, t.page(QStringLiteral("A"))));
        QCOMPARE(t.store()->sessionRows().last().count(QStringLiteral("-Copier-")), 1);
        // Writing the row must empty all ten slots, not just the one used, or old labels would
        // show up in the next row. The loop counts on the slot constants being consecutive.
        for (int slot = frmBrowser::OpClick; slot <= frmBrowser::OpNavigateError; ++slot)
            QVERIFY2(t.w()->SessionOps()[slot].isEmpty(), qPrintable(QString::number(slot)));
    }

    void framesetLabelsGoIntoItsFirstRow()
    {
        HistoryApp t;
        LoopbackServer server;
        server.serve(QStringLiteral("/a.htm"), "<html><body>A</body></html>");
        server.serve(QStringLiteral("/b.htm"), "<html><body>B</body></html>");
        server.serve(QStringLiteral("/top.htm"), "<html><head><title>Cadres</title></head><frameset cols='50%,50%'>"
                                                 "<frame src='a.htm'><frame src='b.htm'></frameset></html>");
        const QString top = server.url(QStringLiteral("/top.htm")).toString(QUrl::FullyEncoded);
        QVERIFY(t.begin());
        const int before = t.store()->sessionRows().size();
        // Set once before the load: the first of the three rows uses the label up and the other
        // two must come out without it.
        t.w()->setSessionOp(frmBrowser::OpCopy, QStringLiteral("-Copier-"));
        QVERIFY(t.load(0, top));
        QTRY_COMPARE(t.store()->sessionRows().size(), before + 3);   // two frames, then the page
        const QStringList rows = t.store()->sessionRows().mid(before);
        QVERIFY(rows[0].contains(QStringLiteral("-Copier-")));
        QVERIFY(!rows[1].contains(QStringLiteral("-Copier-")));
        QVERIFY(!rows[2].contains(QStringLiteral("-Copier-")));
        // The frames' rows carry the address of the frameset page, not a.htm or b.htm.
        for (const QString &row : rows)
            QCOMPARE(hrefOf(row), top);
    }

    void backgroundCompletionRecordsTheActiveTab()
    {
        HistoryApp t;
        QVERIFY(t.begin());
        QVERIFY(t.loadAndLog(0, t.page(QStringLiteral("A"))));
        const QString b = t.url(t.page(QStringLiteral("B")));
        const int rowsBefore = t.store()->sessionRows().size();
        // The new tab becomes the current one. Tabs count from 1 while browser indexes count from
        // 0, so browser(0) below is tab 1.
        t.w()->NewTab(t.page(QStringLiteral("B")), 2);
        QTRY_COMPARE(t.store()->sessionRows().size(), rowsBefore + 1);
        QCOMPARE(t.w()->CurrentTab(), qint16(2));

        const QString c = t.url(t.page(QStringLiteral("C")));
        QVERIFY(t.loadAndLog(0, t.page(QStringLiteral("C"))));   // tab 1, in the background
        QCOMPARE(t.browser(0)->LocationURL(), c);
        QCOMPARE(t.w()->CurrentTab(), qint16(2));
        // The load that ended was C's, yet the row repeats B, because a row takes the address of
        // the tab in front. C therefore reaches neither the rows nor the entries.
        QCOMPARE(hrefOf(t.store()->sessionRows().last()), b);
        QCOMPARE(t.store()->entries().last(), b);
        QVERIFY(!t.store()->entries().contains(c));
    }

    void emptyActiveAddressAddsNoEntry()
    {
        HistoryApp t;
        QVERIFY(t.begin());
        t.w()->NewTab(QString(), 2);   // a blank tab that never loads
        QVERIFY(t.w()->ActiveBrowser()->LocationURL().isEmpty());
        // Taken after the blank tab is open, so the comparison at the end covers only what the
        // load in tab 1 does. That load adds a row with an empty link but no entry.
        const QStringList entries = t.store()->entries();
        QVERIFY(t.loadAndLog(0, t.page(QStringLiteral("A"))));
        QVERIFY(t.store()->sessionRows().last().contains(QStringLiteral("</td><td width=42%><a href=></a></td>")));
        QCOMPARE(t.store()->entries(), entries);
    }

    // A page that has been reached is visited, whether or not its load then ends:
    // its row is written once, with the labels gathered before it, and its
    // address goes into the history.
    void pageThatDoesNotEndGetsItsRowOnce_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("never ends") << false;
        QTest::newRow("stopped with Arr\u00eater") << true;
    }
    void pageThatDoesNotEndGetsItsRowOnce()
    {
        QFETCH(bool, stopped);
        HistoryApp t;
        LoopbackServer server;
        // The literal is split after \xE9 because a hex escape takes in every hex digit that
        // follows, and the "b" of "but" is one.
        server.serveUnfinished(QStringLiteral("/sans-fin"), "<html><head><title>Sans fin</title></head><body>d\xE9" "but");
        const QString endless = server.url(QStringLiteral("/sans-fin")).toString(QUrl::FullyEncoded);
        QVERIFY(t.begin());
        const int before = t.store()->sessionRows().size();
        t.w()->setSessionOp(frmBrowser::OpCopy, QStringLiteral("-Copier-"));
        // This load has no end to wait for, so the test starts it and then waits for the row
        // itself.
        t.browser(0)->Navigate(endless);
        QVERIFY(QTest::qWaitFor([&] { return t.store()->sessionRows().size() == before + 1; }, 10000));
        // Still busy with the row already there: the row cannot have come from the end of the
        // load.
        QVERIFY(t.browser(0)->Busy());
        QCOMPARE(hrefOf(t.store()->sessionRows().last()), endless);
        QCOMPARE(operationsOf(t.store()->sessionRows().last()), QStringLiteral("-Copier-"));
        QCOMPARE(t.store()->entries().last(), endless);
        if (stopped) {
            auto *bar = t.w()->findChild<MainToolBar *>(QStringLiteral("tbToolBar"));
            QVERIFY(bar);
            // The toolbar keeps actions; the button that can be clicked is the widget made for the
            // action. The cast gives null if that widget is of another kind, which the next check
            // catches.
            auto *stop = qobject_cast<QToolButton *>(bar->widgetForAction(bar->buttonByKey(QStringLiteral("Stop"))));
            QVERIFY(stop);
            QTest::mouseClick(stop, Qt::LeftButton, {}, QPoint(4, stop->height() / 2));
            QVERIFY(QTest::qWaitFor([&] { return !t.browser(0)->Busy(); }, 10000));
        }
        // The pupil goes on to another page: its row follows, none more for the first.
        const QString a = t.url(t.page(QStringLiteral("A")));
        t.browser(0)->Navigate(t.page(QStringLiteral("A")));
        QVERIFY(QTest::qWaitFor([&] { return hrefOf(t.store()->sessionRows().last()) == a; }, 10000));
        // Waiting for the load to end as well gives a surplus row the chance to appear before the
        // rows are counted.
        QVERIFY(QTest::qWaitFor([&] { return !t.browser(0)->Busy(); }, 10000));
        const QStringList rows = t.store()->sessionRows().mid(before);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(hrefOf(rows[0]), endless);
        // Leaving the page, stopped or not, must not enter its address a second time.
        QCOMPARE(t.store()->entries().count(endless), 1);
    }

    void navigateErrorLabelsTheRowOfItsLoad()
    {
        HistoryApp t;
        QVERIFY(t.begin());
        // filePath only puts the path together and creates no file, so the load is bound to fail.
        const QString missing = t.pages.filePath(QStringLiteral("absent.htm"));
        QVERIFY(t.loadAndLog(0, missing));
        // Counted in the labels cell alone, so text in the address cannot affect the result. A
        // failed load still writes its row, and the label is used up with it: the slot is empty
        // afterwards and the next page's row is free of it.
        QCOMPARE(operationsOf(t.store()->sessionRows().last()).count(QStringLiteral("Erreur de navigation")), 1);
        QVERIFY(t.w()->SessionOps()[frmBrowser::OpNavigateError].isEmpty());
        QVERIFY(t.loadAndLog(0, t.page(QStringLiteral("A"))));
        QVERIFY(!t.store()->sessionRows().last().contains(QStringLiteral("Erreur de navigation")));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included here,
// after the class; without it the program does not link.
QORV_TEST_MAIN(TestSessionLog)
#include "tst_sessionlog.moc"
