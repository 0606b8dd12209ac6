// The editors' part of the shutdown and of the cache reader "Dans l'éditeur Html",
// on the assembled program: "Quitter" asks the open editor's save question before
// anything is unloaded, and a cache file opens in the HTML editor through its "Ouvrir".
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/MainCommands.h"
#include "browser/WindowCommands.h"
#include "browser/frmBrowser.h"
#include "editors/EditorDock.h"
#include "platform/HtmlEditing.h"
#include "platform/MsgBox.h"

#include <QTextEdit>
#include <QtTest>

namespace {

// Compared word for word with what the program asks, so a change of wording there has to be made
// here too.
const QString kQuitQuestion = QStringLiteral("Etes-vous s\u00fbr de vouloir quitter ?");
const QString kTextQuestion = QStringLiteral("Voulez-vous enregistrer les modifications apport\u00e9es au document ?");

} // namespace

// Each test gets a freshly started program. Its dialogs are answered from a queue and its end is
// recorded instead of waited for, so a test can compare the exact list of questions with the exact
// list of exit codes.
class TestQuitEditors : public QObject {
    Q_OBJECT
    std::unique_ptr<RunningApp> run;
    // One entry for each ended signal, so comparing with {0} also proves that the signal came just
    // once.
    QList<int> exits;
    QVariantList answers;   // answered in turn to the questions and dialogs; then Cancel
    // A message box is recorded by its text, another dialog by its kind, such as "FileSave".
    QStringList asked;

    frmBrowser *w() const { return run->window(); }
    EditorDock *dock() const { return run->parts().editors; }

private slots:
    void init()
    {
        exits.clear();
        answers.clear();
        asked.clear();
        run = std::make_unique<RunningApp>();
        run->configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        // Installed before start(), so that a dialog shown during startup is answered too. With
        // the queue empty the reply is an empty string.
        run->answer = [this](const DialogCall &call) -> QVariant {
            asked << (call.kind == QLatin1String("MsgBox") ? call.text : call.kind);
            return answers.isEmpty() ? QVariant(QString()) : answers.takeFirst();
        };
        QVERIFY(run->start());
        QVERIFY(run->waitForFirstPage());
        // Connected only after start(), once the window commands can be reached through parts().
        QObject::connect(&run->parts().mainCommands->windowCommands(), &WindowCommands::ended, [this](int code) { exits << code; });
    }
    // The program goes first, while the lists that its two callbacks write to still exist. Left to
    // the destructor, those lists would be destroyed before it, as they are declared after run.
    void cleanup() { run.reset(); }

    void quitWithAModifiedText_data()
    {
        QTest::addColumn<QVariantList>("replies");
        QTest::addColumn<QStringList>("expectedAsked");
        QTest::addColumn<bool>("quits");
        // Traced: Yes to quitting, Yes to saving, then an empty file name for the save dialog.
        // That cancels the save and the quit with it, so no exit code arrives.
        QTest::newRow("save asked, its dialog cancelled: the program stays")
            << QVariantList{int(vbYes), int(vbYes), QString()}
            << QStringList{kQuitQuestion, kTextQuestion, QStringLiteral("FileSave")} << false;
        QTest::newRow("not saved: the program ends")
            << QVariantList{int(vbYes), int(vbNo)} << QStringList{kQuitQuestion, kTextQuestion} << true;
        QTest::newRow("Quitter answered No: nothing asked of the editor")
            << QVariantList{int(vbNo)} << QStringList{kQuitQuestion} << false;
    }

    void quitWithAModifiedText()
    {
        QFETCH(QVariantList, replies);
        QFETCH(QStringList, expectedAsked);
        QFETCH(bool, quits);
        w()->runCommand(QStringLiteral("mnuEdiTxt"));
        QVERIFY(w()->TextEditorOpen());
        QTextEdit *rtf = dock()->Rtf();
        rtf->setFocus();
        QTest::keyClicks(rtf, QStringLiteral("Mes notes"));
        QVERIFY(dock()->TextModified);
        // This window is the witness for a cancelled quit: the last check below expects it to be
        // still loaded.
        QVERIFY(w()->windows().window(QStringLiteral("frmOpen")));

        // Queued only now, so that opening the editor cannot use up a reply meant for the quit;
        // clearing asked likewise leaves only the quit's questions to compare.
        answers = replies;
        asked.clear();
        w()->runCommand(QStringLiteral("mnu_Exit"));
        QCOMPARE(asked, expectedAsked);
        QCOMPARE(exits, quits ? QList<int>{0} : QList<int>{});
        // A cancel has unloaded nothing: the editor and its text are still there.
        if (!quits) {
            QVERIFY(w()->TextEditorOpen());
            QCOMPARE(rtf->toPlainText(), QStringLiteral("Mes notes"));
            QVERIFY(w()->windows().loaded(QStringLiteral("frmOpen")));
        }
    }

    void cacheFileInTheHtmlEditor()
    {
        const QString file = run->fixture.path(QStringLiteral("Profils/invit\u00e9/Cache/Mon exemple"));
        QVERIFY(run->fixture.writeFile(QStringLiteral("Profils/invit\u00e9/Cache/Mon exemple"),
                                       "<html><body><p>Copie en cache</p></body></html>"));
        // The full path is the reply to the file dialog that the command opens.
        answers = {file};
        w()->runCommand(QStringLiteral("mnuCache4"));
        QVERIFY(w()->HtmlEditorOpen());
        QCOMPARE(asked, QStringList{QStringLiteral("FileOpen")});   // no template chooser
        // The cast gives null for another kind of editor, which the next check catches before the
        // pointer is used.
        auto *editor = qobject_cast<HtmlEditing *>(dock()->DHTMLEdit1());
        QVERIFY(editor);
        // The page loads in the background, so its text is polled for up to 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(editor->DocumentHTML().contains(QLatin1String("Copie en cache")), 30000);
    }
};

QORV_TEST_MAIN(TestQuitEditors)
#include "tst_quiteditors.moc"
