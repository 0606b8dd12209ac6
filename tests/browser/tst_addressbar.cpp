// Tests of the address bar: completion as keys are typed, the typed addresses, navigating from it.
#include "LoopbackServer.h"
#include "FakeVisited.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/AddressBar.h"
#include "browser/AddressList.h"
#include "browser/BrowserCommands.h"
#include "browser/VisitedAddresses.h"
#include "browser/frmBrowser.h"
#include "platform/Registry.h"
#include "platform/WebBrowser.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>

using Completion = AddressBar::Completion;
// Lets a Completion travel through QVariant, which addColumn and QFETCH need to carry the expected
// value of each row of complete_data.
Q_DECLARE_METATYPE(Completion)

namespace {

// The program on its empty page, the address bar in place, `visited` as its
// visited-address list.
class Bar : public RunningApp {
public:
    // The window holds a pointer to this object, so a test may fill the list before begin() or
    // change it while the program runs, and can read back what the program did to it.
    FakeVisited visited;
    Bar()
    {
        // With this setting the bar is empty once begin() returns, which keystrokesOnTheBar checks
        // before it types.
        configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        // The hook captures this and has to be set before begin(). It puts the fake list in place
        // first and installs the commands after.
        beforeStart = [this](QorvApplication &a) {
            a.mainWindow()->setVisitedAddresses(&visited);
            BrowserCommands::install(*a.mainWindow());
        };
    }
    // False when either step fails; the wait is not tried if the start failed. Tests wrap it in
    // QVERIFY so that they stop there.
    bool begin() { return start() && waitForFirstPage(); }
    QComboBox *bar() const { return window()->cboAddress(); }
    QLineEdit *edit() const { return bar()->lineEdit(); }
    const AddressBar &address() const { return BrowserCommands::of(*window())->addressBar(); }
    // Reads the widget's own items, whereas address().listEntries() gives the address bar's list.
    // duplicatesRemoved compares both with the same expected list.
    QStringList comboItems() const
    {
        QStringList items;
        for (int i = 0; i < bar()->count(); ++i)
            items << bar()->itemText(i);
        return items;
    }
};

QByteArray registryFile(const QStringList &values)
{
    QByteArray text = "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\TypedURLs]\r\n";
    for (const QString &v : values)
        text += v.toLatin1() + "\r\n";
    return text;
}

} // namespace

