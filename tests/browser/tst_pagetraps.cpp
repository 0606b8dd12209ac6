// Tests that pages showing dialog after dialog, or opening tabs by themselves, cannot hold the pupil.
#include "LoopbackServer.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"
#include "platform/MsgBox.h"
#include "platform/WebBrowser.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const QString kWayOut = QStringLiteral("Emp\u00eacher cette page d'afficher d'autres bo\u00eetes de dialogue");

bool isPageDialog(const DialogCall &c) { return c.kind.startsWith(QLatin1String("Page")); }

} // namespace

// Pages that try to hold the pupil: dialog after dialog, window after window.
class TestPageTraps : public QObject {
    Q_OBJECT

    // The program on the empty page; the page dialogs are answered OK (a prompt
    // with "texte"), the check box that stops them ticked whenever it is offered.
    struct Traps : RunningApp {
        QTemporaryDir pages;
        int windowsLeftOpen = 0;   // modal windows the program showed itself, closed here
        QTimer guard;

        Traps()
        {
            configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
            configure(QStringLiteral("banni\u00e8res (pop-ups)"), QStringLiteral("1"), QStringLiteral("Pr\u00e9f\u00e9rences"));
            answer = [](const DialogCall &c) -> QVariant {
                const QVariant reply = c.kind == QLatin1String("PagePrompt") ? QVariant(QStringLiteral("texte")) : QVariant(int(vbOK));
                if (c.checkBox.isEmpty())
                    return reply;
                return QVariantMap{{QStringLiteral("answer"), reply}, {QStringLiteral("checked"), true}};
            };
            // A window shown without asking the responder would hold the test: close it, and count it.
            QObject::connect(&guard, &QTimer::timeout, [this] {
                if (QWidget *modal = QApplication::activeModalWidget()) {
                    ++windowsLeftOpen;
                    modal->close();
                }
            });
            guard.start(5);
        }
        bool begin() { return start() && waitForFirstPage(); }
        QString write(const QString &name, const QByteArray &html)
        {
            QFile f(pages.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(html);
            return f.fileName();
        }
        QList<DialogCall> pageDialogs() const
        {
            QList<DialogCall> list;
            for (const DialogCall &c : calls)
                if (isPageDialog(c))
                    list << c;
            return list;
        }
        QString title(int index) const { return browser(index)->page()->title(); }
    };

private slots:
    // 2,000 dialogs in a row: the third offers the way out, and once it is taken
    // the page's script runs to its end without another box.
    void dialogsInARow_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("results");   // what the first three calls, then the last one, returned
        QTest::newRow("alert") << QStringLiteral("alert('Message ' + i)") << QStringLiteral("PageAlert")
                               << QStringLiteral("undefined,undefined,undefined undefined");
        QTest::newRow("confirm") << QStringLiteral("confirm('Message ' + i)") << QStringLiteral("PageConfirm")
                                 << QStringLiteral("true,true,true false");
        QTest::newRow("prompt") << QStringLiteral("prompt('Message ' + i, 'd\u00e9faut')") << QStringLiteral("PagePrompt")
                                << QStringLiteral("texte,texte,texte null");
    }
    void dialogsInARow()
    {
        QFETCH(QString, call);
        QFETCH(QString, kind);
        QFETCH(QString, results);
        Traps t;
        const QString page = t.write(QStringLiteral("piege.htm"),
                                     "<html><head><title>Pi\xE8ge</title><script>window.onload = function () {"
                                     " var r = []; for (var i = 0; i < 2000; ++i) r.push(String(" + call.toLatin1() + "));"
                                     " document.title = 'fin ' + r.slice(0, 3).join(',') + ' ' + r[r.length - 1]; };"
                                     "</script></head><body>x</body></html>");
        QVERIFY(t.begin());
        t.calls.clear();
        QVERIFY(t.load(0, page));
        QTRY_COMPARE_WITH_TIMEOUT(t.title(0), QStringLiteral("fin ") + results, 60000);
        QCOMPARE(t.windowsLeftOpen, 0);
        const QList<DialogCall> shown = t.pageDialogs();
        QCOMPARE(shown.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(shown[i].kind, kind);
            QCOMPARE(shown[i].text, QStringLiteral("Message %1").arg(i));
            // Titled with the page's address: never taken for a message of the program.
            QCOMPARE(shown[i].title, QUrl::fromLocalFile(page).toDisplayString());
            QCOMPARE(shown[i].checkBox, i < 2 ? QString() : kWayOut);
        }
        if (kind == QLatin1String("PagePrompt"))
            QCOMPARE(shown[0].defaultText, QStringLiteral("d\u00e9faut"));
    }

