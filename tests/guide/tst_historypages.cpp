// Tests of the generated history and session pages: their bytes, escaping, and unwritable pages.
#include "HistoryApp.h"
#include "TestMain.h"

#include "guide/HistoryPages.h"
#include "guide/SessionLog.h"
#include "platform/TextFile.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// The pages as the program must write them, in Windows-1252, for the guest "invité".
const QByteArray HistoryHead(
    "<html>\r\n<title>Votre historique sur Internet</title>\r\n<font size=4 face=arial color=black><center"
    ">Historique de vos consultations :</center><br></br><font size=2 face=arial color=black>\r\n\r\n");
// Entry lines that open a link do not close it; the one closing tag stands here, at the start of
// the footer.
const QByteArray HistoryFooter(
    "</a><font size=1 face=arial color=black><br></br></HTML>\r\n");
// A hexadecimal escape takes in the hex digits that follow it, so the literals are split behind E9
// and the like; in the footers, where an e or a c comes next, the number would otherwise change.
// The text has four line ends, and pageRows() relies on that.
const QByteArray EditHead(
    "<html>\r\n<title>Historique de votre session</title><style type=text/css><!--A:link, A:visited { text"
    "-decoration: ; color: #0033FF; font-weight: normal } A:hover { font-weight: normal; font-style: norma"
    "l; text-decoration: ; color: #FF6633} }--></style>\r\n<body text=#000000 link=#0033FF vlink=#0033FF a"
    "link=#0033FF scrolling=yes><font size=3 face=arial color=black><center><u>Historique d\xE9""taill\xE9"""
    " de la session (invit\xE9"")</u> :</center></font><br></br>\r\n<table width=100% border=1 cellspacing"
    "=2 cellpadding=5><tr><td align=center>DATE ET HEURE</td><td align=center>ADRESSE URL</td><td align=ce"
    "nter>OPERATIONS</td></tr><font size=2 face=arial color=black>\r\n");
// Differs from EditHead in more than the style block: here the column titles come after the font
// tag, not before it. It has the same four line ends.
const QByteArray DetailsHead(
    "<html>\r\n<title>Historique de votre session</title>\r\n<body text=#000000 link=#0033FF vlink=#0033FF"
    " alink=#0033FF scrolling=yes><font size=3 face=arial color=black><center><u>Historique d\xE9""taill\xE9"""
    " de la session (invit\xE9"")</u> :</center></font><br></br>\r\n<table width=100% border=1 cellspacing"
    "=2 cellpadding=5><font size=2 face=arial color=black><tr><td align=center>DATE ET HEURE</td><td align"
    "=center>ADRESSE URL</td><td align=center>OPERATIONS</td></tr>\r\n");
const QByteArray EditFooter(
    "</font></table><br><table width=100% border=0 cellspacing=2 cellpadding=5><font size=2 face=arial col"
    "or=black>Ce tableau permet d'analyser les pages web consult\xE9""es, le temps pass\xE9"" sur chaque p"
    "age et les principaux types d'op\xE9""rations. Cet historique est enregistr\xE9"" sous forme de fichi"
    "er temporaire (cf 'historique.htm') dans le profil de chaque utilisateur. Attention : Il peut y avoir"
    " des doublons sur les derni\xE8""res pages consult\xE9""es mais le logiciel les supprime au fur et \xE0"""
    " mesure de la navigation. Il faut lire les op\xE9""rations en les d\xE9""calant d'une ligne vers le h"
    "aut et il n'y a pas forc\xE9""ment d'ordre chronologique dans les op\xE9""rations enregistr\xE9""es s"
    "ur chaque ligne. Le fichier est \xE9""cras\xE9"" apr\xE8""s chaque session, il est donc conseill\xE9"""
    " de l'imprimer ou d'en faire une sauvegarde avant de relancer le navigateur en utilisant le menu 'Fic"
    "hier/Enregistrer sous' (page Html).</table></font></body></HTML>\r\n");
