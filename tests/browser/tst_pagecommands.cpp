// Tests that the page commands act on the active tab only: editing, copy, print, save as, find.
#include "RunningApp.h"
#include "PageScript.h"
#include "TestMain.h"

#include "browser/BrowserCommands.h"
#include "browser/PageCommands.h"
#include "browser/frmBrowser.h"
#include "platform/MsgBox.h"
#include "platform/WebBrowser.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QNetworkCookie>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWebEngineCookieStore>
#include <QWebEngineFindTextResult>
#include <QWebEngineProfile>

#include <QPdfDocument>

namespace {

// Tabs on local pages Alpha, Bravo and Charlie, each with a text field
// holding its name in lower case; the tab of Bravo active.
class Pages : public RunningApp {
public:
    QTemporaryDir dir;
    Pages()
    {
        configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        for (const char *name : {"Alpha", "Bravo", "Charlie"}) {
            QFile f(dir.filePath(QStringLiteral("%1.htm").arg(QLatin1String(name))));
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray("<html><head><title>Page ") + name
                    + "</title><link rel=\"stylesheet\" href=\"style.css\"></head><body><p>Texte " + name
                    + "</p><input id=\"f\" value=\"" + QByteArray(name).toLower() + "\"></body></html>");
        }
        QFile css(dir.filePath(QStringLiteral("style.css")));
        css.open(QIODevice::WriteOnly);
        css.write("p { color: navy; }");
        css.close();
        beforeStart = [](QorvApplication &a) { BrowserCommands::install(*a.mainWindow()); };
    }
    QString page(const char *name) const { return dir.filePath(QStringLiteral("%1.htm").arg(QLatin1String(name))); }
    QString url(const char *name) const { return QUrl::fromLocalFile(page(name)).toString(QUrl::FullyEncoded); }
    frmBrowser *w() const { return window(); }
    PageCommands &commands() const { return BrowserCommands::of(*w())->pageCommands(); }
    WebBrowser *tab(int i) const { return w()->browser(w()->tabTag(i)); }
    QString field(int i) const { return runScript(tab(i), QStringLiteral("document.getElementById('f').value")); }
    void trigger(const QString &item) const
    {
        QAction *a = w()->findChild<QAction *>(item);
        QVERIFY2(a, qPrintable(item));
        a->trigger();
    }
    // Tab 1 on Alpha, then one tab per further page, the caret in each field; tab 2 active.
    bool open(int count = 2)
    {
        if (!start() || !waitForFirstPage() || !load(0, page("Alpha")))
            return false;
        const char *names[] = {"Bravo", "Charlie"};
        for (int i = 0; i < count - 1; ++i)
            if (!openTab(page(names[i])))
                return false;
        w()->ActivateTab(2);
        // The engine may select a field's text when its page gains the focus:
        // each field gets the caret, nothing selected.
        for (int i = 1; i <= count; ++i) {
            runScript(tab(i), QStringLiteral("var f = document.getElementById('f'); f.focus(); f.setSelectionRange(0, 0);"));
            QDeadlineTimer deadline(5000);
            while (!tab(i)->selectedText().isEmpty() && !deadline.hasExpired())
                QTest::qWait(20);
            if (!tab(i)->selectedText().isEmpty())
                return false;
        }
        return w()->CurrentTab() == 2;
    }
};

} // namespace

