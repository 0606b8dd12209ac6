// The assembled program used as a pupil would: a page typed in the address bar,
// a word selected with the mouse, "Prise de notes" from the "Outils" menu, a
// comment typed, "Ajouter cette note", then "Afficher en Html" opened in a tab.
// The database is read back with the sqlite3 shell, and a second start of the
// program shows the note again.
#include "CollectionsApp.h"
#include "LoopbackServer.h"
#include "PageWait.h"
#include "TestMain.h"

#include "collections/frmEnotes.h"
#include "platform/DataControl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>

class TestNotesPupil : public QObject {
    Q_OBJECT

    // Opens "&Outils" and clicks "Prise de notes" in it.
    static void clickNoteTaking(frmBrowser *w)
    {
        QMenu *tools = w->mnu_Tools();
        QAction *item = w->findChild<QAction *>(QStringLiteral("mnu_Enotes"));
        tools->popup(w->mapToGlobal(QPoint(100, 30)));
        QVERIFY(QTest::qWaitForWindowExposed(tools));
        QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(item).center());
    }

    // Types `text` into `w` key by key; a key without an ASCII code comes as its text.
    static void type(QWidget *w, const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(w, char(c.unicode()));
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QApplication::sendEvent(w, &release);
        }
    }

    static frmEnotes *notesWindow(CollectionsApp &app)
    {
        frmEnotes *n = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] { return (n = app.loaded<frmEnotes>(QStringLiteral("frmEnotes"))) && n->isVisible(); }, 10000);
        return shown ? n : nullptr;
    }

private slots:
    void aNoteTakenStoredShownAndKept()
    {
        LoopbackServer server;
        server.serve(QStringLiteral("/abeilles.htm"),
                     "<html><head><title>Les abeilles</title></head>"
                     "<body style=\"margin:0\"><p style=\"margin:0;font:40px monospace\">pollen</p>"
                     "<p>Les abeilles pollinisent les fleurs.</p></body></html>");
        const QString address = server.url(QStringLiteral("/abeilles.htm")).toString();
        CollectionsApp app;
        QVERIFY(app.begin());
        frmBrowser *w = app.w();

        // The page, typed in the address bar.
        PageWait loaded(w->ActiveBrowser());
        w->cboAddress()->setFocus();
        QTest::keyClicks(w->cboAddress()->lineEdit(), address);
        QTest::keyClick(w->cboAddress()->lineEdit(), Qt::Key_Return);
        QVERIFY(loaded.wait());
        QTRY_COMPARE_WITH_TIMEOUT(w->tabCaption(w->CurrentTab()), QStringLiteral("Les abeilles"), 20000);
        QTRY_COMPARE(w->cboAddress()->currentText(), address);

        // A word selected with a double click.
        WebBrowser *page = w->ActiveBrowser();
        QWidget *surface = page->focusProxy() ? page->focusProxy() : page;
        QTRY_VERIFY_WITH_TIMEOUT(surface->isVisible(), 10000);
        // Through the window, as the platform delivers a pointer's clicks.
        QWindow *top = surface->window()->windowHandle();
        // The page may not be painted yet when its load ends: the pupil clicks again.
        bool selected = false;
        for (int attempt = 0; attempt < 5 && !selected; ++attempt) {
            QTest::mouseDClick(top, Qt::LeftButton, {}, surface->mapTo(surface->window(), QPoint(40, 22)));
            selected = QTest::qWaitFor([page] { return page->selectedText() == QLatin1String("pollen"); }, 3000);
        }
        QVERIFY(selected);

        // "Prise de notes", a comment, "Ajouter cette note".
        clickNoteTaking(w);
        frmEnotes *n = notesWindow(app);
        QVERIFY(n);
        auto *selection = static_cast<QPlainTextEdit *>(n->txtField[3]);
        QCOMPARE(selection->toPlainText(), QStringLiteral("pollen"));
        auto *comment = static_cast<QPlainTextEdit *>(n->txtField[4]);
        QTest::mouseClick(comment->viewport(), Qt::LeftButton);
        QTest::keyClick(comment, Qt::Key_A, Qt::ControlModifier);
        type(comment, QStringLiteral("Tr\u00e8s utile pour l'expos\u00e9"));
        QTest::keyClick(n->Combo1, Qt::Key_End);   // "très pertinent"
        QTest::mouseClick(n->cmdOK0, Qt::LeftButton);
        QVERIFY(app.gone(QStringLiteral("frmEnotes")));
        QCOMPARE(app.messages(), QStringList{QStringLiteral("Votre s\u00e9lection est enregistr\u00e9e.")});

        // "Afficher en Html" from the window opened again, in a new tab.
        clickNoteTaking(w);
        n = notesWindow(app);
        QVERIFY(n);
        QCOMPARE(n->Adodc1->recordCount(), 2);
        QTest::mouseClick(n->Command3, Qt::LeftButton);
        QVERIFY(app.gone(QStringLiteral("frmEnotes")));
        QTRY_COMPARE_WITH_TIMEOUT(w->tabCaption(w->CurrentTab()), QStringLiteral("Prise de notes"), 20000);
        QCOMPARE(int(w->TabCount()), 2);
        QVERIFY(w->ActiveBrowser()->LocationURL().endsWith(QLatin1String("/notes.htm")));
        const QByteArray written = app.fixture.readFile(QStringLiteral("notes.htm"));
        QVERIFY(written.contains("<A HREF=\"" + address.toLatin1() + "\">"));
        QVERIFY(written.contains("Tr\xe8s utile pour l'expos\xe9 </FONT>"));

        // The database, read back with the sqlite3 shell.
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {app.database(),
                                                QStringLiteral("SELECT Titre, Adresse, S\u00e9lection, Commentaire, Int\u00e9r\u00eat "
                                                               "FROM notes ORDER BY rowid;")});
        QVERIFY2(shell.waitForFinished(30000), "the sqlite3 shell (Debian package sqlite3) is needed");
        QCOMPARE(shell.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(shell.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.first(), QStringLiteral("Les abeilles|") + address
                                    + QStringLiteral("|pollen|Tr\u00e8s utile pour l'expos\u00e9|tr\u00e8s pertinent"));

        // A second start of the program shows the note again.
        app.app.reset();
        QVERIFY(app.begin());
        app.w()->findChild<QAction *>(QStringLiteral("mnu_Enotes"))->trigger();
        n = notesWindow(app);
        QVERIFY(n);
        QAbstractItemModel *grid = n->DataGrid1->model();
        QStringList comments;
        for (int r = 0; r < grid->rowCount(); ++r)
            comments << grid->data(grid->index(r, 4)).toString();
        QVERIFY2(comments.contains(QStringLiteral("Tr\u00e8s utile pour l'expos\u00e9")), qPrintable(comments.join(QLatin1Char(','))));
        QCOMPARE(grid->headerData(1, Qt::Horizontal).toString(), QStringLiteral("URL"));
    }
};

QORV_TEST_MAIN(TestNotesPupil)
#include "tst_notes_pupil.moc"
