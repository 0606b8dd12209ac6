// "Ouvrir un document" and "Lire un fichier du cache" on the assembled program,
// the open-file dialog answered by the test.
#include "RunningApp.h"
#include "PageScript.h"
#include "TestMain.h"

#include "browser/LocalDocuments.h"
#include "browser/MainCommands.h"
#include "browser/frmBrowser.h"
#include "browser/frmOpen.h"
#include "guide/History.h"
#include "guide/HistoryStore.h"
#include "platform/CommonDialog.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "platform/WebBrowser.h"

#include <QCheckBox>
#include <QTemporaryDir>

namespace {

QString fileUrl(const QString &path) { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded); }

const QString kNewTabLabel = QStringLiteral("-Document local dans une nouvelle fen\u00eatre-");
const QString kSameTabLabel = QStringLiteral("-Document local dans la m\u00eame fen\u00eatre-");

} // namespace

class TstLocalDocuments : public QObject {
    Q_OBJECT
    QTemporaryDir docs;
    std::unique_ptr<RunningApp> run;
    QStringList chosen;          // the answers of the next open dialogs ("" cancels)
    QList<DialogCall> dialogs;   // the open dialogs shown

    frmBrowser *w() const { return run->window(); }
    LocalDocuments &local() const { return run->parts().mainCommands->localDocuments(); }

    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(docs.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Waits for the end of the first load `page` followed, then for the active tab to show `url`.
    bool activeShows(PageWait &page, const QString &url)
    {
        return page.wait() && QTest::qWaitFor([&] {
                   WebBrowser *b = w()->ActiveBrowser();
                   return b && b->LocationURL() == url;
               }, 30000);
    }

private slots:
    void init()
    {
        run = std::make_unique<RunningApp>();
        run->configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        run->answer = [this](const DialogCall &call) -> QVariant {
            if (call.kind == QLatin1String("FileOpen")) {
                dialogs << call;
                const QString path = chosen.isEmpty() ? QString() : chosen.takeFirst();
                return path.isEmpty() ? QVariant() : QVariant(path);
            }
            return QVariant(1);
        };
        QVERIFY(run->start());
        QVERIFY(run->waitForFirstPage());
        dialogs.clear();
        chosen.clear();
    }
    void cleanup()
    {
        run.reset();
        Shell::resetHandlers();
    }

    void open_data()
    {
        QTest::addColumn<bool>("newTab");
        QTest::addColumn<QString>("name");       // "" cancels the dialog
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shows");      // text of the page, or its content type
        const QByteArray page = "<html><head><title>P</title></head><body>Bonjour local</body></html>";
        QTest::newRow("new tab, HTML file") << true << "page.htm" << page << "Bonjour local";
        QTest::newRow("same tab, HTML file") << false << "page.htm" << page << "Bonjour local";
        QTest::newRow("new tab, cancel") << true << "" << QByteArray() << "";
        QTest::newRow("same tab, cancel") << false << "" << QByteArray() << "";
        QTest::newRow("name with blanks") << true << "mon document.html" << page << "Bonjour local";
        QTest::newRow("name with #") << true << "a#b.htm" << page << "Bonjour local";
        QTest::newRow("name with \u00e9") << false << "\u00e9t\u00e9.htm" << page << "Bonjour local";
        QTest::newRow("no extension") << true << "Sans extension" << page << "Bonjour local";
        QTest::newRow("text file") << true << "note.txt" << QByteArray("Notes du cours") << "Notes du cours";
        QTest::newRow("picture") << false << "image.gif"
                                 << QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==")
                                 << "type:image/gif";
    }
    void open()
    {
        QFETCH(bool, newTab);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shows);
        if (!name.isEmpty())
            write(name, bytes);
        const QString path = name.isEmpty() ? QString() : docs.filePath(name);
        chosen << path;
        const qint16 tabs = w()->TabCount();
        const QString before = w()->ActiveBrowser()->LocationURL();
        const QString rowsBefore = History::store(*w())->sessionRows().join(QLatin1Char('\n'));

        PageWait page(run->client());
        w()->runCommand(newTab ? QStringLiteral("mnu_Open1") : QStringLiteral("mnu_Open2"));

        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs[0].text.split(QStringLiteral(";;")).constLast(), QStringLiteral("Tous les fichiers (*.*) (*)"));
        QVERIFY(!w()->windows().loaded(QStringLiteral("frmOpen")));   // unloaded at the end
        QCOMPARE(local().OpenConfirmed, !name.isEmpty());
        if (name.isEmpty()) {
            QCOMPARE(w()->TabCount(), tabs);
            QCOMPARE(w()->ActiveBrowser()->LocationURL(), before);
            // The label was recorded before the dialog and waits for the next row.
            QCOMPARE(w()->SessionOps()[frmBrowser::OpLocalDocument], newTab ? kNewTabLabel : kSameTabLabel);
            return;
        }
        QCOMPARE(w()->TabCount(), qint16(newTab ? tabs + 1 : tabs));
        QCOMPARE(w()->CurrentTab(), w()->TabCount());
        QVERIFY(activeShows(page, fileUrl(path)));
        WebBrowser *b = w()->ActiveBrowser();
        if (shows.startsWith(QLatin1String("type:")))
            QCOMPARE(runScript(b, QStringLiteral("document.contentType")), shows.mid(5));
        else
            QTRY_VERIFY_WITH_TIMEOUT(runScript(b, QStringLiteral("document.body ? document.body.innerText : ''")).contains(shows), 10000);
        // The next row holds the labels: the new tab's first, then the local document's.
        QTRY_VERIFY(History::store(*w())->sessionRows().join(QLatin1Char('\n')) != rowsBefore);
        const QString row = History::store(*w())->sessionRows().constLast();
        QVERIFY2(row.contains(newTab ? QStringLiteral("-Nouvel onglet-") + kNewTabLabel : kSameTabLabel), qPrintable(row));
        if (!newTab)
            QVERIFY(!row.contains(QStringLiteral("-Nouvel onglet-")));
    }

    // A cancel after an earlier choice opens nothing, though the dialog still holds that file.
    void cancelAfterChoice()
    {
        write(QStringLiteral("un.htm"), "<html><body>un</body></html>");
        frmOpen *open = local().openWindow();
        open->dialog()->FileName = docs.filePath(QStringLiteral("un.htm"));
        chosen << QString();
        const qint16 tabs = w()->TabCount();
        w()->runCommand(QStringLiteral("mnu_Open1"));
        QCOMPARE(w()->TabCount(), tabs);
        QVERIFY(!local().OpenConfirmed);
    }

    // What an editor left in the shared dialog shows in the next open dialog; afterwards the
    // dialog is back to its initial state.
    void carryOver()
    {
        write(QStringLiteral("x.rtf"), "{\\rtf1 x}");
        frmOpen *open = local().openWindow();
        open->dialog()->FileName = docs.filePath(QStringLiteral("x.rtf"));
        open->dialog()->InitDir = run->fixture.appDir();
        chosen << QString();
        w()->runCommand(QStringLiteral("mnu_Open2"));
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(QDir::cleanPath(dialogs[0].defaultText), QDir::cleanPath(docs.filePath(QStringLiteral("x.rtf"))));
        open = local().openWindow();
        QCOMPARE(open->dialog()->FileName, QString());
        QCOMPARE(open->dialog()->InitDir, QString());
        QCOMPARE(open->dialog()->Filter,
                 QStringLiteral("Web Documents (*.htm, *.html)|*.htm, *.html|Formats Texte (*.doc, *.rtf, *txt)|"
                                "*.doc,*.rtf, *.txt|Formats Image (*.gif, *.jpg, *bmp)|*.gif,*.jpg,*.bmp|"
                                "Tous les fichiers (*. *)|*.*"));
    }

    // "Dans le navigateur": the dialog starts in the cache folder, the file opens in a new tab,
    // and only the new tab's label is recorded.
    void cacheInBrowser()
    {
        const QString cache = Paths::local(w()->cacheFolder());
        QFile f(QDir(cache).filePath(QStringLiteral("Accueil")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html><head><title>Accueil</title></head><body>v2</body></html>");
        f.close();
        chosen << f.fileName();
        const qint16 tabs = w()->TabCount();
        PageWait page(run->client());
        w()->runCommand(QStringLiteral("mnuCache3"));
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(QDir::cleanPath(dialogs[0].defaultText), QDir::cleanPath(cache));
        QCOMPARE(w()->TabCount(), qint16(tabs + 1));
        QCOMPARE(w()->SessionOps()[frmBrowser::OpLocalDocument], QString());
        QVERIFY(activeShows(page, fileUrl(f.fileName())));
        QTRY_VERIFY_WITH_TIMEOUT(runScript(w()->ActiveBrowser(), QStringLiteral("document.body.innerText")).contains(QStringLiteral("v2")), 10000);
        // A cached page cannot read the pupil's other files.
        const QString history = fileUrl(QDir(Paths::local(w()->ProfileFolder())).filePath(QStringLiteral("historique.txt")));
        const QString read = runScript(w()->ActiveBrowser(),
                                       QStringLiteral("(function(){try{var x=new XMLHttpRequest();x.open('GET','%1',false);x.send();return 'read:'+x.status;}catch(e){return 'refused';}})()").arg(history));
        QCOMPARE(read, QStringLiteral("refused"));
    }

    // "Dans l'éditeur Html": the text editor closes first (its save question); a cancel there stops.
    void cacheInHtmlEditor_data()
    {
        QTest::addColumn<bool>("textOpen");
        QTest::addColumn<bool>("closeCancelled");
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("no editor open") << false << false << QStringList{"OpenInHtmlEditor"};
        QTest::newRow("text editor closes") << true << false << QStringList{"mnuEditeurClose", "OpenInHtmlEditor"};
        QTest::newRow("text editor's question cancelled") << true << true << QStringList{"mnuEditeurClose"};
    }
    void cacheInHtmlEditor()
    {
        QFETCH(bool, textOpen);
        QFETCH(bool, closeCancelled);
        QFETCH(QStringList, commands);
        QStringList ran;
        w()->setEditorsOpen(false, textOpen);
        w()->registerCommand(QStringLiteral("mnuEditeurClose"), [&] {
            ran << QStringLiteral("mnuEditeurClose");
            if (!closeCancelled)
                w()->setEditorsOpen(false, false);
        });
        w()->registerCommand(QStringLiteral("OpenInHtmlEditor"), [&] {
            ran << QStringLiteral("OpenInHtmlEditor");
            QVERIFY(!w()->TextEditorOpen());
        });
        w()->runCommand(QStringLiteral("mnuCache4"));
        QCOMPARE(ran, commands);
        QVERIFY(dialogs.isEmpty());
    }

    // A document the engine cannot show goes to its own program when the user chose it;
    // a page that starts a download of a local file hands nothing over.
    void otherProgram()
    {
        QList<QUrl> opened;
        Shell::setOpener([&](const QUrl &url) {
            opened << url;
            return true;
        });
        write(QStringLiteral("lettre.doc"), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0'));
        write(QStringLiteral("autre.doc"), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0'));
        chosen << docs.filePath(QStringLiteral("lettre.doc"));
        w()->runCommand(QStringLiteral("mnu_Open1"));
        QTRY_COMPARE_WITH_TIMEOUT(opened, QList<QUrl>{QUrl::fromLocalFile(docs.filePath(QStringLiteral("lettre.doc")))}, 30000);

        write(QStringLiteral("lien.htm"), "<html><body><a id=l href='autre.doc' download>x</a></body></html>");
        chosen << docs.filePath(QStringLiteral("lien.htm"));
        PageWait page(run->client());
        w()->runCommand(QStringLiteral("mnu_Open2"));
        QVERIFY(activeShows(page, fileUrl(docs.filePath(QStringLiteral("lien.htm")))));
        runScript(w()->ActiveBrowser(), QStringLiteral("document.getElementById('l').click(); 1"));
        // A later navigation of the same tab: a download the click asked for has been handled by its end.
        write(QStringLiteral("suite.htm"), "<html><body>suite</body></html>");
        chosen << docs.filePath(QStringLiteral("suite.htm"));
        w()->runCommand(QStringLiteral("mnu_Open2"));
        // The engine reports no load start after the refused download: the page's own text shows the navigation.
        QTRY_VERIFY_WITH_TIMEOUT(runScript(w()->ActiveBrowser(), QStringLiteral("document.body.innerText")).contains(QStringLiteral("suite")),
                                 30000);
        QCOMPARE(opened.size(), 1);
    }
};

QORV_TEST_MAIN(TstLocalDocuments)
#include "tst_localdocuments.moc"