const QByteArray DetailsFooter(
    "</table></font><br><font size=2 face=arial color=black><table width=100% border=0 cellspacing=2 cellp"
    "adding=5>Ce tableau permet d'analyser les pages web consult\xE9""es, le temps pass\xE9"" sur chaque p"
    "age et les principaux types d'op\xE9""rations : clic sur les boutons Pr\xE9""c\xE9""dent et Suivant, "
    "fonction Copier, prise de notes, ouverture d'un Document dans la m\xEA""me fen\xEA""tre ou dans une n"
    "ouvelle fen\xEA""tre, fermeture d'un ou plusieurs Onglets, erreur de navigation (erreur 404). Cet his"
    "torique est enregistr\xE9"" sous forme de fichier temporaire (cf 'historique.htm') dans le profil de "
    "chaque utilisateur. Attention : le fichier est \xE9""cras\xE9"" apr\xE8""s chaque session, il est don"
    "c conseill\xE9"" de l'imprimer ou d'en faire une sauvegarde avant de relancer le navigateur en utilis"
    "ant le menu 'Fichier/Enregistrer sous'(page Html).</table></font></body></HTML>\r\n");

// Time of the fixed clock and of second 0 in row(); second 1 stands for 09:07:04.
const QDateTime FixedTime(QDate(2024, 3, 5), QTime(9, 7, 3));

// Builds a row with the program's own formatter, so the page tests check how rows are wrapped and
// kept, not how a row is worded. `ops` goes into the copy slot whatever its text, and the other
// ten slots stay empty. The row lacks its closing tr tag, which is added when a page is written,
// as rowLines() does for the expected bytes.
QString row(bool green, int second, const QString &address, const QString &ops = QString())
{
    std::array<QString, 11> ops_;
    ops_[frmBrowser::OpCopy] = ops;
    return SessionLog::sessionRow(green, Clock::dateTimeText(FixedTime.addSecs(second)), address, ops_);
}

QByteArray rowLines(const QStringList &rows)
{
    QByteArray out;
    for (const QString &r : rows)
        out += r.toLatin1() + "</tr>\r\n";
    return out;
}

// The data rows of a session page: the lines between its four head lines and its footer.
QStringList pageRows(const QByteArray &page)
{
    // Six pieces are not rows: four head lines, the footer line and the empty piece behind the
    // last line end. A page with two rows splits into eight, and mid(4, 2) returns the two.
    QStringList lines = TextFile::decode(page).split(QStringLiteral("\r\n"));
    // The guard is needed because five pieces would give a length of -1, which mid() reads as
    // everything to the end.
    return lines.size() < 6 ? QStringList() : lines.mid(4, lines.size() - 6);
}

// Empty for a row without a link, such as the one for about:blank. The value is taken as written,
// up to the first closing bracket.
QString hrefOf(const QString &row)
{
    static const QRegularExpression href(QStringLiteral("<a href=([^>]*)>"));
    return href.match(row).captured(1);
}

QString operationsOf(const QString &row)
{
    const QString cell = QStringLiteral("</td><td width=42%>");
    // The address cell opens with the same 42% tag, so the search runs from the end to find the
    // operations cell.
    const qsizetype start = row.lastIndexOf(cell) + cell.size();
    return row.mid(start, row.indexOf(QStringLiteral("</td></font>"), start) - start);
}

// Every tag of a page is one the program writes itself, and every link is a
// plain web or file address in a single unquoted attribute.
QString markupFault(const QByteArray &page)
{
    // Names in lower case, as the tags found are lowered before the lookup. script and img are not
    // among them, so one that reached the page unescaped is reported by name.
    static const QSet<QString> known{"html", "title", "style", "body", "font", "center", "u", "br", "table",
                                     "tr", "td", "a", "/a", "/title", "/style", "/body", "/font", "/center",
                                     "/u", "/br", "/table", "/tr", "/td", "/html"};
    static const QRegularExpression tag(QStringLiteral("<(/?[A-Za-z!]+)"));
    // Blanks, quotes and angle brackets are refused inside the address: in an unquoted attribute a
    // blank ends the value and starts another attribute. An empty href is accepted.
    static const QRegularExpression link(QStringLiteral("^<a href=((https?|ftp|file):[^\\s<>\"]*)?>$"));
    const QString text = TextFile::decode(page);
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1).toLower();
        if (name.startsWith(QLatin1String("!--")) || name == QLatin1String("!"))
            continue;
        if (!known.contains(name))
            return QStringLiteral("unknown tag <%1").arg(name);
        if (name == QLatin1String("a")) {
            // Cuts the tag from its opening to the first closing bracket, both included, so the
            // anchored pattern has to match the whole tag, with no room for a second attribute.
            const QString whole = text.mid(m.capturedStart(), text.indexOf(QLatin1Char('>'), m.capturedStart()) - m.capturedStart() + 1);
            if (!link.match(whole).hasMatch())
                return QStringLiteral("bad link %1").arg(whole);
        }
    }
    return QString();
}

} // namespace

