// Hostile text pushed through every page the program generates and every file
// name it builds from outside text. Generated pages are loaded in the real
// engine: a script of the payload would set window.__pwned, and the page must
// hold no script element, no event-handler attribute and no link to a
// javascript: or data: address, while showing the value whole. File names
// never lead out of their folder.
#include "LoopbackServer.h"
#include "PageScript.h"
#include "Payloads.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"
#include "collections/FavoritesBookmarks.h"
#include "collections/FavoritesWriter.h"
#include "guide/History.h"
#include "guide/HistoryStore.h"
#include "guide/SessionLog.h"
#include "platform/BookmarkFile.h"
#include "platform/HtmlText.h"
#include "platform/Paths.h"
#include "platform/WebBrowser.h"
#include "settings/ProfileNames.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// What the page in `b` reveals: "ran" when a payload script ran, otherwise the
// hostile elements it holds ("" when none).
QString pageFaults(WebBrowser *b)
{
    return runScript(b, QStringLiteral("(function(){ if (") + payloadMarker() + QStringLiteral(
        " !== undefined) return 'ran';"
        " var f = [];"
        " if (document.querySelectorAll('script,iframe,object,embed,svg,img').length) f.push('elements');"
        " document.querySelectorAll('*').forEach(function(e){ for (var a of e.attributes)"
        "   if (/^on/i.test(a.name) || a.name == 'autofocus') f.push(e.tagName + ' ' + a.name); });"
        " document.querySelectorAll('a[href]').forEach(function(a){"
        "   if (!/^(https?|ftp|file):$/.test(a.protocol)) f.push('link ' + a.protocol); });"
        " return f.join(', '); })()"));
}

bool pageShows(WebBrowser *b, const QString &text)
{
    return runScript(b, QStringLiteral("document.body.innerText.indexOf(%1) >= 0 ? 'yes' : 'no'").arg(jsString(text)))
           == QLatin1String("yes");
}

// Replaces the rows of `table` of the database `path` by one row holding
// `value` in each of its `columns` columns (bound, so NUL and quotes stay).
bool fillTable(const QString &path, const char *table, int columns, const QString &value)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, QByteArray("DELETE FROM ") .append(table).constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    QByteArray insert = QByteArray("INSERT INTO ") + table + " VALUES (?";
    for (int i = 1; i < columns; ++i)
        insert += ",?";
    insert += ")";
    sqlite3_stmt *st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, insert.constData(), -1, &st, nullptr) == SQLITE_OK;
    const QByteArray utf8 = value.toUtf8();
    for (int i = 1; ok && i <= columns; ++i)
        ok = sqlite3_bind_text(st, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    ok = ok && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

QString escapeForTitle(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('&'), QLatin1String("&amp;")).replace(QLatin1Char('<'), QLatin1String("&lt;"));
    return out;
}

} // namespace

class TstPayloads : public QObject {
    Q_OBJECT

    RunningApp *m_run = nullptr;
    frmBrowser *m_w = nullptr;

    // Runs `command`, which opens `page` in a new tab, and returns that tab's browser
    // once the page has loaded.
    WebBrowser *openGenerated(const QString &command, const QString &page)
    {
        return openGenerated([&] { m_w->runCommand(command); }, page);
    }
    WebBrowser *openGenerated(const std::function<void()> &action, const QString &page)
    {
        const int tabs = m_w->TabCount();
        if (!m_run->after(action) || m_w->TabCount() != tabs + 1)
            return nullptr;
        WebBrowser *b = m_w->ActiveBrowser();
        return b->LocationURL() == QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded) ? b : nullptr;
    }

    void checkPage(WebBrowser *b, const QString &value, bool shownAsIs)
    {
        QVERIFY(b);
        QCOMPARE(pageFaults(b), QString());
        if (shownAsIs)
            QVERIFY2(pageShows(b, value), "the value is not shown whole");
        m_w->DeleteTab();
    }

    QString database() const { return m_run->fixture.path(QStringLiteral("Profils/invit\u00e9/donn\u00e9es.mdb")); }

