// Bookmark files as desktop browsers export them: read, imported into a
// favorites folder, exported and imported again; the bookmark dialog's file
// choices.
#include "FavoritesFixture.h"
#include "TestFiles.h"
#include "TestMain.h"

#include "collections/FavoritesBookmarks.h"
#include "collections/frmFavoris.h"
#include "platform/BookmarkFile.h"
#include "platform/HtmlText.h"
#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The fixtures directory is joined to the subfolder by string literal concatenation, so
// QORV_TEST_FIXTURES_DIR has to expand to a quoted literal, not to a variable.
QString fixture(const QString &name)
{
    return QStringLiteral(QORV_TEST_FIXTURES_DIR "/bookmarks/") + name;
}

// A bookmark file as a browser writes it, around the entries of its top list.
QByteArray bookmarkFile(const QByteArray &entries)
{
    // The entries go in byte for byte under a head that declares UTF-8, so callers pass UTF-8
    // bytes. The list opened here is closed after them, which lets a row leave its last entry
    // unfinished inside the top list.
    return "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
           "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
           "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n"
        + entries + "\n</DL>\n";
}

// Title and address are inserted without escaping: a caller that wants &, < or a double quote in
// them must pass the entity itself.
QByteArray bookmark(const QByteArray &title, const QByteArray &href)
{
    return "<DT><A HREF=\"" + href + "\" ADD_DATE=\"1700000000\">" + title + "</A>\n";
}

// The entries are the output of bookmark() or of this function, so calls nest to give deeper
// folders. The list is closed here, which matters to rows whose last entry is a folder title
// without a list.
QByteArray bookmarkFolder(const QByteArray &title, const QByteArray &entries)
{
    return "<DT><H3 ADD_DATE=\"1700000000\">" + title + "</H3>\n<DL><p>\n" + entries + "</DL><p>\n";
}

// Short name for the escaping that bigExport() applies to titles and addresses before they go
// between tags or quotes.
QString escaped(const QString &text)
{
    return HtmlText::escape(text);
}

// A browser's export of `count` bookmarks in twenty folders (four top-level
// folders of four sub-folders each), with the attributes browsers write, icons,
// entities, names in several scripts, separators and the entries that are not
// pages. `expected` receives the set the import must give.
QByteArray bigExport(int count, QStringList *expected, int *notPages)
{
    // The same four names twice, index by index: topNames is already escaped and goes into the
    // file, topTitles is the plain text expected on disk. Change one and the other must follow.
    const QStringList topNames{"Sciences &amp; techniques", "Langues — 言語", "Histoire-géographie", "Ελληνικά"};
    const QStringList topTitles{"Sciences & techniques", "Langues — 言語", "Histoire-géographie", "Ελληνικά"};
    // Folder t sits at index t * 5 and its four sub-folders at the four indexes after it: 0 is
    // "Sciences & techniques", 1 to 4 are its sub-folders, 5 is "Langues — 言語". The output loops
    // below compute their indexes from this layout.
    QStringList folders;   // the twenty folders, as relative paths
    for (int t = 0; t < 4; ++t) {
        folders << topTitles[t];
        for (int s = 0; s < 4; ++s)
            folders << topTitles[t] + QStringLiteral("/Sous-dossier n\u00b0%1 \u00ab %2 \u00bb").arg(s + 1).arg(t);
    }
    // One list of entry lines per folder, under the same index as in folders. They are collected
    // first because the file is written folder by folder while the bookmarks are dealt out across
    // all of them.
    QList<QStringList> lines(folders.size());
    *notPages = 0;
    // The number i appears in each title, so no two bookmarks share a name and the expected paths
    // need no " (2)".
    for (int i = 0; i < count; ++i) {
        // 7 and 20 have no common factor, so twenty bookmarks in a row land in twenty different
        // folders: 0, 7, 14, then 21 % 20 = 1, and so on.
        const int f = (i * 7) % folders.size();
        // The sum is computed as int and widened afterwards. With 640 bookmarks the last date is
        // 1600000000 + 639 * 3607 = 1602304873, which still fits; a far larger count would
        // overflow before the widening.
        const qint64 date = 1600000000 + i * 3607;
        // Two bookmarks in three have no icon, so the reader meets links with and without the long
        // attributes. Both %1 markers take the same number, since arg() replaces all occurrences
        // of the lowest marker.
        const QString icon = i % 3 ? QString()
                                   : QStringLiteral(" ICON_URI=\"https://site%1.example/favicon.ico\" ICON=\"data:image/png;base64,"
                                                    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk%1AAAAAElFTkSuQmCC\"")
                                         .arg(i);
        // The five title forms mix quotes, ampersands and angle brackets, which need escaping,
        // with Greek and Japanese, which windows-1252 cannot hold. None contains a slash or
        // backslash, so the title can stand unchanged in the expected path.
        QString title, href;
        switch (i % 5) {
        case 0: title = QStringLiteral("Page %1 : l'été & les \"vacances\"").arg(i); break;
        case 1: title = QStringLiteral("記事 %1 — 日本").arg(i); break;
        case 2: title = QStringLiteral("Άρθρο %1 <σημείωση>").arg(i); break;
        case 3: title = QStringLiteral("Cours n°%1 — Éducation").arg(i); break;
        default: title = QStringLiteral("Ressource %1 ½ œuvre").arg(i);
        }
        // The unescaped & separates query fields; escaped() turns it into an entity in the file,
        // while the expected list keeps the plain address.
        href = QStringLiteral("https://site%1.example/chemin/page-%2.html?q=%3&lang=fr").arg(i % 37).arg(i).arg(i * 13);
        // These two branches replace the page address, so the entry stays in the file but gets no
        // expected line. For 640 bookmarks, 16 numbers are multiples of 41 (0 included) and 14
        // others are multiples of 43: 30 entries that are not pages, 610 shortcuts.
        if (i % 41 == 0) {
            href = QStringLiteral("place:parent=toolbar_____&sort=%1").arg(i);
            ++*notPages;
        } else if (i % 43 == 0) {
            href = QStringLiteral("javascript:void(window.open('https://partage.example/?u='+encodeURIComponent(location.href)))");
            ++*notPages;
        } else {
            *expected << folders[f] + QLatin1Char('/') + title + QStringLiteral(".url=") + href;
        }
        // Icon and title are filled in by one two-argument call, so a percent marker inside the
        // icon text would not be replaced by the title.
        lines[f] << QStringLiteral("<DT><A HREF=\"%1\" ADD_DATE=\"%2\" LAST_MODIFIED=\"%3\"%4>%5</A>")
                        .arg(escaped(href)).arg(date).arg(date + 60).arg(icon, escaped(title));
        // Separators are put in the file but not in the expected list, because the import creates
        // nothing on disk for them.
        if (i % 97 == 0)
            lines[f] << QStringLiteral("<HR>");
    }
    // Folders are expected even if no bookmark fell into them. The trailing slash tells them from
    // shortcut lines.
    for (const QString &folder : folders)
        *expected << folder + QLatin1Char('/');
    // The list is compared with shortcutSet(), so both need the same order. Lines are appended to
    // whatever the caller's list held, so it must come in empty.
    expected->sort();

    QString out = QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                                 "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                                 "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n");
    // Inside a top-level folder the sub-folders come first and its own links after them, so the
    // reader has to return to the outer folder once a nested list closes.
    for (int t = 0; t < 4; ++t) {
        // The names are taken from topNames without escaped(): a second pass would turn &amp; into
        // &amp;amp;.
        out += QStringLiteral("    <DT><H3 ADD_DATE=\"1600000000\" LAST_MODIFIED=\"1700000000\">%1</H3>\n    <DL><p>\n")
                   .arg(topNames[t]);
        for (int s = 0; s < 4; ++s) {
            // Same layout as in folders: t = 2 and s = 1 give 12, the second sub-folder of the
            // third top-level folder.
            const int f = t * 5 + s + 1;
            // section() drops the part before the first slash, since a heading holds the folder's
            // own title and not its path.
            out += QStringLiteral("        <DT><H3 ADD_DATE=\"1600000100\">%1</H3>\n        <DL><p>\n")
                       .arg(escaped(folders[f].section(QLatin1Char('/'), 1)));
            for (const QString &line : lines[f])
                out += QStringLiteral("            ") + line + QLatin1Char('\n');
            out += QStringLiteral("        </DL><p>\n");
        }
        // These are the links that belong to the top-level folder itself, at index t * 5.
        for (const QString &line : lines[t * 5])
            out += QStringLiteral("        ") + line + QLatin1Char('\n');
        out += QStringLiteral("    </DL><p>\n");
    }
    out += QStringLiteral("</DL>\n");
    // The bytes have to match the UTF-8 charset declared in the head above.
    return out.toUtf8();
}