class TestAddressBar : public QObject {
    Q_OBJECT
private slots:
    // Each expected Completion holds the full text, the position where the selected tail starts
    // and the length of that tail. The start equals the length of the typed text, so the next key
    // replaces only what was added.
    void complete_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<Completion>("expected");
        const QStringList list{QStringLiteral("http://b.fr/"), QStringLiteral("http://exemple.fr/doc"),
                               QStringLiteral("http://exemple.fr/doc/suite")};
        // Nine characters are typed and the entry has 21, so the selection starts at 9 and covers
        // the remaining 12.
        QTest::newRow("prefix") << "http://ex" << list << Completion{"http://exemple.fr/doc", 9, 12};
        QTest::newRow("other case keeps the typed case") << "HTTP://EX" << list << Completion{"HTTP://EXemple.fr/doc", 9, 12};
        // Without a match the text comes back unchanged, with an empty selection at its end.
        QTest::newRow("no match") << "ftp://" << list << Completion{"ftp://", 6, 0};
        QTest::newRow("exact entry") << "http://b.fr/" << list << Completion{"http://b.fr/", 12, 0};
        // Every entry begins with an empty text, yet nothing is proposed for it.
        QTest::newRow("empty text") << "" << list << Completion{"", 0, 0};
        // 19 characters typed out of 21 leave a tail of 2. The longer "/doc/suite" also matches
        // but stands later in the list.
        QTest::newRow("first match wins") << "http://exemple.fr/d" << list << Completion{"http://exemple.fr/doc", 19, 2};
        // The exact entry comes first and ends the search, so the tail is empty and "/doc/suite"
        // is not offered.
        QTest::newRow("first match wins, even exact") << "http://exemple.fr/doc" << list
                                                      << Completion{"http://exemple.fr/doc", 21, 0};
        QTest::newRow("empty list") << "http" << QStringList() << Completion{"http", 4, 0};
    }
    void complete()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, list);
        QFETCH(Completion, expected);
        AddressList entries;
        entries.addVisited(list);
        const Completion c = AddressBar::complete(text, entries);
        QCOMPARE(c.text, expected.text);
        QCOMPARE(c.selStart, expected.selStart);
        QCOMPARE(c.selLength, expected.selLength);
    }

    // Follows the text and its selected tail key by key. A completed tail is selected, so the next
    // character replaces it and completion starts over from what was really typed.
    void keystrokesOnTheBar()
    {
        Bar t;
        t.visited.list = {QStringLiteral("http://b.fr/"), QStringLiteral("http://exemple.fr/doc")};
        QVERIFY(t.begin());
        QCOMPARE(t.bar()->currentText(), QString());
        t.bar()->setEditText(QStringLiteral("x"));   // any change feeds the list
        // Empties the bar again so that the keys below build the text from nothing.
        t.bar()->setEditText(QString());

        QTest::keyClicks(t.bar(), QStringLiteral("HTTP://EX"));
        QCOMPARE(t.edit()->text(), QStringLiteral("HTTP://EXemple.fr/doc"));
        QCOMPARE(t.edit()->selectedText(), QStringLiteral("emple.fr/doc"));

        // Backspace takes the completed tail away and does not complete again.
        QTest::keyClick(t.bar(), Qt::Key_Backspace);
        QCOMPARE(t.edit()->text(), QStringLiteral("HTTP://EX"));
        // No tail is selected any more, so this one removes the typed "X".
        QTest::keyClick(t.bar(), Qt::Key_Backspace);
        QCOMPARE(t.edit()->text(), QStringLiteral("HTTP://E"));
        // Backspace leaves the suppression set; the next character typed clears it, as checked
        // further down.
        QVERIFY(t.window()->SuppressAutoComplete());

        // The next character completes again; so does each further one.
        QTest::keyClicks(t.edit(), QStringLiteral("x"));
        QCOMPARE(t.edit()->text(), QStringLiteral("HTTP://Exemple.fr/doc"));
        QCOMPARE(t.edit()->selectedText(), QStringLiteral("emple.fr/doc"));
        QVERIFY(!t.window()->SuppressAutoComplete());
        QTest::keyClicks(t.bar(), QStringLiteral("e"));
        QCOMPARE(t.edit()->text(), QStringLiteral("HTTP://Exemple.fr/doc"));
        QCOMPARE(t.edit()->selectedText(), QStringLiteral("mple.fr/doc"));

        // Delete types no character: the tail goes and nothing completes.
        QTest::keyClick(t.bar(), Qt::Key_Delete);
        QCOMPARE(t.edit()->text(), QStringLiteral("HTTP://Exe"));

        // A text that begins no entry stays as typed.
        QTest::keyClicks(t.bar(), QStringLiteral("z"));
        QCOMPARE(t.edit()->text(), QStringLiteral("HTTP://Exez"));
    }

    // Completion belongs to the user's keys alone. Text written by code, or by a page that
    // finished loading, has to stay as it is even when a list entry begins with it.
    void textSetByTheProgramIsNeverCompleted()
    {
        LoopbackServer server;
        server.serve(QStringLiteral("/p"), "<html><head><title>P</title></head><body>p</body></html>");
        const QString page = server.url(QStringLiteral("/p")).toString();
        Bar t;
        t.visited.list = {QStringLiteral("http://a.fr/page2"), page + QStringLiteral("2")};
        QVERIFY(t.begin());
        t.bar()->setEditText(QStringLiteral("x"));   // any change feeds the list
        t.bar()->setEditText(QString());
        // The user typed last: still, what the program writes is shown as written.
        QTest::keyClicks(t.bar(), QStringLiteral("h"));
        QCOMPARE(t.edit()->text(), QStringLiteral("http://a.fr/page2"));
        t.bar()->setEditText(QStringLiteral("http://a.fr/"));
        QCOMPARE(t.bar()->currentText(), QStringLiteral("http://a.fr/"));
        // A completed page writes its address into the bar.
        QVERIFY(t.load(0, page));
        QCOMPARE(t.bar()->currentText(), page);
    }

    // A school's long history, read while the first page loads: the first
    // keystrokes already complete from it, with the first entry in list order.
    void completesFromALongHistoryAtOnce()
    {
        QStringList lines;
        QByteArray file;
        for (int i = 0; i < 300000; ++i) {
            // The running number in the page name makes each line unique, while the sites repeat
            // every 997 lines. Many entries thus share a long beginning and the first match has to
            // be found among them.
            lines << QStringLiteral("https://www.site-%1.fr/page-%2.html").arg(i % 997).arg(i);
            file += lines.last().toLatin1() + "\r\n";
        }
        // A plain RunningApp, not Bar: the addresses must come from the history file through the
        // program's own store, not from the fake.
        RunningApp t;
        t.configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        // Written before start(), since the program reads it while starting.
        QVERIFY(t.fixture.writeFile(QStringLiteral("Profils/invit\u00e9/historique.txt"), file));
        QVERIFY(t.start());
        QComboBox *bar = t.window()->cboAddress();
        // Right after the load step, the file still being read: texts the
        // program sets, then the user's first key.
        bar->setEditText(QStringLiteral("x"));
        bar->setEditText(QString());
        // A single key, sent without waiting for the first page, has to find the first line of the
        // file already.
        QTest::keyClick(bar, 'h');
        QCOMPARE(bar->lineEdit()->text(), lines.first());
        QCOMPARE(bar->lineEdit()->selectedText(), lines.first().mid(1));
        QVERIFY(t.waitForFirstPage());
        bar->setEditText(QString());
        QTest::keyClicks(bar, QStringLiteral("HTTPS://WWW.SITE-99"));
        QCOMPARE(bar->lineEdit()->text(), QStringLiteral("HTTPS://WWW.SITE-99.fr/page-99.html"));
        QCOMPARE(bar->lineEdit()->selectedText(), QStringLiteral(".fr/page-99.html"));
        // Texts whose first entry stands far down the list.
        for (const QString &typed : {QStringLiteral("https://www.site-996.fr/page-29"), QStringLiteral("https://www.site-5.fr/page-1"),
                                     lines.at(150000).chopped(5), lines.last().chopped(3).toUpper()}) {
            const auto first = std::find_if(lines.cbegin(), lines.cend(),
                                            [&](const QString &l) { return l.startsWith(typed, Qt::CaseInsensitive); });
            QVERIFY(first != lines.cend());
            bar->setEditText(QString());
            QTest::keyClicks(bar, typed);
            // The typed part keeps its case, which matters for the last text, typed in capitals;
            // only the rest comes from the entry.
            QCOMPARE(bar->lineEdit()->text(), typed + first->mid(typed.size()));
        }
        // The file's addresses first, then the first page's.
        const QStringList listed = BrowserCommands::of(*t.window())->addressBar().listEntries();
        QCOMPARE(listed.size(), lines.size() + 1);
        QCOMPARE(listed.first(lines.size()), lines);
    }

    // These rows serve both the test on the fake list and the one on the program's store. The
    // first occurrence stays and later ones go: a, b, a, c, b, a becomes a, b, c.
    void duplicatesRemoved_data()
    {
        QTest::addColumn<QStringList>("visited");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("three and two times") << QStringList{"a", "b", "a", "c", "b", "a"} << QStringList{"a", "b", "c"};
        // Unlike completion, which ignores case, the removal of duplicates treats "A" and "a" as
        // two addresses.
        QTest::newRow("exact, case-sensitive") << QStringList{"A", "a", "A"} << QStringList{"A", "a"};
        QTest::newRow("order kept") << QStringList{"c", "b", "c", "a"} << QStringList{"c", "b", "a"};
        QTest::newRow("none") << QStringList{"x", "y"} << QStringList{"x", "y"};
    }
    // The same, in the program's own store of visited addresses (the history window's).
    void duplicatesRemovedFromTheProgramsStore_data() { duplicatesRemoved_data(); }
    // Uses no fake, so the store may already hold the empty page's address. That entry is read
    // first and expected at the front of each result.
    void duplicatesRemovedFromTheProgramsStore()
    {
        QFETCH(QStringList, visited);
        QFETCH(QStringList, expected);
        RunningApp t;
        t.configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        QVERIFY(t.start() && t.waitForFirstPage());
        VisitedAddresses *store = t.window()->visitedAddresses();
        QVERIFY(store);
        const QStringList before = store->entries();   // the empty page's address at most
        QVERIFY(before.size() <= 1);
        for (const QString &address : visited)
            store->append(address);
        // The change of text is what triggers the removal. It rewrites the store itself, not just
        // the list shown.
        t.window()->cboAddress()->setEditText(QStringLiteral("saisie"));
        QCOMPARE(store->entries(), before + expected);
        QCOMPARE(BrowserCommands::of(*t.window())->addressBar().listEntries(), before + expected);
        // Visits after that change: the next keystroke removes their duplicates
        // and lists the new address.
        for (const QString &address : visited)
            store->append(address);
        store->append(QStringLiteral("http://nouvelle.fr/"));
        QTest::keyClicks(t.window()->cboAddress(), QStringLiteral("!"));
        // The repeated visits vanish because their first copies are still in the store; only the
        // new address is added, at the end.
        const QStringList after = before + expected + QStringList{QStringLiteral("http://nouvelle.fr/")};
        QCOMPARE(store->entries(), after);
        QCOMPARE(BrowserCommands::of(*t.window())->addressBar().listEntries(), after);
    }
    void duplicatesRemoved()
    {
        QFETCH(QStringList, visited);
        QFETCH(QStringList, expected);
        Bar t;
        QVERIFY(t.begin());
        // Set after begin(), so that the change of text below is what brings these addresses into
        // the bar.
        t.visited.list = visited;
        t.bar()->setEditText(QStringLiteral("saisie"));
        // The fake's own list has been rewritten without duplicates, not only the copy shown in
        // the bar.
        QCOMPARE(t.visited.list, expected);
        QCOMPARE(t.address().listEntries(), expected);
        QCOMPARE(t.comboItems(), expected);
        // Feeding the list leaves the text alone, and each address is listed once.
        QCOMPARE(t.bar()->currentText(), QStringLiteral("saisie"));
        t.visited.list += visited;
        t.bar()->setEditText(QStringLiteral("encore"));
        QTest::keyClicks(t.bar(), QStringLiteral("!"));
        QCOMPARE(t.comboItems(), expected);
        // No entry begins with "encore!", so the key adds its character and nothing more.
        QCOMPARE(t.bar()->currentText(), QStringLiteral("encore!"));
    }

    // The rows hold raw registry lines. url0 is optional; from url1 on, the reading goes up by one
    // and stops at the first value that is absent, empty or not text.
    void typedUrls_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("expected");
        // url4 is absent, so the reading stops after url3 and does not reach url5.
        QTest::newRow("url1 to url3, url5 after a gap")
            << QStringList{"url1=http://a.fr/", "url2=http://b.fr/", "url3=http://c.fr/", "url5=http://e.fr/"}
            << QStringList{"http://a.fr/", "http://b.fr/", "http://c.fr/"};
        QTest::newRow("url0 and url1") << QStringList{"url0=http://z.fr/", "url1=http://a.fr/"}
                                       << QStringList{"http://z.fr/", "http://a.fr/"};
        QTest::newRow("url0 absent") << QStringList{"url1=http://a.fr/", "url2=http://b.fr/"}
                                     << QStringList{"http://a.fr/", "http://b.fr/"};
        // An unusable url0 is passed over and url1 is still read, whereas the same fault in url2,
        // in the next row, ends the list.
        QTest::newRow("url0 not text") << QStringList{"url0=dword:00000001", "url1=http://a.fr/"}
                                       << QStringList{"http://a.fr/"};
        QTest::newRow("a value that is not text ends the list")
            << QStringList{"url1=http://a.fr/", "url2=dword:0000002a", "url3=http://c.fr/"} << QStringList{"http://a.fr/"};
        QTest::newRow("an empty value ends the list") << QStringList{"url1=http://a.fr/", "url2=", "url3=http://c.fr/"}
                                                      << QStringList{"http://a.fr/"};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }
    void typedUrls()
    {
        QFETCH(QStringList, values);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("registre.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(registryFile(values));
        // Closing writes the buffered bytes to disk; Registry opens the file by its name
        // afterwards and would otherwise find it incomplete.
        f.close();
        QCOMPARE(AddressBar::typedUrls(Registry(f.fileName())), expected);
    }

    // Checks how the two sources merge: typed addresses first, in their numbered order, then the
    // visited ones not listed yet.
    void typedUrlsStayAtTheFront()
    {
        Bar t;
        QVERIFY(t.fixture.writeFile(QStringLiteral("registre.ini"),
                                    registryFile({"url1=http://a.fr/", "url2=http://b.fr/", "url3=http://c.fr/",
                                                  "url5=http://e.fr/"})));
        t.visited.list = {QStringLiteral("http://v.fr/"), QStringLiteral("http://b.fr/")};
        QVERIFY(t.begin());
        t.bar()->setEditText(QStringLiteral("x"));
        const QStringList expected{"http://a.fr/", "http://b.fr/", "http://c.fr/", "http://v.fr/"};
        QCOMPARE(t.comboItems(), expected);
        // Installing again (the window's own call and the test's) changes nothing.
        BrowserCommands::install(*t.window());
        QCOMPARE(t.comboItems(), expected);
        // A second installation that built the menu actions again would leave two objects of this
        // name under the window.
        QCOMPARE(t.window()->findChildren<QAction *>(QStringLiteral("mnu_EditCopy")).size(), 1);
        // Completion takes the typed addresses first.
        t.bar()->setEditText(QString());
        QTest::keyClicks(t.bar(), QStringLiteral("http://"));
        QCOMPARE(t.bar()->currentText(), QStringLiteral("http://a.fr/"));
    }

    void enterNavigatesOnce_data()
    {
        QTest::addColumn<QString>("text");       // "%1" stands for the server's address
        QTest::addColumn<bool>("listed");        // the text is an entry of the list
        QTest::addColumn<bool>("byCall");        // the key-press step run directly with 13
        QTest::newRow("a text of its own") << "%1" << false << false;
        QTest::newRow("a text equal to a list entry") << "%1" << true << false;
        QTest::newRow("without a scheme, as typed") << "127.0.0.1:%2/once" << false << false;
        QTest::newRow("the step run with 13") << "%1" << true << true;
    }
    // Enter must start one load and no more, whether or not the text is also an entry of the list,
    // where the combo box could react to the same key as a choice.
    void enterNavigatesOnce()
    {
        QFETCH(QString, text);
        QFETCH(bool, listed);
        QFETCH(bool, byCall);
        LoopbackServer server;
        server.serve(QStringLiteral("/once"), "<html><head><title>Une fois</title></head><body>1</body></html>");
        server.serve(QStringLiteral("/ensuite"), "<html><head><title>Ensuite</title></head><body>2</body></html>");
        const QUrl url = server.url(QStringLiteral("/once"));
        // Two replacements rather than arg(), which fills the lowest-numbered marker present: in
        // the row holding only "%2" it would put the whole address where the port belongs.
        text.replace(QStringLiteral("%1"), url.toString()).replace(QStringLiteral("%2"), QString::number(url.port()));
        Bar t;
        if (listed)
            t.visited.list = {text};
        QVERIFY(t.begin());
        t.bar()->setEditText(text);
        // Created before the key is sent, so that the load the key starts is among those recorded.
        PageWait loads(t.client());
        if (byCall)
            BrowserCommands::of(*t.window())->addressBar().addressKeyPress(13);
        else
            QTest::keyClick(t.bar(), Qt::Key_Return);
        QVERIFY(loads.wait());
        QCOMPARE(t.browser(0)->LocationURL(), url.toString());
        // A navigation of our own afterwards: a second one of the key would have come before it.
        QVERIFY(t.load(0, server.url(QStringLiteral("/ensuite")).toString()));
        QCOMPARE(server.requests(QStringLiteral("/once")), 1);
        // The exact list of loads, in order: an extra start would show here even if it had sent no
        // request to the server.
        QCOMPARE(loads.startedUrls(), (QList<QUrl>{url, server.url(QStringLiteral("/ensuite"))}));
        // Going to an address with Enter adds no item to the list; it holds what the visited list
        // gave it, or nothing.
        QCOMPARE(t.comboItems(), listed ? QStringList{text} : QStringList());
    }

    void focusLeavingTheBarDoesNotNavigate()
    {
        Bar t;
        t.visited.list = {QStringLiteral("http://a.fr/"), QStringLiteral("http://b.fr/")};
        QVERIFY(t.begin());
        // Keyboard focus is only given to a widget of the active window, so the window has to be
        // active before hasFocus() can become true.
        t.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.window()));
        t.bar()->setFocus();
        QTRY_VERIFY(t.bar()->hasFocus());
        // The text equals a list entry, the case in which a combo box could take the loss of focus
        // for a choice.
        t.bar()->setEditText(QStringLiteral("http://b.fr/"));
        PageWait loads(t.client());
        t.window()->TabStrip1()->setFocus();
        QTRY_VERIFY(!t.bar()->hasFocus());
        QCOMPARE(t.bar()->currentText(), QStringLiteral("http://b.fr/"));
        // A navigation of our own afterwards: the only load that starts is that one.
        LoopbackServer server;
        server.serve(QStringLiteral("/ensuite"), "<html><body>2</body></html>");
        QVERIFY(t.load(0, server.url(QStringLiteral("/ensuite")).toString()));
        QCOMPARE(loads.startedUrls(), QList<QUrl>{server.url(QStringLiteral("/ensuite"))});
    }

    // Follows a mouse choice in the open list: the text changes, the focus passes to the page and
    // one load starts.
    void choiceNavigatesAndMovesTheFocus()
    {
        LoopbackServer server;
        server.serve(QStringLiteral("/choix"), "<html><head><title>Choix</title></head><body>c</body></html>");
        server.serve(QStringLiteral("/ensuite"), "<html><body>2</body></html>");
        const QString url = server.url(QStringLiteral("/choix")).toString();
        Bar t;
        t.visited.list = {QStringLiteral("http://b.fr/"), url};
        QVERIFY(t.begin());
        t.bar()->setEditText(QStringLiteral("x"));   // any change feeds the list
        // Attached before the popup opens, so that it counts each signal sent from the click on.
        QSignalSpy focus(t.window(), &frmBrowser::browserGotFocus);
        PageWait loads(t.client());
        t.bar()->showPopup();
        QAbstractItemView *list = t.bar()->view();
        QTRY_VERIFY(list->isVisible());
        // Row 1 is the second entry, the local page. visualRect gives viewport coordinates, which
        // is why the click goes to the viewport and not to the view.
        const QRect item = list->visualRect(t.bar()->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QCOMPARE(t.bar()->currentText(), url);
        // The program moves the focus: no entry of the user's into the page.
        QCOMPARE(focus.count(), 0);
        // The browser widget may hand its focus to a proxy, so either one holding it counts.
        QTRY_VERIFY(t.browser(0)->hasFocus() || (t.browser(0)->focusProxy() && t.browser(0)->focusProxy()->hasFocus()));
        QVERIFY(loads.wait());
        QCOMPARE(t.browser(0)->LocationURL(), url);
        // A navigation of our own afterwards: a second one of the choice would have come before it.
        QVERIFY(t.load(0, server.url(QStringLiteral("/ensuite")).toString()));
        QCOMPARE(loads.startedUrls(), (QList<QUrl>{QUrl(url), server.url(QStringLiteral("/ensuite"))}));
        QCOMPARE(server.requests(QStringLiteral("/choix")), 1);
    }
};

// The .moc file included after this holds the meta-object code of the test class; it is needed
// here because the Q_OBJECT class is defined in a .cpp file and not in a header.
QORV_TEST_MAIN(TestAddressBar)
#include "tst_addressbar.moc"