class TestPageCommands : public QObject {
    Q_OBJECT
private slots:
    void editCommandsReachTheActiveTabOnly_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("setup");      // done on the active page first
        QTest::addColumn<QString>("field");          // the active page's field afterwards
        QTest::addColumn<QString>("selection");      // the active page's selection afterwards
        QTest::addColumn<QString>("clipboard");      // as soon as the command returns ("-": not looked at)
        QTest::newRow("Selectionner tout") << "mnu_EditSelectAll" << QStringList{} << "bravo" << "bravo" << "-";
        QTest::newRow("Copier") << "mnu_EditCopy" << QStringList{"select"} << "bravo" << "bravo" << "bravo";
        QTest::newRow("Couper") << "mnu_EditCut" << QStringList{"select"} << "" << "" << "-";
        QTest::newRow("Coller") << "mnu_EditPast" << QStringList{"clip", "select"} << "zulu" << "" << "-";
        QTest::newRow("Annuler") << "mnu_Annuler" << QStringList{"select", "cut"} << "bravo" << "-" << "-";
    }
    void editCommandsReachTheActiveTabOnly()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, setup);
        QFETCH(QString, field);
        QFETCH(QString, selection);
        QFETCH(QString, clipboard);
        Pages t;
        QVERIFY(t.open());
        QClipboard *clip = QGuiApplication::clipboard();
        clip->setText(setup.contains(QStringLiteral("clip")) ? QStringLiteral("zulu") : QStringLiteral("avant"));
        WebBrowser *active = t.tab(2);
        if (setup.contains(QStringLiteral("select"))) {
            active->page()->triggerAction(QWebEnginePage::SelectAll);
            QTRY_COMPARE(active->selectedText(), QStringLiteral("bravo"));
        }
        if (setup.contains(QStringLiteral("cut"))) {
            active->page()->triggerAction(QWebEnginePage::Cut);
            QTRY_COMPARE(t.field(2), QString());
        }
        t.trigger(item);
        if (clipboard != QLatin1String("-"))
            QCOMPARE(clip->text(), clipboard);
        QTRY_COMPARE(t.field(2), field);
        if (selection != QLatin1String("-"))
            QTRY_COMPARE(active->selectedText(), selection);
        // The other tab is left alone.
        QCOMPARE(t.field(1), QStringLiteral("alpha"));
        QCOMPARE(t.tab(1)->selectedText(), QString());
        QCOMPARE(t.w()->CurrentTab(), qint16(2));
    }

    void copyRecordsOneLabel_data()
    {
        QTest::addColumn<bool>("inPage");
        QTest::newRow("the menu item, three times") << false;
        QTest::newRow("Ctrl+C in the page") << true;
    }
    void copyRecordsOneLabel()
    {
        QFETCH(bool, inPage);
        Pages t;
        QVERIFY(t.open());
        t.w()->clearSessionOps();
        if (inPage) {
            // The engine takes Ctrl+C for itself before the menu's shortcut; with the
            // menu item off, only the page sees the key, as then.
            t.commands().mnu_EditCopy->setEnabled(false);
            QWidget *page = t.tab(2)->focusProxy();
            QVERIFY(page);
            QTest::keyClick(page, Qt::Key_C, Qt::ControlModifier);
        } else {
            for (int i = 0; i < 3; ++i)
                t.trigger(QStringLiteral("mnu_EditCopy"));
        }
        QCOMPARE(t.w()->SessionOps()[frmBrowser::OpCopy], QStringLiteral("-Copier-"));
    }

    void copyUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("typed, not yet visited") << "http://exemple.test/x";
        QTest::newRow("empty bar") << "";
    }
    void copyUrl()
    {
        QFETCH(QString, address);
        Pages t;
        QVERIFY(t.open());
        QClipboard *clip = QGuiApplication::clipboard();
        clip->setText(QStringLiteral("avant"));
        QString clipAtBox;
        t.answer = [&](const DialogCall &call) -> QVariant {
            if (call.kind == QLatin1String("MsgBox"))
                clipAtBox = clip->text();
            return int(vbOK);
        };
        t.w()->cboAddress()->setEditText(address);
        t.calls.clear();
        t.trigger(QStringLiteral("mnuCopierUrl"));
        QCOMPARE(t.calls.size(), 1);
        QCOMPARE(t.calls[0].kind, QStringLiteral("MsgBox"));
        QCOMPARE(t.calls[0].title, QStringLiteral("Copier l'URL"));
        QCOMPARE(t.calls[0].style, int(vbOKOnly));
        QCOMPARE(t.calls[0].text,
                 QStringLiteral("L'adresse URL copi\u00e9e dans le presse-papier est : '") + address
                     + QStringLiteral("'. Vous pouvez maintenant la coller dans l'\u00e9diteur html ou dans un traitement "
                                      "de texte en cliquant sur le menu Edition/Coller."));
        QCOMPARE(clipAtBox, QStringLiteral("avant"));
        QCOMPARE(clip->text(), address);
    }

    void printToPdf_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("printed");
        QTest::newRow("printed") << int(vbOK) << true;
        QTest::newRow("dialog cancelled") << int(vbCancel) << false;
    }
    void printToPdf()
    {
        QFETCH(int, answer);
        QFETCH(bool, printed);
        Pages t;
        QVERIFY(t.open());
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("page.pdf"));
        QPrinter &printer = t.commands().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        t.answer = [answer](const DialogCall &) -> QVariant { return answer; };
        t.calls.clear();
        t.trigger(QStringLiteral("mnu_Print"));
        QCOMPARE(t.calls.size(), 1);
        QCOMPARE(t.calls[0].kind, QStringLiteral("Print"));
        QFile file(pdf);
        QCOMPARE(file.exists(), printed);
        if (!printed)
            return;
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF"));
        QVERIFY(file.size() > 0);
        QPdfDocument doc;
        QCOMPARE(doc.load(pdf), QPdfDocument::Error::None);
        const QString text = doc.getAllText(0).text();
        QVERIFY2(text.contains(QStringLiteral("Texte Bravo")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Alpha")));
    }

    void previewPaintsTheActiveTab()
    {
        Pages t;
        QVERIFY(t.open());
        QTemporaryDir out;
        QPrinter &printer = t.commands().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out.filePath(QStringLiteral("apercu.pdf")));
        QSignalSpy inactive(t.tab(1), &QWebEngineView::printFinished);
        QSignalSpy active(t.tab(2), &QWebEngineView::printFinished);
        t.calls.clear();
        t.trigger(QStringLiteral("mnu_PrintPrev"));   // answered OK: printed from the preview
        QCOMPARE(t.calls.size(), 1);
        QCOMPARE(t.calls[0].kind, QStringLiteral("PrintPreview"));
        QCOMPARE(active.count(), 1);
        QCOMPARE(active.at(0).at(0).toBool(), true);
        QCOMPARE(inactive.count(), 0);
        QVERIFY(QFileInfo(printer.outputFileName()).size() > 0);
    }

    void saveAs_data()
    {
        QTest::addColumn<int>("filter");
        QTest::newRow("complete page") << 0;
        QTest::newRow("HTML only") << 1;
    }
    void saveAs()
    {
        QFETCH(int, filter);
        Pages t;
        QVERIFY(t.open());
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("copie.htm"));
        t.answer = [&](const DialogCall &call) -> QVariant {
            if (call.kind == QLatin1String("FileSave"))
                return QStringList{target, QString::number(filter)};
            return int(vbOK);
        };
        t.calls.clear();
        t.trigger(QStringLiteral("mnu_SaveAs"));
        QCOMPARE(t.calls.size(), 1);
        QCOMPARE(t.calls[0].title, QStringLiteral("Enregistrer sous"));
        QCOMPARE(t.calls[0].defaultText, QStringLiteral("Page Bravo.htm"));
        auto saved = [&target] {
            QFile f(target);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QTRY_VERIFY_WITH_TIMEOUT(saved().contains("Texte Bravo"), 20000);
        // The complete page brings its style sheet along.
        QCOMPARE(QFileInfo::exists(out.filePath(QStringLiteral("copie_files/style.css"))), filter == 0);
    }

    void propertiesOfTheActiveTab()
    {
        Pages t;
        QVERIFY(t.open());
        t.calls.clear();
        t.trigger(QStringLiteral("mnu_Properties"));
        QCOMPARE(t.calls.size(), 1);
        QCOMPARE(t.calls[0].kind, QStringLiteral("Properties"));
        QCOMPARE(t.calls[0].title, QStringLiteral("Propri\u00e9t\u00e9s de la page"));
        QCOMPARE(t.calls[0].text, QStringLiteral("Titre : Page Bravo\nAdresse : ") + t.url("Bravo")
                                      + QStringLiteral("\nProtocole : file\nType : text/html"));
    }

    void findStaysOnTheActiveTab()
    {
        Pages t;
        QVERIFY(t.open(3));
        t.w()->cboAddress()->setEditText(QStringLiteral("autre chose"));
        QList<QSharedPointer<QSignalSpy>> found;
        for (int i = 1; i <= 3; ++i)
            found << QSharedPointer<QSignalSpy>::create(t.tab(i)->page(), &QWebEnginePage::findTextFinished);
        t.trigger(QStringLiteral("mnu_EditFind"));
        QCOMPARE(t.w()->CurrentTab(), qint16(2));
        QCOMPARE(t.w()->SuppressTabSwitch(), qint16(0));
        QCOMPARE(t.w()->cboAddress()->currentText(), t.url("Bravo"));
        QToolBar *bar = t.commands().findBar();
        QVERIFY(bar->isVisible());

        auto *text = bar->findChild<QLineEdit *>(QStringLiteral("FindText"));
        QTest::keyClicks(text, QStringLiteral("texte bravo"));
        QTest::keyClick(text, Qt::Key_Return);
        QTRY_COMPARE(found[1]->count(), 1);
        QCOMPARE(found[1]->at(0).at(0).value<QWebEngineFindTextResult>().numberOfMatches(), 1);
        QCOMPARE(found[0]->count(), 0);
        QCOMPARE(found[2]->count(), 0);
        QTest::keyClick(text, Qt::Key_Escape);
        QVERIFY(!bar->isVisible());

        // The next click on a tab switches to it.
        t.w()->TabStrip1()->setCurrentIndex(2);
        QTRY_COMPARE(t.w()->CurrentTab(), qint16(3));
    }

    void internetOptionsDeleteTheCookies()
    {
        Pages t;
        QVERIFY(t.open());
        QWebEngineCookieStore *cookies = t.tab(2)->page()->profile()->cookieStore();
        QSignalSpy added(cookies, &QWebEngineCookieStore::cookieAdded);
        QSignalSpy removed(cookies, &QWebEngineCookieStore::cookieRemoved);
        QNetworkCookie cookie("qorv", "1");
        cookie.setDomain(QStringLiteral("127.0.0.1"));
        cookie.setPath(QStringLiteral("/"));
        cookies->setCookie(cookie, QUrl(QStringLiteral("http://127.0.0.1/")));
        QTRY_COMPARE(added.count(), 1);
        t.answer = [](const DialogCall &call) -> QVariant {
            return call.kind == QLatin1String("InternetOptions") ? QVariant(QStringList{QStringLiteral("Supprimer les cookies")})
                                                                 : QVariant(int(vbOK));
        };
        t.calls.clear();
        t.trigger(QStringLiteral("mnu_InterNetOptions"));
        QCOMPARE(t.calls.size(), 1);
        QCOMPARE(t.calls[0].title, QStringLiteral("Options Internet"));
        QTRY_COMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).value<QNetworkCookie>().name(), QByteArray("qorv"));
    }
};

QORV_TEST_MAIN(TestPageCommands)
#include "tst_pagecommands.moc"