// A tree as lines in file order: "path/" for a folder, "path=address" for a
// link, "path<HR>" for a separator.
QStringList dump(const BookmarkNode &folder, const QString &path = QString())
{
    // The folder passed in gets no line of its own; only its content does. A title is written as
    // it is, so a slash or an equals sign in one would make two different trees look alike.
    QStringList out;
    for (const BookmarkNode &node : folder.children) {
        if (node.kind == BookmarkNode::Separator) {
            out << path + QStringLiteral("<HR>");
        } else if (node.kind == BookmarkNode::Link) {
            out << path + node.title + QLatin1Char('=') + node.href;
        } else {
            // The folder's line comes before its content, and the recursion carries the path with
            // its trailing slash, so nested lines start with the full path.
            out << path + node.title + QLatin1Char('/');
            out << dump(node, path + node.title + QLatin1Char('/'));
        }
    }
    return out;
}

// `levels` folders "n1" ... one inside the other, the innermost holding one link.
BookmarkNode nestedFolders(int levels)
{
    // The tree is built from the inside out: the link first, then a folder around it for each
    // level from the deepest to 1, so the outermost one is n1.
    BookmarkNode inner;
    inner.kind = BookmarkNode::Link;
    inner.title = QStringLiteral("Au fond");
    inner.href = QStringLiteral("https://fond.example/");
    for (int level = levels; level >= 1; --level) {
        // The kind is not set: a new BookmarkNode counts as a folder, which dump() and the count
        // of written headings rely on.
        BookmarkNode folder;
        folder.title = QStringLiteral("n%1").arg(level);
        folder.children.append(inner);
        inner = folder;
    }
    // The untitled root that stands for the top list, as in a tree returned by the parser. It does
    // not count as a level.
    BookmarkNode top;
    top.children.append(inner);
    return top;
}