    // The way out holds while the page reloads itself or moves on by itself; the
    // pupil's own next page starts afresh.
    void stopLastsUntilThePupilLoadsAPage()
    {
        Traps t;
        LoopbackServer server;
        server.serve(QStringLiteral("/suite"), "<html><head><script>window.onload = function () { alert('suite');"
                                               " document.title = 'suite vue'; };</script></head><body>s</body></html>");
        server.serve(QStringLiteral("/piege"), "<html><head><script>window.onload = function () {"
                                               " for (var i = 0; i < 5; ++i) alert('piege');"
                                               " var n = Number(sessionStorage.getItem('n') || 0) + 1; sessionStorage.setItem('n', n);"
                                               " if (n < 3) location.reload(); else location.href = 'suite'; };"
                                               "</script></head><body>p</body></html>");
        server.serve(QStringLiteral("/autre"), "<html><head><script>window.onload = function () {"
                                               " alert('autre'); document.title = 'autre vue'; };"
                                               "</script></head><body>a</body></html>");
        QVERIFY(t.begin());
        t.calls.clear();
        t.browser(0)->Navigate(server.url(QStringLiteral("/piege")).toString());
        QTRY_COMPARE_WITH_TIMEOUT(t.title(0), QStringLiteral("suite vue"), 30000);
        QCOMPARE(server.requests(QStringLiteral("/piege")), 3);
        QCOMPARE(t.pageDialogs().size(), 3);
        QTRY_VERIFY(!t.browser(0)->Busy());
        QVERIFY(t.load(0, server.url(QStringLiteral("/autre")).toString()));
        QTRY_COMPARE(t.title(0), QStringLiteral("autre vue"));
        const QList<DialogCall> shown = t.pageDialogs();
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown.last().text, QStringLiteral("autre"));
        QCOMPARE(shown.last().checkBox, QString());
        QCOMPARE(t.windowsLeftOpen, 0);
    }

    // Windows a page opens by itself: a few tabs, not one per request; the
    // pupil's own tabs are never refused.
    void tabsAPageOpensByItself()
    {
        Traps t;
        t.write(QStringLiteral("pub.htm"), "<html><head><title>Pub</title></head><body>pub</body></html>");
        const QString opener = t.write(QStringLiteral("ouvreur.htm"),
                                       "<html><head><title>Ouvreur</title><script>window.onload = function () {"
                                       " for (var i = 0; i < 20; ++i) window.open('pub.htm?' + i); };"
                                       "</script></head><body><a href='pub.htm?lien' target='_blank' style='position:fixed;"
                                       " left:0; top:0; width:100%; height:100%'>lien</a></body></html>");
        QVERIFY(t.begin());
        int requests = 0;
        connect(t.browser(0), &WebBrowser::NewWindow2, this, [&] { ++requests; }, Qt::DirectConnection);
        t.window()->clearSessionOps();
        QVERIFY(t.load(0, opener));
        QTRY_COMPARE_WITH_TIMEOUT(requests, 20, 30000);
        QCOMPARE(t.window()->TabCount(), qint16(1 + frmBrowser::PageOpenedTabLimit));
        QCOMPARE(t.window()->SessionOps()[frmBrowser::OpBlockedPopUp], QStringLiteral("Lien dans nouvelle fen\u00eatre"));
        // The pupil opens as many tabs as she likes: with a click on the page's
        // link to a new window, with the program's commands.
        t.window()->ActivateTab(1);
        QWidget *page = t.browser(0)->focusProxy();
        QVERIFY(page);
        QTest::mouseClick(page, Qt::LeftButton, {}, page->rect().center());
        QTRY_COMPARE(t.window()->TabCount(), qint16(2 + frmBrowser::PageOpenedTabLimit));
        for (int i = 0; i < 5; ++i)
            QVERIFY(t.window()->runCommand(QStringLiteral("mnu_NewBlank")));
        QCOMPARE(t.window()->TabCount(), qint16(7 + frmBrowser::PageOpenedTabLimit));
    }
};

QORV_TEST_MAIN(TestPageTraps)
#include "tst_pagetraps.moc"