private slots:
    void initTestCase()
    {
        m_run = new RunningApp;
        QVERIFY(m_run->start());
        m_w = m_run->window();
        QVERIFY(m_run->waitForFirstPage());
    }

    void cleanupTestCase() { delete m_run; }

    // The marker works: a page that does run a script is seen as such.
    void markerSeesAScript()
    {
        const QString page = m_run->fixture.path(QStringLiteral("marqueur.htm"));
        QVERIFY(m_run->fixture.writeFile(QStringLiteral("marqueur.htm"),
                                         "<html><body><script>window.__pwned=1</script>x</body></html>"));
        QVERIFY(m_run->load(0, page));
        QCOMPARE(pageFaults(m_run->browser(0)), QStringLiteral("ran"));
    }

    void historyPage_data() { addPayloadRows(); }
    void historyPage()
    {
        QFETCH(QString, value);
        QFETCH(bool, shownAsIs);
        HistoryStore *history = History::store(*m_w);
        QVERIFY(history);
        history->ensureLoaded();
        history->VisitedUrls->setStringList({QStringLiteral("http://127.0.0.1/avant"), value});
        const QString page = m_run->fixture.path(QStringLiteral("historique.htm"));
        checkPage(openGenerated(QStringLiteral("mnuHistoryHtml"), page), value, shownAsIs);
    }

    void sessionPage_data() { addPayloadRows(); }
    void sessionPage()
    {
        QFETCH(QString, value);
        QFETCH(bool, shownAsIs);
        HistoryStore *history = History::store(*m_w);
        QVERIFY(history);
        std::array<QString, 11> ops;
        ops[frmBrowser::OpClick] = SessionLog::clickLabel();
        history->setSessionRows({SessionLog::sessionRow(true, QStringLiteral("22/12/2026 10:00:00"), value, ops)});
        const QString page = QDir(Paths::local(m_w->ProfileFolder())).filePath(QStringLiteral("historique.htm"));
        checkPage(openGenerated(QStringLiteral("mnu_Session"), page), value, shownAsIs);
    }

    // The notes page and the site-list page, every field of the record holding the value.
    void collectionPage_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("shownAsIs");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("page");
        for (const Payload &p : payloads()) {
            QTest::addRow("notes, %s", p.name) << p.value << p.shownAsIs << "mnu_Enotes" << "frmEnotes" << "notes" << 6
                                               << "notes.htm";
            QTest::addRow("sites, %s", p.name) << p.value << p.shownAsIs << "mnuBase1" << "frmFavs" << "perso" << 4
                                               << "Liste.htm";
        }
    }
    void collectionPage()
    {
        QFETCH(QString, value);
        QFETCH(bool, shownAsIs);
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(int, columns);
        QFETCH(QString, page);
        QVERIFY(fillTable(database(), qPrintable(table), columns, value));
        QVERIFY(m_w->runCommand(command));
        QWidget *form = m_w->windows().loaded(window);
        QVERIFY(form);
        auto *show = form->findChild<QPushButton *>(QStringLiteral("Command3"));
        QVERIFY(show);
        checkPage(openGenerated([&] { QTest::mouseClick(show, Qt::LeftButton); }, m_run->fixture.path(page)), value,
                  shownAsIs);
    }

    // A page title becomes the cache file's name: it is written in the cache
    // folder under that whole name, or not at all; nothing lands elsewhere.
    void cacheFileFromTitle_data() { addPayloadRows(); }
    void cacheFileFromTitle()
    {
        QFETCH(QString, value);
        LoopbackServer server;
        server.serve(QStringLiteral("/page"),
                     "<html><head><meta charset=utf-8><title>" + escapeForTitle(value).toUtf8()
                         + "</title></head><body>page</body></html>",
                     "text/html; charset=utf-8");
        server.serve(QStringLiteral("/temoin"), "<html><head><title>T\xe9moin</title></head><body>t</body></html>");
        const QString cache = Paths::local(m_w->cacheFolder());
        const QStringList before = tree(m_run->fixture.appDir());
        m_w->mnuCache1()->setChecked(true);
        QList<QPair<QString, bool>> written;
        auto c = connect(m_w, &frmBrowser::cacheWritten, this,
                         [&](const QString &f, bool ok) { written << qMakePair(f, ok); });
        QVERIFY(m_run->load(0, server.url(QStringLiteral("/page")).toString()));
        const QString caption = m_w->tabCaption(m_w->CurrentTab());
        QVERIFY(m_run->load(0, server.url(QStringLiteral("/temoin")).toString()));
        const QString temoin = QDir(cache).filePath(QStringLiteral("T\u00e9moin"));
        QTRY_VERIFY_WITH_TIMEOUT(written.contains(qMakePair(temoin, true)), 30000);
        // A download of the payload page that was started has ended too.
        QTRY_VERIFY_WITH_TIMEOUT(server.requests(QStringLiteral("/page")) == 1 || written.size() >= 2, 30000);
        disconnect(c);
        m_w->mnuCache1()->setChecked(false);

        const QStringList after = tree(m_run->fixture.appDir());
        const QString cacheRel = QDir(m_run->fixture.appDir()).relativeFilePath(cache);
        for (const QString &f : after) {
            if (before.contains(f))
                continue;
            QVERIFY2(QFileInfo(f).path() == cacheRel, qPrintable(f.left(200)));
            const QString name = QFileInfo(f).fileName();
            QVERIFY2(name == caption || name == QStringLiteral("T\u00e9moin"), qPrintable(name.left(200)));
        }
        for (const auto &w : written)
            QVERIFY2(QFileInfo(w.first).path() + QLatin1Char('/') == cache || QFileInfo(w.first).path() == cache,
                     qPrintable(w.first.left(200)));
        const bool cached = QFileInfo::exists(QDir(cache).filePath(caption)) && Paths::isSafeComponent(caption);
        qInfo("cache: caption of %lld characters %s", qint64(caption.size()), cached ? "written whole" : "refused");
        QFile::remove(temoin);
        if (!caption.isEmpty() && Paths::isSafeComponent(caption))
            QFile::remove(QDir(cache).filePath(caption));
    }

    // A page title or a name from outside becomes a favorite's file name: one
    // file directly in the folder it was meant for, whatever the name.
    void favoriteFromTitle_data() { addPayloadRows(); }
    void favoriteFromTitle()
    {
        QFETCH(QString, value);
        QTemporaryDir top;
        const QString root = top.filePath(QStringLiteral("Favoris"));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/Sous")));
        const QString folder = root + QStringLiteral("/Sous");
        // The raw name: written only when it is one plain component.
        const bool rawWritten = FavoritesWriter::writeShortcut(root, folder, value, QStringLiteral("http://127.0.0.1/"));
        const QString clean = FavoritesWriter::cleanName(value);
        const bool cleanWritten = !clean.isEmpty()
            && FavoritesWriter::writeShortcut(root, folder, clean, QStringLiteral("http://127.0.0.1/"));
        QStringList expected = {QStringLiteral("Favoris"), QStringLiteral("Favoris/Sous")};
        if (rawWritten)
            expected << QStringLiteral("Favoris/Sous/") + value + QStringLiteral(".url");
        if (cleanWritten)
            expected << QStringLiteral("Favoris/Sous/") + clean + QStringLiteral(".url");
        expected.removeDuplicates();
        expected.sort();
        QCOMPARE(tree(top.path()), expected);
        if (rawWritten)
            QVERIFY(Paths::isSafeComponent(value + QStringLiteral(".url")));
        qInfo("favorite: raw %s, cleaned \"%s\"", rawWritten ? "written" : "refused", qPrintable(clean.left(40)));
        if (value != QLatin1String(".."))
            QVERIFY2(cleanWritten, "a name that can be made a file name was refused");
    }

    // Names in an imported bookmark file: every shortcut and folder inside the
    // favorites root, and none lost.
    void importedBookmarks()
    {
        QByteArray file = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n";
        int links = 0;
        for (const Payload &p : payloads()) {
            const QByteArray name = HtmlText::escape(p.value).toUtf8();
            file += "<DT><H3>" + name + "</H3>\n<DL><p>\n<DT><A HREF=\"http://127.0.0.1/\">" + name
                + "</A>\n</DL><p>\n";
            file += "<DT><A HREF=\"http://127.0.0.1/2\">" + name + "</A>\n";
            links += 2;
        }
        file += "</DL><p>\n";
        QTemporaryDir top;
        const QString source = top.filePath(QStringLiteral("signets.htm"));
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(file) == file.size());
        f.close();
        const QString root = top.filePath(QStringLiteral("Favoris"));
        const auto done = FavoritesBookmarks::importFile(source, root);
        QVERIFY(done);
        // No entry is lost: each folder is made (or merged into one of the same
        // name), each link written or found there already with its address.
        qInfo("import: %d folders, %d shortcuts, %d already there, %d refused, %d skipped", done->folders,
              done->shortcuts, done->present, done->refused, done->skipped);
        QCOMPARE(done->folders, int(payloads().size()));
        QCOMPARE(done->shortcuts + done->present, links);
        QCOMPARE(done->refused, 0);
        QCOMPARE(done->skipped, 0);
        int files = 0;
        for (const QString &entry : tree(root))
            files += entry.endsWith(QLatin1String(".url")) && QFileInfo(top.filePath(QStringLiteral("Favoris/") + entry)).isFile();
        QCOMPARE(files, done->shortcuts);
        for (const QString &entry : tree(top.path())) {
            if (entry == QLatin1String("signets.htm") || entry == QLatin1String("Favoris"))
                continue;
            QVERIFY2(entry.startsWith(QLatin1String("Favoris/")), qPrintable(entry.left(200)));
            QVERIFY2(FavoritesWriter::isInside(root, QFileInfo(top.filePath(entry)).path()), qPrintable(entry.left(200)));
            for (const QString &part : entry.split(QLatin1Char('/')))
                QVERIFY2(Paths::isSafeComponent(part) && !part.startsWith(QLatin1Char('.')), qPrintable(part.left(200)));
        }
        // The export reads back what was imported, every name whole.
        const QString out = top.filePath(QStringLiteral("export.htm"));
        QVERIFY(FavoritesBookmarks::exportFile(root, out));
        QFile e(out);
        QVERIFY(e.open(QIODevice::ReadOnly));
        const BookmarkNode back = BookmarkFile::parse(e.readAll());
        QStringList names;
        std::function<void(const BookmarkNode &)> walk = [&](const BookmarkNode &n) {
            for (const BookmarkNode &c : n.children) {
                names << c.title;
                walk(c);
            }
        };
        walk(back);
        QStringList onDisk;
        for (const QString &entry : tree(root)) {
            const QString name = QFileInfo(entry).fileName();
            onDisk << (name.endsWith(QLatin1String(".url")) ? name.chopped(4) : name);
        }
        onDisk.sort();
        names.sort();
        QCOMPARE(names, onDisk);
    }

    // A profile name typed in the user administration becomes a folder under
    // "Profils": any name that is not one plain component is refused, with a message.
    void profileName_data() { addPayloadRows(); }
    void profileName()
    {
        QFETCH(QString, value);
        const QString root = m_run->fixture.path(QStringLiteral("Profils"));
        const QString refusal = ProfileNames::addRefusal(value, {QStringLiteral("invit\u00e9")}, root,
                                                         m_run->fixture.appDir());
        if (!Paths::isSafeComponent(value) || value.size() > 10 || value.contains(QLatin1Char(' ')))
            QVERIFY2(!refusal.isEmpty(), "an unsafe profile name is accepted");
        qInfo("profile: %s", refusal.isEmpty() ? "accepted" : qPrintable(refusal));
        if (refusal.isEmpty())
            QVERIFY(Paths::isDirectChildOf(QDir(root).filePath(value), root));
    }
};

QORV_TEST_MAIN(TstPayloads)
#include "tst_payloads.moc"