// The lines dump() gives for nestedFolders(levels).
QStringList nestedDump(int levels)
{
    QStringList out;
    QString path;
    for (int level = 1; level <= levels; ++level) {
        path += QStringLiteral("n%1/").arg(level);
        out << path;
    }
    return out << path + QStringLiteral("Au fond=https://fond.example/");
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// one of the same name. A failed QCOMPARE or QVERIFY leaves its function at once, so size checks
// placed before an index keep that index in range. Tests that write files do so in a temporary
// directory of their own.
class tst_Bookmarks : public QObject {
    Q_OBJECT

private slots:
    // Looks at the parsed tree alone, before any name is made fit for a file: "../../hors des
    // favoris" is still the title as read, and separators hold their place among the entries.
    void readsABrowserExport()
    {
        const BookmarkNode top = BookmarkFile::parse(fileBytes(fixture(QStringLiteral("signets-export.html"))));
        QStringList titles;
        for (const BookmarkNode &n : top.children)
            titles << (n.kind == BookmarkNode::Separator ? QStringLiteral("<HR>") : n.title);
        QCOMPARE(titles, (QStringList{"Barre personnelle", "Outils & r\u00e9f\u00e9rences", "日本語とΕλληνικά",
                                      "../../hors des favoris", "<HR>", "BnF \u2014 Biblioth\u00e8que nationale de France",
                                      "\u00c9ducation nationale", "\u00c9tiquettes r\u00e9centes"}));
        const BookmarkNode &tools = top.children.at(1);
        // Checked before the children are read by index below. The separator counts as one of the
        // five.
        QCOMPARE(tools.children.size(), 5);
        QCOMPARE(tools.children.at(0).title, QStringLiteral("CNRTL \u2013 D\u00e9finitions"));
        QCOMPARE(tools.children.at(1).title, QStringLiteral("Dictionnaire \"Larousse\""));
        QCOMPARE(tools.children.at(2).kind, BookmarkNode::Separator);
        QCOMPARE(tools.children.at(3).title, QStringLiteral("Cartes <g\u00e9ographie>"));
        QCOMPARE(tools.children.at(3).children.at(0).href,
                 QStringLiteral("https://www.geoportail.gouv.fr/carte?c=2.35,48.85&z=12&l0=ORTHOIMAGERY.ORTHOPHOTOS::GEOPORTAIL:OGC:WMTS(1)"));
        // A folder with nothing in it has to come out as a folder, not vanish or turn into a link.
        QCOMPARE(tools.children.at(4).title, QStringLiteral("Vide"));
        QCOMPARE(tools.children.at(4).kind, BookmarkNode::Folder);
        // The parser keeps addresses that are not pages. Leaving them out is the import's work,
        // where they are counted as skipped.
        QCOMPARE(top.children.at(0).children.at(1).href, QStringLiteral("place:sort=8&maxResults=10"));
    }

    // The target folder does not exist beforehand: the import has to make it, and titles that look
    // like paths must not lead out of it.
    void importsIntoTheRootOnly()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("Favoris"));
        const auto done = FavoritesBookmarks::importFile(fixture(QStringLiteral("signets-export.html")), root);
        QVERIFY(done);
        // Lines in the form shortcutSet() returns. Slashes in a title become underscores and a
        // leading dot is replaced too: "../../hors des favoris" is expected as "_._.._hors des
        // favoris". Characters such as |, <, >, : and the double quote stay in the names, so the
        // test needs a file system that accepts them.
        QStringList expected{
            "Barre personnelle/",
            "Barre personnelle/Lumni | Enseignement.url=https://www.lumni.fr/",
            "Barre personnelle/Wikip\u00e9dia, l'encyclop\u00e9die libre.url=https://fr.wikipedia.org/wiki/Accueil",
            "BnF \u2014 Biblioth\u00e8que nationale de France.url=https://www.bnf.fr/fr",
            "Outils & r\u00e9f\u00e9rences/",
            "Outils & r\u00e9f\u00e9rences/CNRTL \u2013 D\u00e9finitions.url=https://www.cnrtl.fr/definition/",
            "Outils & r\u00e9f\u00e9rences/Cartes <g\u00e9ographie>/",
            "Outils & r\u00e9f\u00e9rences/Cartes <g\u00e9ographie>/G\u00e9oportail.url="
            "https://www.geoportail.gouv.fr/carte?c=2.35,48.85&z=12&l0=ORTHOIMAGERY.ORTHOPHOTOS::GEOPORTAIL:OGC:WMTS(1)",
            "Outils & r\u00e9f\u00e9rences/Cartes <g\u00e9ographie>/OpenStreetMap.url=https://www.openstreetmap.org/#map=6/46.45/2.21",
            "Outils & r\u00e9f\u00e9rences/Dictionnaire \"Larousse\".url=https://www.larousse.fr/dictionnaires/francais",
            "Outils & r\u00e9f\u00e9rences/Vide/",
            "_._.._hors des favoris/",
            "_._.._hors des favoris/_._.._.._evasion.url=https://example.org/evasion",
            "_._.._hors des favoris/a_b_c.url=https://example.org/a-b",
            "_._.._hors des favoris/https:__example.org_point.url=https://example.org/point",   // named ".."
            "日本語とΕλληνικά/",
            "日本語とΕλληνικά/Ελληνική γλώσσα.url=https://el.wikipedia.org/wiki/"
            "%CE%95%CE%BB%CE%BB%CE%B7%CE%BD%CE%B9%CE%BA%CE%AE_%CE%B3%CE%BB%CF%8E%CF%83%CF%83%CE%B1",
            "日本語とΕλληνικά/日本語 — ウィキペディア.url=https://ja.wikipedia.org/wiki/%E6%97%A5%E6%9C%AC%E8%AA%9E",
            "\u00c9ducation nationale.url=https://www.education.gouv.fr/IconFile=x",
        };
        expected.sort();
        QCOMPARE(shortcutSet(root), expected);
        QCOMPARE(done->shortcuts, 13);
        QCOMPARE(done->folders, 6);
        // "Étiquettes récentes", the last title of the top list, is one of them, which is why it
        // has no line in the expected set.
        QCOMPARE(done->skipped, 3);      // two place: entries, one javascript:
        QCOMPARE(done->separators, 2);
        QCOMPARE(done->refused, 0);
        QCOMPARE(done->present, 0);
        // The parent directory is listed as well: a title with ".." that had been followed would
        // leave something beside Favoris.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Favoris"});
        // One file is compared byte for byte, since shortcutSet() shows names and addresses but
        // not the CRLF line ends or a stray extra line.
        QCOMPARE(fileBytes(root + QStringLiteral("/BnF \u2014 Biblioth\u00e8que nationale de France.url")),
                 QByteArray("[InternetShortcut]\r\nURL=https://www.bnf.fr/fr\r\n"));
    }

    // Input without matching ends: first far more open lists than the limit allows, then tags,
    // quotes and entities that are cut short.
    void deepAndBrokenFilesStayBounded()
    {
        // 300 folders are opened and none closed, well past BookmarkFile::MaxDepth, and the link
        // comes last so that its place shows where the surplus went.
        QByteArray deep = "<DL><p>";
        for (int i = 0; i < 300; ++i)
            deep += "<DT><H3>n" + QByteArray::number(i) + "</H3><DL><p>";
        deep += "<DT><A HREF=\"https://fond.example/\">Au fond</A>";   // no list is ever closed
        const BookmarkNode top = BookmarkFile::parse(deep);
        int depth = 0;
        // Points into top, which must outlive the walk. It follows the first child as long as that
        // is a folder, so depth counts the folders below the root.
        const BookmarkNode *at = &top;
        while (!at->children.isEmpty() && at->children.constFirst().kind == BookmarkNode::Folder) {
            at = &at->children.constFirst();
            ++depth;
        }
        QCOMPARE(depth, BookmarkFile::MaxDepth);
        // The headings beyond the limit leave no entries behind: the folder at the limit holds the
        // link and nothing else.
        QCOMPARE(at->children.size(), 1);
        QCOMPARE(at->children.constFirst().title, QStringLiteral("Au fond"));

        // In order: a single-quoted address with double quotes in it, an address without quotes, a
        // link that is never closed, two closing tags too many, a folder title without a list, and
        // a last tag cut off before its bracket.
        const BookmarkNode broken = BookmarkFile::parse(
            "<DL><p><DT><A HREF='https://a.example/?x=\"1\"'>Un &amp c&#;d &#xZZ; &unknown;</A><DT><A HREF=https://b.example/>Deux"
            "</DL></DL></DL><DT><H3>Sans liste</H3><DT><A HREF=\"https://c.example/\"");
        // The extra closing tags must not climb above the root: what follows them is still added
        // to the top list, giving two links, one folder and the cut-off link.
        QCOMPARE(broken.children.size(), 4);
        QCOMPARE(broken.children.at(0).href, QStringLiteral("https://a.example/?x=\"1\""));
        // Entities that are incomplete or unknown stay as typed, including &amp without its
        // semicolon.
        QCOMPARE(broken.children.at(0).title, QStringLiteral("Un &amp c&#;d &#xZZ; &unknown;"));
        QCOMPARE(broken.children.at(1).href, QStringLiteral("https://b.example/"));
        QCOMPARE(broken.children.at(1).title, QStringLiteral("Deux"));
        QCOMPARE(broken.children.at(2).kind, BookmarkNode::Folder);
        QCOMPARE(broken.children.at(2).title, QStringLiteral("Sans liste"));
        // The address had been read in full when the input ended, so the link is kept even though
        // its tag never closes.
        QCOMPARE(broken.children.at(3).href, QStringLiteral("https://c.example/"));
    }

    // A folder title with no list of its own is an empty folder where it
    // stands, also as the last entry of a folder's list.
    void folderWithoutAListStaysInItsFolder_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("tree");
        // The closing tag after "Sans liste" belongs to "Cours". If the pending folder took it as
        // its own, "Cours" would stay open and "Après" would land inside it.
        QTest::newRow("last entry of a folder, a link after it")
            << bookmarkFile(bookmarkFolder("Cours", bookmark("Maths", "https://m.example/") + "<DT><H3>Sans liste</H3>\n")
                            + bookmark("Apr\xc3\xa8s", "https://a.example/"))
            << QStringList{"Cours/", "Cours/Maths=https://m.example/", "Cours/Sans liste/", "Apr\u00e8s=https://a.example/"};
        // The list opened next is the one of "Suite": it must not be taken for the missing list of
        // the folder before it.
        QTest::newRow("last entry of a folder, a folder after it")
            << bookmarkFile(bookmarkFolder("Cours", "<DT><H3>Sans liste</H3>\n") + bookmarkFolder("Suite", ""))
            << QStringList{"Cours/", "Cours/Sans liste/", "Suite/"};
        // Closing B while "Vide" is still waiting for a list must lead back to A, where the link
        // belongs.
        QTest::newRow("last entry two levels down")
            << bookmarkFile(bookmarkFolder("A", bookmarkFolder("B", "<DT><H3>Vide</H3>") + bookmark("Lien", "https://l.example/")))
            << QStringList{"A/", "A/B/", "A/B/Vide/", "A/Lien=https://l.example/"};
        // Here nothing but the end of the top list follows the title, so the folder has to be kept
        // without a later entry to settle it.
        QTest::newRow("last entry of the top list")
            << bookmarkFile(bookmark("Lien", "https://l.example/") + "<DT><H3>Fin</H3>") << QStringList{"Lien=https://l.example/", "Fin/"};
    }
    void folderWithoutAListStaysInItsFolder()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, tree);
        const BookmarkNode top = BookmarkFile::parse(file);
        QCOMPARE(dump(top), tree);
        // The round trip shows that an empty folder is also written in a form that reads back in
        // the same place.
        QCOMPARE(dump(BookmarkFile::parse(BookmarkFile::write(top, QStringLiteral("Favoris")))), tree);
    }

    // One depth limit for reading and writing: what was read is written whole,
    // and a deeper tree is written as it would be read, its innermost entries
    // in the folder at the limit.
    void oneDepthLimitOnBothSides_data()
    {
        // One row just below the limit, one on it and one just past it, where an error of one
        // would show, and one far beyond.
        QTest::addColumn<int>("levels");
        QTest::newRow("63 levels") << 63;
        QTest::newRow("64 levels") << 64;
        QTest::newRow("65 levels") << 65;
        QTest::newRow("100 levels") << 100;
    }
    void oneDepthLimitOnBothSides()
    {
        QFETCH(int, levels);
        // The rows and the qMin() calls use the number 64 itself, so this line fails first if the
        // constant is changed without them.
        QCOMPARE(BookmarkFile::MaxDepth, 64);
        // With 100 levels the expected tree ends at n64, and the link sits directly in it.
        const QStringList kept = nestedDump(qMin(levels, 64));
        const BookmarkNode tree = nestedFolders(levels);

        const QByteArray written = BookmarkFile::write(tree, QStringLiteral("Favoris"));
        QCOMPARE(written.count("<DT><H3>"), qMin(levels, 64));
        // The link of a tree that is too deep moves up to the folder at the limit: it is neither
        // lost nor written twice.
        QCOMPARE(written.count("<DT><A HREF=\"https://fond.example/\">Au fond</A>"), 1);
        const BookmarkNode read = BookmarkFile::parse(written);
        QCOMPARE(dump(read), kept);
        // A tree already cut to the limit must not lose another level when written and read again.
        QCOMPARE(dump(BookmarkFile::parse(BookmarkFile::write(read, QStringLiteral("Favoris")))), kept);

        // The same depth in a browser's file.
        QByteArray entries = bookmark("Au fond", "https://fond.example/");
        // Wraps from the inside out like nestedFolders(), but in bytes, so the reader's limit is
        // tested on input that write() has not shortened first.
        for (int level = levels; level >= 1; --level)
            entries = bookmarkFolder("n" + QByteArray::number(level), entries);
        const BookmarkNode fromFile = BookmarkFile::parse(bookmarkFile(entries));
        QCOMPARE(dump(fromFile), kept);
        QCOMPARE(dump(BookmarkFile::parse(BookmarkFile::write(fromFile, QStringLiteral("Favoris")))), kept);
    }

    // 0x80 is the euro sign in windows-1252 but a control character in Latin-1, so the first case
    // tells the two apart. The second has no declared charset, and its bytes are not valid UTF-8:
    // 0xC9 would need a continuation byte, not the letter t.
    void windows1252Files()
    {
        const BookmarkNode top = BookmarkFile::parse(
            "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">"
            "<DL><p><DT><A HREF=\"http://a.example/\">Caf\xe9 \x80</A></DL>");
        QCOMPARE(top.children.at(0).title, QStringLiteral("Caf\u00e9 \u20ac"));
        const BookmarkNode undeclared = BookmarkFile::parse("<DL><p><DT><A HREF=\"http://a.example/\">\xc9t\xe9</A></DL>");
        QCOMPARE(undeclared.children.at(0).title, QStringLiteral("\u00c9t\u00e9"));
    }

    void brokenSequenceOfADeclaredCharset()
    {
        // A UTF-7 shift left open decodes to half a surrogate pair: it becomes
        // U+FFFD, which is written and read back as itself.
        const BookmarkNode top = BookmarkFile::parse("charset=UTF-7<DL><p><DT><A HREF=\"http://a.example/\">+bqreau</A></DL>");
        QCOMPARE(top.children.size(), 1);
        const QString title = top.children.at(0).title;
        // Half a surrogate pair left in the title could not be encoded when the file is written,
        // so the title would change on the way out and back.
        QVERIFY(QStringView(title).isValidUtf16());
        QVERIFY(title.contains(QChar::ReplacementCharacter));
        const BookmarkNode again = BookmarkFile::parse(BookmarkFile::write(top, QStringLiteral("Favoris")));
        QCOMPARE(again.children.at(0).title, title);
    }

    // Importing twice merges into the folders already there, writes no
    // bookmark a second time and keeps the favorites of our own.
    void importMergesAndKeeps()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("Favoris"));
        // "Lumni | Enseignement" exists with an address of its own before the import. The file's
        // bookmark of that name therefore has to be written beside it under a number.
        QVERIFY(makeEntries(root, {"Mien.url", "Barre personnelle/Lumni | Enseignement.url"}));
        const auto first = FavoritesBookmarks::importFile(fixture(QStringLiteral("signets-export.html")), root);
        QVERIFY(first);
        QCOMPARE(first->shortcuts, 13);
        const auto second = FavoritesBookmarks::importFile(fixture(QStringLiteral("signets-export.html")), root);
        QVERIFY(second);
        QCOMPARE(second->shortcuts, 0);
        // All thirteen are recognised the second time, including the one stored as "Lumni |
        // Enseignement (2)".
        QCOMPARE(second->present, 13);
        // Still 6 although nothing new was made: the count covers the file's folders that were
        // matched as well as those created.
        QCOMPARE(second->folders, 6);
        const QStringList set = shortcutSet(root);
        QVERIFY(set.contains(QStringLiteral("Mien.url=http://example.test/Mien.url")));
        QVERIFY(set.contains(QStringLiteral("Barre personnelle/Lumni | Enseignement.url=http://example.test/Lumni | Enseignement.url")));
        QVERIFY(set.contains(QStringLiteral("Barre personnelle/Lumni | Enseignement (2).url=https://www.lumni.fr/")));
        // 6 folders and 13 shortcuts from the file, plus "Mien" and the older "Lumni |
        // Enseignement".
        QCOMPARE(set.size(), 21);   // the file's 19 entries and the two of our own
    }

    // Compares both imports with the set bigExport() computed, not with each other, so a loss that
    // happened the same way twice would still show.
    void severalHundredBookmarksSurviveExportAndImport()
    {
        QStringList expected;
        int notPages = 0;
        const QByteArray bytes = bigExport(640, &expected, &notPages);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bookmarks.html"));
        {
            // The inner block ends the life of f, which closes the file and flushes its buffer
            // before the import opens it.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const QString first = dir.filePath(QStringLiteral("premier"));
        const auto done = FavoritesBookmarks::importFile(file, first);
        QVERIFY(done);
        QCOMPARE(done->folders, 20);
        QCOMPARE(done->skipped, notPages);
        // 610 with this count: the 30 entries that are not pages are left out.
        QCOMPARE(done->shortcuts, 640 - notPages);
        QCOMPARE(done->refused, 0);
        QCOMPARE(shortcutSet(first), expected);

        const QString exported = dir.filePath(QStringLiteral("export.html"));
        QVERIFY(FavoritesBookmarks::exportFile(first, exported));
        const QByteArray written = fileBytes(exported);
        QVERIFY(written.startsWith("<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n"));
        // The export uses a charset that lacks the Greek and Japanese letters of the titles, so
        // the second import shows whether they survive it.
        QVERIFY(written.contains("charset=windows-1252"));
        // The two counts are equal just when each line feed has a carriage return before it.
        QVERIFY(!written.contains('\n') || written.count('\n') == written.count("\r\n"));
        const QString second = dir.filePath(QStringLiteral("second"));
        const auto again = FavoritesBookmarks::importFile(exported, second);
        QVERIFY(again);
        QCOMPARE(again->shortcuts, done->shortcuts);
        QCOMPARE(shortcutSet(second), expected);
    }

    // Names that collide once made file names, with one another or with what
    // the favorites folder already holds, imported through the dialog's import
    // button: every bookmark and folder of the file is there afterwards, what
    // was there is untouched byte for byte, nothing is written through a link,
    // and the same file imported again adds nothing.
    void collidingNames_data()
    {
        QTest::addColumn<QStringList>("existing");   // in the favorites folder (makeEntries); "dehors/" and
                                                    // "dehors.url" stand beside it, outside
        QTest::addColumn<QByteArray>("entries");     // the bookmark file's top list
        QTest::addColumn<QStringList>("written");    // "path=address" for a new shortcut, "path/" for a new folder
        QTest::addColumn<int>("present");            // bookmarks found already there

        // 150 letters of two bytes each make 300 bytes in UTF-8, more than the 255 that common
        // Linux file systems allow for a name.
        const QString e150 = QString(150, QChar(0xE9));
        const QByteArray e150utf8 = e150.toUtf8();

        // Both titles become "a_b" on disk. The first in file order gets the plain name, the
        // second a number.
        QTest::newRow("slash and backslash")
            << QStringList() << bookmark("a/b", "https://a.example/1") + bookmark("a\\b", "https://a.example/2")
            << QStringList{"a_b.url=https://a.example/1", "a_b (2).url=https://a.example/2"} << 0;
        // The file names and the addresses are equal, yet both are kept because the titles differ.
        // Compare "same title and address twice" below, which gives a single file.
        QTest::newRow("slash and backslash, one address")
            << QStringList() << bookmark("a/b", "https://a.example/1") + bookmark("a\\b", "https://a.example/1")
            << QStringList{"a_b.url=https://a.example/1", "a_b (2).url=https://a.example/1"} << 0;
        // Folders behave unlike bookmarks: those whose names clean to the same text are merged
        // into one instead of being numbered.
        QTest::newRow("slash and backslash folders")
            << QStringList()
            << bookmarkFolder("a/b", bookmark("Un", "https://a.example/1")) + bookmarkFolder("a\\b", bookmark("Deux", "https://a.example/2"))
            << QStringList{"a_b/", "a_b/Un.url=https://a.example/1", "a_b/Deux.url=https://a.example/2"} << 0;
        QTest::newRow("same title twice in a folder")
            << QStringList() << bookmarkFolder("Cours", bookmark("Maths", "https://m.example/1") + bookmark("Maths", "https://m.example/2"))
            << QStringList{"Cours/", "Cours/Maths.url=https://m.example/1", "Cours/Maths (2).url=https://m.example/2"} << 0;
        // The second entry finds the shortcut that the first has just written, so it counts as
        // present.
        QTest::newRow("same title and address twice")
            << QStringList() << bookmark("Maths", "https://m.example/1") + bookmark("Maths", "https://m.example/1")
            << QStringList{"Maths.url=https://m.example/1"} << 1;
        QTest::newRow("name of an existing favorite")
            << QStringList{"Maths.url"} << bookmark("Maths", "https://m.example/1")
            << QStringList{"Maths (2).url=https://m.example/1"} << 0;
        QTest::newRow("existing favorite with the same address")
            << QStringList{"Maths.url"} << bookmark("Maths", "http://example.test/Maths.url") << QStringList() << 1;
        // The number goes up until a name is free: plain and (2) are taken, so (3) is used.
        QTest::newRow("numbered names taken too")
            << QStringList{"Maths.url", "Maths (2).url"} << bookmark("Maths", "https://m.example/1")
            << QStringList{"Maths (3).url=https://m.example/1"} << 0;
        // The address is that of the (2) file, not of Maths.url: looking at the plain name alone
        // would miss it and write a third copy.
        QTest::newRow("numbered copy already imported")
            << QStringList{"Maths.url", "Maths (2).url"} << bookmark("Maths", "http://example.test/Maths (2).url")
            << QStringList() << 1;
        // A folder titled "x.url" and the file for bookmark "x" want the same name. The first in
        // the file gets it; a shortcut takes its number before the extension, a folder at the very
        // end, as the next row shows.
        QTest::newRow("folder, then a bookmark of its name")
            << QStringList() << bookmarkFolder("x.url", bookmark("Dedans", "https://d.example/")) + bookmark("x", "https://x.example/")
            << QStringList{"x.url/", "x.url/Dedans.url=https://d.example/", "x (2).url=https://x.example/"} << 0;
        QTest::newRow("bookmark, then a folder of its name")
            << QStringList() << bookmark("x", "https://x.example/") + bookmarkFolder("x.url", bookmark("Dedans", "https://d.example/"))
            << QStringList{"x.url=https://x.example/", "x.url (2)/", "x.url (2)/Dedans.url=https://d.example/"} << 0;
        QTest::newRow("same folder twice")
            << QStringList()
            << bookmarkFolder("Cours", bookmark("Maths", "https://m.example/1")) + bookmarkFolder("Cours", bookmark("Maths", "https://m.example/2"))
            << QStringList{"Cours/", "Cours/Maths.url=https://m.example/1", "Cours/Maths (2).url=https://m.example/2"} << 0;
        // "Cours/" is missing from the written list because the folder is already there and is
        // used as it stands.
        QTest::newRow("existing folder of that name")
            << QStringList{"Cours/Vieux.url"} << bookmarkFolder("Cours", bookmark("Vieux", "https://v.example/"))
            << QStringList{"Cours/Vieux (2).url=https://v.example/"} << 0;
        QTest::newRow("file in place of a folder")
            << QStringList{"Cours"} << bookmarkFolder("Cours", bookmark("Maths", "https://m.example/1"))
            << QStringList{"Cours (2)/", "Cours (2)/Maths.url=https://m.example/1"} << 0;
        // Names that differ in the case of their letters are two names, so this row needs a
        // case-sensitive file system.
        QTest::newRow("names differing in case")
            << QStringList() << bookmark("Page", "https://p.example/1") + bookmark("page", "https://p.example/2")
            << QStringList{"Page.url=https://p.example/1", "page.url=https://p.example/2"} << 0;
        // The extension, unlike the name before it, is matched whatever its case: Page.URL already
        // takes the place of Page.url.
        QTest::newRow("extension in capitals")
            << QStringList{"Page.URL"} << bookmark("Page", "https://p.example/1")
            << QStringList{"Page (2).url=https://p.example/1"} << 0;
        // Bookmarks without a usable title are named after their address, with slashes replaced.
        // Folders have no address to fall back on, so both become "_" and merge.
        QTest::newRow("names that clean to nothing")
            << QStringList()
            << bookmark("..", "https://vide.example/1") + bookmark(".", "https://vide.example/2") + bookmark("", "https://vide.example/3")
                   + bookmarkFolder("..", bookmark("A", "https://a.example/")) + bookmarkFolder("", bookmark("B", "https://b.example/"))
            << QStringList{"https:__vide.example_1.url=https://vide.example/1", "https:__vide.example_2.url=https://vide.example/2",
                           "https:__vide.example_3.url=https://vide.example/3", "_/", "_/A.url=https://a.example/",
                           "_/B.url=https://b.example/"}
            << 0;
        // Writing to Maths.url would go through the link and change dehors.url, so a link counts
        // as a taken name.
        QTest::newRow("link to a file outside")
            << QStringList{"Maths.url -> ../dehors.url"} << bookmark("Maths", "https://m.example/1")
            << QStringList{"Maths (2).url=https://m.example/1"} << 0;
        // An existence check that follows links reports nothing here, and writing would then
        // create absent.url outside the folder. The name has to count as taken all the same.
        QTest::newRow("dangling link")
            << QStringList{"Maths.url -> ../absent.url"} << bookmark("Maths", "https://m.example/1")
            << QStringList{"Maths (2).url=https://m.example/1"} << 0;
        QTest::newRow("folder in place of the file")
            << QStringList{"Maths.url/"} << bookmark("Maths", "https://m.example/1")
            << QStringList{"Maths (2).url=https://m.example/1"} << 0;
        QTest::newRow("link to a folder outside")
            << QStringList{"Cours -> ../dehors"} << bookmarkFolder("Cours", bookmark("Maths", "https://m.example/1"))
            << QStringList{"Cours (2)/", "Cours (2)/Maths.url=https://m.example/1"} << 0;
        // The link is not followed even when its target lies within the favorites folder; a real
        // folder is made beside it.
        QTest::newRow("link to a folder inside")
            << QStringList{"Autre/", "Cours -> Autre"} << bookmarkFolder("Cours", bookmark("Maths", "https://m.example/1"))
            << QStringList{"Cours (2)/", "Cours (2)/Maths.url=https://m.example/1"} << 0;
        // Both names come to 244 bytes: 120 letters and ".url" give 240 + 4, while 118 letters, "
        // (2)" and ".url" give 236 + 4 + 4. The title is shortened further to make room for the
        // number.
        QTest::newRow("longest name twice")
            << QStringList() << bookmark(e150utf8, "https://l.example/1") + bookmark(e150utf8, "https://l.example/2")
            << QStringList{e150.left(120) + QStringLiteral(".url=https://l.example/1"),
                           e150.left(118) + QStringLiteral(" (2).url=https://l.example/2")}
            << 0;
    }
    void collidingNames()
    {
        QFETCH(QStringList, existing);
        QFETCH(QByteArray, entries);
        QFETCH(QStringList, written);
        QFETCH(int, present);
        QTemporaryDir top;
        const QString root = top.filePath(QStringLiteral("Favoris"));
        // Targets for the links that lead outside, placed beside the favorites folder so that any
        // change to them shows in the snapshot.
        QVERIFY(makeEntries(top.path(), {"dehors/Mien.url", "dehors.url"}));
        QVERIFY(makeEntries(root, existing));
        const QString source = top.filePath(QStringLiteral("signets.html"));
        {
            QFile f(source);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(bookmarkFile(entries)), bookmarkFile(entries).size());
        }
        // Taken after the bookmark file is written and before the import, over the whole temporary
        // directory. The expected state is this one plus the new entries, which is how untouched
        // files are checked too.
        QMap<QString, QByteArray> expected = snapshot(top.path());
        int shortcuts = 0;
        for (const QString &entry : written) {
            // The first equals sign ends the path; later ones belong to the address.
            const qsizetype equals = entry.indexOf(QLatin1Char('='));
            if (equals < 0) {
                // Keys in the snapshot are relative to the temporary directory and have no
                // trailing slash. "<dossier>" is the content it records for a folder.
                expected.insert(QStringLiteral("Favoris/") + entry.chopped(1), "<dossier>");
                continue;
            }
            expected.insert(QStringLiteral("Favoris/") + entry.left(equals),
                            "[InternetShortcut]\r\nURL=" + entry.mid(equals + 1).toUtf8() + "\r\n");
            ++shortcuts;
        }

        frmFavoris dialog(nullptr, root);
        ScopedDialogResponder responder({source});
        QTest::mouseClick(dialog.Command1, Qt::LeftButton);
        QCOMPARE(responder.calls().size(), 1);   // the file dialog, and no message
        // Compares files, folders and contents in one step, inside and outside Favoris, so a
        // missing, extra or altered entry fails here.
        QCOMPARE(snapshot(top.path()), expected);
        QCOMPARE(dialog.lastImport.shortcuts, shortcuts);
        QCOMPARE(dialog.lastImport.present, present);
        QCOMPARE(dialog.lastImport.refused, 0);

        // The same file imported again finds every bookmark there and adds nothing.
        responder.enqueue(source);
        // The second click goes through the same dialog object, so lastImport must be started
        // afresh and not added to.
        QTest::mouseClick(dialog.Command1, Qt::LeftButton);
        QCOMPARE(snapshot(top.path()), expected);
        QCOMPARE(dialog.lastImport.shortcuts, 0);
        QCOMPARE(dialog.lastImport.refused, 0);
    }

    // The texts are compared letter for letter, including the space that opens the frame title.
    // The window is never shown: they have to be in place once it is constructed.
    void dialogShowsItsTexts()
    {
        frmFavoris dialog(nullptr, QString());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Gestion des favoris/signets"));
        QCOMPARE(dialog.Frame1->title(), QStringLiteral(" Favoris d'Explorer <-> Signets de Netscape"));
        QCOMPARE(dialog.Command1->text(), QStringLiteral("Importer des signets en favoris"));
        QCOMPARE(dialog.Command2->text(), QStringLiteral("Exporter des favoris en signets"));
        QCOMPARE(dialog.Label4->text(),
                 QStringLiteral("ATTENTION : il est conseill\u00e9 de sauvegarder vos favoris avant de proc\u00e9der \u00e0 "
                                "l'importation d'un fichier de signets (\"Bookmarks\"). Cela vous \u00e9vitera d'effacer "
                                "les favoris d\u00e9j\u00e0 existants."));
    }

    void cancelChangesNothing()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("Favoris"));
        frmFavoris dialog(nullptr, root);
        ScopedDialogResponder responder;   // every dialog dismissed
        QTest::mouseClick(dialog.Command1, Qt::LeftButton);
        QTest::mouseClick(dialog.Command2, Qt::LeftButton);
        QCOMPARE(responder.calls().size(), 2);
        QCOMPARE(responder.calls().at(0).kind, QStringLiteral("FileOpen"));
        QCOMPARE(responder.calls().at(0).title, QStringLiteral("Import des Signets (Netscape) en Favoris (Explorer)"));
        // The import filter says "signets" and the export filter below says "signet": they are two
        // separate strings.
        QCOMPARE(responder.calls().at(0).text, QStringLiteral("Fichier de signets (bookmarks) (*.htm);;(*.html)"));
        QCOMPARE(responder.calls().at(1).kind, QStringLiteral("FileSave"));
        QCOMPARE(responder.calls().at(1).title, QStringLiteral("Export des Favoris (Explorer) en Signets (Netscape)"));
        QCOMPARE(responder.calls().at(1).text, QStringLiteral("Fichier de signet (bookmarks) (*.htm);;(*.html)"));
        // Neither cancelled import nor cancelled export may create the favorites folder.
        QVERIFY(!QFileInfo::exists(root));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void importThenExportThroughTheDialog()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("Favoris"));
        const QString out = dir.filePath(QStringLiteral("sortie.htm"));
        frmFavoris dialog(nullptr, root);
        // The answers are used up in order: the file to import, the name of the first export, then
        // a name and "Non" for the second, and a name and "Oui" for the third. An extra or missing
        // dialog would shift all later answers.
        ScopedDialogResponder responder({fixture(QStringLiteral("signets-export.html")), out, out, int(vbNo), out,
                                         int(vbYes)});
        QTest::mouseClick(dialog.Command1, Qt::LeftButton);
        QCOMPARE(dialog.lastImport.shortcuts, 13);
        QTest::mouseClick(dialog.Command2, Qt::LeftButton);   // a new file: nothing asked
        QCOMPARE(responder.calls().size(), 2);
        // The save dialog proposes the file just imported, so both buttons share the last chosen
        // name.
        QCOMPARE(responder.calls().at(1).defaultText, fixture(QStringLiteral("signets-export.html")));
        const QByteArray first = fileBytes(out);
        // 0xE8 is è as a single windows-1252 byte; in UTF-8 it would be two.
        QVERIFY(first.contains("Biblioth\xe8que nationale"));

        // Removes a favorite so that another export must differ from the first. Without this, a
        // refused and an accepted overwrite would leave the same bytes.
        QVERIFY(QFile::remove(root + QStringLiteral("/\u00c9ducation nationale.url")));
        QTest::mouseClick(dialog.Command2, Qt::LeftButton);   // the file is there: asked, "Non"
        // Two more calls than before: the save dialog and the question about overwriting.
        QCOMPARE(responder.calls().size(), 4);
        QCOMPARE(responder.calls().at(2).defaultText, out);   // the name chosen the first time
        QCOMPARE(responder.calls().at(3).kind, QStringLiteral("MsgBox"));
        // The second button is the default, so pressing Enter without reading keeps the existing
        // file.
        QCOMPARE(responder.calls().at(3).style, int(vbYesNo | vbExclamation | vbDefaultButton2));
        QCOMPARE(fileBytes(out), first);
        QTest::mouseClick(dialog.Command2, Qt::LeftButton);   // asked again, "Oui"
        QCOMPARE(responder.calls().size(), 6);
        QVERIFY(fileBytes(out) != first);
        // The search text leaves out the accented capital, so the check does not depend on how
        // that letter is encoded.
        QVERIFY(!fileBytes(out).contains("ducation nationale"));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the output of moc
// has to be included here, after the class.
QORV_TEST_MAIN(tst_Bookmarks)
#include "tst_bookmarks.moc"