class TestHistoryPages : public QObject {
    Q_OBJECT
    std::unique_ptr<HistoryApp> shared;

    QString historyFile() const { return Paths::local(HistoryPages::historyPagePath(*shared->w())); }
    QString sessionFile() const { return Paths::local(HistoryPages::sessionPagePath(*shared->w())); }
    QAction *action(const char *name) const { return shared->w()->findChild<QAction *>(QLatin1String(name)); }

    // Runs a page command; true when it opened one more tab, which then shows `file`.
    bool opensTab(const std::function<void()> &command, const QString &file)
    {
        const qint16 tabs = shared->w()->TabCount();
        PageWait page(shared->client());
        command();
        // The count comes first: after a command that opened no tab, wait() would be waiting for a
        // load that does not come.
        if (shared->w()->TabCount() == tabs || !page.wait())
            return false;
        // A new tab is the last one; tabTag() leads from its number to the browser's index.
        const int index = shared->w()->tabTag(shared->w()->TabCount());
        return page.browser() == shared->browser(index) && shared->browser(index)->LocationURL() == HistoryApp::url(file);
    }
    // Leaves the program on one tab with its page completed, and its rows dropped.
    void settle()
    {
        // A failure here returns from settle() only, but it marks init() as failed, and Qt Test
        // then leaves out the test function.
        QVERIFY(shared->closeOtherTabs());
        shared->h()->Fermer_Click();
    }

private slots:
    void initTestCase()
    {
        // Set before the program starts, because its first page already logs a session row.
        Clock::setFixed(FixedTime);
        shared = std::make_unique<HistoryApp>();
        QVERIFY(shared->begin());
        // The name stands in the expected heads and in the profile path, so with another user
        // those comparisons would fail for the wrong reason.
        QCOMPARE(shared->w()->CurrentUser(), QStringLiteral("invit\u00e9"));
    }
    void cleanupTestCase()
    {
        // The program goes first, so the time stays fixed for as long as it runs.
        shared.reset();
        Clock::clearFixed();
    }
    void init() { settle(); }

