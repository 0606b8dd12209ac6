// A page read back from the cache, or any HTML document whose name says no
// type, opens as a page (not as its source text), under its own address, and
// reads no other local file. A text file stays text.
#include "MenuClicks.h"
#include "PageScript.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/VisitedAddresses.h"
#include "browser/frmBrowser.h"
#include "platform/Paths.h"
#include "platform/WebBrowser.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

namespace {

// A page in the windows-1252 bytes the cache keeps, without a charset of its own.
const QByteArray kPage = "<html><head><title>Le\xE7on du jour</title></head>"
                         "<body><h1 id=\"titre\">Caf\xE9 du matin</h1><p>Premier paragraphe.</p></body></html>";

} // namespace

// Each row of open() gets a program of its own: Qt Test calls init() before the row and cleanup()
// after it, also when the row fails. Only `docs` and `chosen` live on from row to row.
class TstCachedPage : public QObject {
    Q_OBJECT
    std::unique_ptr<RunningApp> run;
    QTemporaryDir docs;
    // Paths the file dialog gives back, oldest first. open() adds one before it clicks the menu,
    // and the dialog's answer takes it out again.
    QStringList chosen;

    frmBrowser *w() const { return run->window(); }

private slots:
    void init()
    {
        QVERIFY(docs.isValid());
        run = std::make_unique<RunningApp>();
        run->configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        // Set before start(), so a dialog that appears while the program starts is answered too.
        // With nothing queued, FileOpen gets an invalid QVariant; any other kind of dialog gets 1.
        run->answer = [this](const DialogCall &call) -> QVariant {
            if (call.kind == QLatin1String("FileOpen"))
                return chosen.isEmpty() ? QVariant() : QVariant(chosen.takeFirst());
            return QVariant(1);
        };
        QVERIFY(run->start());
        QVERIFY(run->waitForFirstPage());
    }
    void cleanup() { run.reset(); }

    void open_data()
    {
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<bool>("inCache");     // the file is in the profile's cache folder, else elsewhere
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("page");       // shown as a page, else as text
        const QStringList cache{"mnu_Tools", "mnuCache2", "mnuCache3"};
        const QStringList here{"mnu_File", "mnu_Open", "mnu_Open2"};
        const QStringList newTab{"mnu_File", "mnu_Open", "mnu_Open1"};
        QTest::newRow("cache file, in the browser") << cache << true << "Accueil" << kPage << true;
        // What follows the last dot is " Dupont", which names no file type, so the dot must not be
        // taken for the start of an extension.
        QTest::newRow("cache file with a dot in its name") << cache << true << "Cours de M. Dupont" << kPage << true;
        QTest::newRow("cache file with a doctype") << cache << true << "Doctype"
                                                   << QByteArray("\r\n  <!DOCTYPE html>\r\n") + kPage << true;
        QTest::newRow("document without extension, same window") << here << false << "Sans extension" << kPage << true;
        QTest::newRow("document without extension, new window") << newTab << false << "Sans extension" << kPage << true;
        // Holds an h1 tag, but after plain words: a tag somewhere in the bytes is not enough to
        // make a page.
        QTest::newRow("text without extension stays text") << cache << true << "Notes"
                                                           << QByteArray("Notes du cours : <h1> reste du texte.") << false;
        // The same bytes as in the page rows; here the .txt name outweighs the content.
        QTest::newRow("HTML in a .txt file stays text") << here << false << "page.txt" << kPage << false;
    }
    void open()
    {
        QFETCH(QStringList, menu);
        QFETCH(bool, inCache);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, page);
        const QString folder = inCache ? Paths::local(w()->cacheFolder()) : docs.path();
        const QString path = QDir(folder).filePath(name);
        {
            // The inner block ends the life of `f`, which writes out its buffer before the program
            // reads the file. Truncate matters in `docs`, where two rows write the same "Sans
            // extension".
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        // Encoded fully, as the checks compare text: the space in "Sans extension" becomes %20.
        const QString address = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
        chosen << path;

        // Made before the click, so that a load starting during the click is not missed.
        PageWait loaded(run->client());
        chooseMenu(w(), menu);
        QVERIFY(loaded.waitAll());
        WebBrowser *b = w()->ActiveBrowser();
        // The address shown, and kept in the visited addresses, is the file's.
        QCOMPARE(b->LocationURL(), address);
        QCOMPARE(w()->cboAddress()->currentText(), address);
        QTRY_VERIFY_WITH_TIMEOUT(w()->visitedAddresses()->entries().contains(address), 30000);
        for (const QString &visited : w()->visitedAddresses()->entries())
            QVERIFY2(!visited.startsWith(QLatin1String("data:")), qPrintable(visited));

        // Tells a page from its source text: a parsed page has an element with the id `titre`,
        // while a text view has none and gives `aucun`. The heading also checks the charset, since
        // byte E9 must come out as é.
        const QString heading = runScript(b, QStringLiteral("(function () { var h = document.getElementById('titre');"
                                                             " return h ? h.tagName + ':' + h.textContent : 'aucun'; })()"));
        if (page) {
            QCOMPARE(w()->tabCaption(w()->CurrentTab()), QStringLiteral("Le\u00e7on du jour"));
            QCOMPARE(heading, QStringLiteral("H1:Caf\u00e9 du matin"));
            QCOMPARE(runScript(b, QStringLiteral("document.contentType")), QStringLiteral("text/html"));
        } else {
            QCOMPARE(heading, QStringLiteral("aucun"));
            QCOMPARE(runScript(b, QStringLiteral("document.contentType")), QStringLiteral("text/plain"));
        }
        // The page reads no other local file.
        const QString history = QUrl::fromLocalFile(QDir(Paths::local(w()->ProfileFolder())).filePath(QStringLiteral("historique.txt"))).toString();
        // The request is synchronous (the `false`), so the script can return its outcome at once.
        // A refused send() throws and gives `refus`; a successful read gives `lu : ` and the
        // length.
        QCOMPARE(runScript(b, QStringLiteral("(function () { try { var x = new XMLHttpRequest(); x.open('GET', '%1', false);"
                                             " x.send(); return 'lu : ' + x.responseText.length; } catch (e) { return 'refus'; } })()")
                                  .arg(history)),
                 QStringLiteral("refus"));
    }
};

QORV_TEST_MAIN(TstCachedPage)
#include "tst_cachedpage.moc"