    void historyPage_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("no entry") << QStringList() << HistoryHead + HistoryFooter;
        // The ampersand becomes an entity in the link and in the visible text alike. The %20 and
        // %C3%A7 are already encoded and must not be encoded a second time.
        QTest::newRow("two entries")
            << QStringList{QStringLiteral("http://127.0.0.1:8080/a.htm?x=1&y=2"),
                           QStringLiteral("file:///srv/Signets%20en%20Fran%C3%A7ais.htm")}
            << HistoryHead
                   + "<a href=http://127.0.0.1:8080/a.htm?x=1&amp;y=2>http://127.0.0.1:8080/a.htm?x=1&amp;y=2<br>\r\n"
                     "<a href=file:///srv/Signets%20en%20Fran%C3%A7ais.htm>file:///srv/Signets%20en%20Fran%C3%A7ais.htm<br>\r\n"
                   + HistoryFooter;
    }
    void historyPage()
    {
        QFETCH(QStringList, entries);
        QFETCH(QByteArray, expected);
        // An old page in place shows that the command replaces the file; left standing, it would
        // fail the comparison of the bytes.
        QVERIFY(writeAll(historyFile(), "une ancienne page"));
        shared->h()->Command4_Click();
        for (const QString &e : entries)
            shared->store()->append(e);
        QVERIFY(opensTab([this] { action("mnuHistoryHtml")->trigger(); }, historyFile()));
        // The page is written before its tab opens, so the visit to the page itself is not in it.
        QCOMPARE(readAll(historyFile()), expected);
        QCOMPARE(QFileInfo(historyFile()).path(), QDir(shared->fixture.appDir()).path());
    }

    void sessionPage_data()
    {
        QTest::addColumn<bool>("details");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QByteArray>("expected");
        const QStringList two{row(true, 0, QStringLiteral("http://127.0.0.1/a.htm")),
                              row(false, 1, QStringLiteral("about:blank"), QStringLiteral("-Copier-"))};
        QTest::newRow("Editer, no row") << false << QStringList() << EditHead + EditFooter;
        QTest::newRow("Editer, two rows") << false << two << EditHead + rowLines(two) + EditFooter;
        QTest::newRow("D\u00e9tails, two rows") << true << two << DetailsHead + rowLines(two) + DetailsFooter;
    }
    void sessionPage()
    {
        QFETCH(bool, details);
        QFETCH(QStringList, rows);
        QFETCH(QByteArray, expected);
        frmHistory *h = shared->h();
        // Replaces whatever rows the store holds, so the page shows exactly the given ones.
        h->store().setSessionRows(rows);
        if (details) {
            // The button belongs to the history window, so that is opened first; it must be hidden
            // again once the page is shown.
            h->mnu_EditViewHistory_Click();
            QVERIFY(opensTab([h] { h->Command2->click(); }, sessionFile()));
            QVERIFY(!h->isVisible());
        } else {
            QVERIFY(opensTab([this] { action("mnu_Session")->trigger(); }, sessionFile()));
        }
        QCOMPARE(readAll(sessionFile()), expected);
        QVERIFY(sessionFile().endsWith(QStringLiteral("/Profils/invit\u00e9/historique.htm")));
    }

    void repeatedRowsAreRemoved_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("kept");
        const QString a = QStringLiteral("http://127.0.0.1/a.htm"), b = QStringLiteral("http://127.0.0.1/b.htm");
        // The repeat is found although another row stands between the two, and the first of them
        // stays.
        QTest::newRow("the same row two apart") << QStringList{row(true, 0, a), row(false, 0, b), row(true, 0, a)}
                                                << QStringList{row(true, 0, a), row(false, 0, b)};
        QTest::newRow("the same row twice") << QStringList{row(true, 0, a), row(true, 0, a), row(false, 0, b)}
                                            << QStringList{row(true, 0, a), row(false, 0, b)};
        // Rows are compared as whole text, so a different colour, second or operation is enough to
        // keep two rows for one address.
        QTest::newRow("colours differ") << QStringList{row(true, 0, a), row(false, 0, a)}
                                        << QStringList{row(true, 0, a), row(false, 0, a)};
        QTest::newRow("seconds differ") << QStringList{row(true, 0, a), row(true, 1, a)}
                                        << QStringList{row(true, 0, a), row(true, 1, a)};
        QTest::newRow("operations differ") << QStringList{row(true, 0, a), row(true, 0, a, QStringLiteral("-Copier-"))}
                                           << QStringList{row(true, 0, a), row(true, 0, a, QStringLiteral("-Copier-"))};
    }
    void repeatedRowsAreRemoved()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, kept);
        shared->store()->setSessionRows(rows);
        // Calls the writer directly: no tab opens, so no new row joins the list being compared.
        // The repeats must leave the store as well as the page.
        QVERIFY(HistoryPages::writeSessionPage(*shared->w(), *shared->store(), HistoryPages::EditPage));
        QCOMPARE(shared->store()->sessionRows(), kept);
        // Replacing the empty match at the end of the text appends the closing tr tag that stored
        // rows lack.
        QCOMPARE(pageRows(readAll(sessionFile())), QStringList(kept).replaceInStrings(QRegularExpression("$"), "</tr>"));
    }

    void hostileTextNeverBecomesMarkup_data()
    {
        QTest::addColumn<QString>("where");   // "entry", "user" or "row"
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("written");   // a line the page must hold ("" for none)
        QTest::newRow("entry <script>") << "entry" << "<script>alert(1)</script>"
                                        << QByteArray("&lt;script&gt;alert(1)&lt;/script&gt;<br>\r\n");
        QTest::newRow("entry closing a quote") << "entry" << "\"><img src=x onerror=alert(1)>"
                                               << QByteArray("&quot;&gt;&lt;img src=x onerror=alert(1)&gt;<br>\r\n");
        QTest::newRow("entry javascript:") << "entry" << "javascript:alert(1)" << QByteArray("javascript:alert(1)<br>\r\n");
        QTest::newRow("entry JavaScript:") << "entry" << "JavaScript:alert(1)" << QByteArray("JavaScript:alert(1)<br>\r\n");
        QTest::newRow("entry with a blank in a link")
            << "entry" << "http://x.fr/ onmouseover=alert(1)"
            << QByteArray("<a href=http://x.fr/%20onmouseover=alert(1)>http://x.fr/ onmouseover=alert(1)<br>\r\n");
        QTest::newRow("entry with a link inside")
            << "entry" << "http://x.fr/\"><img src=x onerror=alert(1)>"
            << QByteArray("<a href=http://x.fr/&quot;&gt;&lt;img%20src=x%20onerror=alert(1)&gt;>"
                          "http://x.fr/&quot;&gt;&lt;img src=x onerror=alert(1)&gt;<br>\r\n");
        QTest::newRow("user <script>") << "user" << "<script>alert(1)</script>"
                                       << QByteArray("(&lt;script&gt;alert(1)&lt;/script&gt;)</u>");
        QTest::newRow("user closing a quote") << "user" << "\"><img onerror=alert(1)>"
                                              << QByteArray("(&quot;&gt;&lt;img onerror=alert(1)&gt;)</u>");
        QTest::newRow("row javascript:") << "row" << "javascript:alert(1)"
                                         << QByteArray("<td width=42%>javascript:alert(1)</td>");
        QTest::newRow("row closing a quote") << "row" << "about:\"><img src=x onerror=alert(1)>"
                                             << QByteArray("<td width=42%>about:&quot;&gt;&lt;img src=x onerror=alert(1)&gt;</td>");
    }
    void hostileTextNeverBecomesMarkup()
    {
        QFETCH(QString, where);
        QFETCH(QString, value);
        QFETCH(QByteArray, written);
        frmHistory *h = shared->h();
        QByteArray page;
        if (where == QLatin1String("entry")) {
            h->Command4_Click();
            h->store().append(value);
            QVERIFY(HistoryPages::writeHistoryPage(*shared->w(), h->store()));
            page = readAll(historyFile());
        } else {
            const QString user = shared->w()->Text3()->text();
            if (where == QLatin1String("user"))
                shared->w()->Text3()->setText(value);
            h->store().setSessionRows({row(true, 0, where == QLatin1String("row") ? value : QStringLiteral("http://127.0.0.1/a.htm"))});
            const bool ok = HistoryPages::writeSessionPage(*shared->w(), h->store(), HistoryPages::EditPage);
            shared->w()->Text3()->setText(user);
            QVERIFY(ok);
            page = readAll(sessionFile());
        }
        QVERIFY2(page.contains(written), page.constData());
        const QString fault = markupFault(page);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void unwritablePageIsNeverShownStale_data()
    {
        QTest::addColumn<bool>("sessionPage");
        QTest::addColumn<bool>("folderInTheWay");
        QTest::newRow("history page, a folder in its place") << false << true;
        QTest::newRow("session page, a folder in its place") << true << true;
        QTest::newRow("session page, an old page that cannot be changed") << true << false;
    }
    void unwritablePageIsNeverShownStale()
    {
        QFETCH(bool, sessionPage);
        QFETCH(bool, folderInTheWay);
        const QString file = sessionPage ? sessionFile() : historyFile();
        QFile::remove(file);
        const QByteArray stale("<html>une page d'un autre jour</html>");
        // Clears the page's place however the function is left; a folder still standing there
        // would block the pages of other tests.
        auto restore = qScopeGuard([&] {
            if (QFileInfo(file).isDir())
                QDir(file).removeRecursively();
            else
                makeWritable(file);
        });
        if (folderInTheWay) {
            // A folder under the page's own name cannot be written as a file, and with a file
            // inside it cannot be removed as an empty folder either.
            QVERIFY(QDir().mkpath(file));
            QVERIFY(writeAll(file + QStringLiteral("/index.htm"), stale));
        } else {
            QVERIFY(writeAll(file, stale));
            if (!makeUnwritable(file))
                QSKIP("this file system cannot make a file unwritable for this user");
        }
        shared->store()->setSessionRows({row(true, 0, QStringLiteral("http://127.0.0.1/a.htm"))});
        const qint16 tabs = shared->w()->TabCount();
        if (sessionPage)
            action("mnu_Session")->trigger();
        else
            action("mnuHistoryHtml")->trigger();
        const bool opened = shared->w()->TabCount() > tabs;
        if (!folderInTheWay)
            makeWritable(file);
        // With a folder in the way there is one right outcome: no tab. For the unwritable page two
        // are accepted, since whether such a file can be deleted depends on the system.
        if (folderInTheWay) {
            QVERIFY(!opened);
            QCOMPARE(readAll(file + QStringLiteral("/index.htm")), stale);
        } else if (opened) {
            // Removing the old page was allowed: the new one stands in its place.
            QVERIFY(readAll(file).startsWith("<html>\r\n"));
        } else {
            // No tab was opened, so the old page may stay on disk; what must not happen is a tab
            // that shows it.
            QCOMPARE(readAll(file), stale);
        }
    }

    // The program driven through its own commands, on the real engine.
    void sessionPageOfARealSession()
    {
        HistoryApp t;
        std::unique_ptr<QSignalSpy> completions;
        // Runs before the first navigation. A spy connected after begin() could miss the
        // about:blank page, which counts among the five completions below.
        t.beforeStart = [&](QorvApplication &a) {
            History::install(*a.mainWindow());
            completions = std::make_unique<QSignalSpy>(a.mainWindow(), &frmBrowser::navigateComplete);
        };
        const QString a = t.page(QStringLiteral("A")), b = t.page(QStringLiteral("B")), c = t.page(QStringLiteral("C"));
        QVERIFY(t.begin());
        QVERIFY(t.loadAndLog(0, a));
        QVERIFY(t.loadAndLog(0, b));
        QAction *back = t.w()->findChild<QAction *>(QStringLiteral("Back"));
        QVERIFY(back);
        int rows = t.store()->sessionRows().size();
        back->trigger();
        // Going back completes some time after the trigger, so the new row is polled for.
        QTRY_COMPARE(t.store()->sessionRows().size(), rows + 1);
        QCOMPARE(t.browser(0)->LocationURL(), t.url(a));
        rows = t.store()->sessionRows().size();
        QVERIFY(t.openTab(c));
        QCOMPARE(t.store()->sessionRows().size(), rows + 1);

        QAction *session = t.w()->findChild<QAction *>(QStringLiteral("mnu_Session"));
        PageWait shown(t.client());
        session->trigger();
        const QString file = t.profileFile(QStringLiteral("historique.htm"));
        // The file can be read at once: it is written before the command returns, and the load in
        // the new tab has not added its row to it.
        const QStringList written = pageRows(readAll(file));
        // Five completed pages: about:blank at the start, A, B, A again by going back, and C in a
        // new tab.
        QCOMPARE(completions->count(), 5);
        QCOMPARE(written.size(), completions->count());
        const QStringList hrefs{QString(), t.url(a), t.url(b), t.url(a), t.url(c)};
        for (int i = 0; i < written.size(); ++i) {
            // Colours alternate from green on the first row, so a lost row would shift the colours
            // of those after it.
            QVERIFY2(written[i].startsWith(QStringLiteral("<font size=2 face=arial color=black><tr bgcolor=")
                                           + (i % 2 == 0 ? "#82FF82" : "#CA95FF")),
                     qPrintable(written[i]));
            QCOMPARE(hrefOf(written[i]), hrefs[i]);
            // An operation stands on the row of the page it led to: going back on row 3, the new
            // tab on row 4. Rows 1 and 3 both hold A in the same colour while the clock stands
            // still, so this text is what keeps row 3 from being removed as a repeat.
            QCOMPARE(operationsOf(written[i]).count(QStringLiteral("-Pr\u00e9c\u00e9dent-")), i == 3 ? 1 : 0);
            QCOMPARE(operationsOf(written[i]).count(QStringLiteral("-Nouvel onglet-")), i == 4 ? 1 : 0);
        }
        QVERIFY(written[0].contains(QStringLiteral("<td width=42%>about:blank</td>")));

        // Showing the page was itself a navigation: the next page holds its row.
        QVERIFY(shown.wait());
        QCOMPARE(completions->count(), 6);
        // The second run writes the file anew, now with a last row that links to the page's own
        // address and names the new tab it was shown in.
        session->trigger();
        const QString last = pageRows(readAll(file)).last();
        QCOMPARE(hrefOf(last), t.url(file));
        QCOMPARE(operationsOf(last).count(QStringLiteral("-Nouvel onglet-")), 1);
    }
};

QORV_TEST_MAIN(TestHistoryPages)
#include "tst_historypages.moc"
