// Faults under the history commands and the page cache of the running program:
// the history page, the two session pages, the history list written when the
// history window is unloaded (its "Fermer", its close box, "Quitter") and the
// cache file of a completed page, each on a full disk, a read-only folder, a
// folder where the file should be, a symbolic link in place of the file, and a
// link in place of the cache folder. The three page commands say that the page
// could not be written; the cache, written behind every page that completes,
// and the history list show nothing. The old file and whatever a link leads to
// stay byte for byte; no tab shows the old page as if it were the new one; once
// the fault is gone the same command writes again.
#include "TestFiles.h"
#include "Faults.h"
#include "FullFolder.h"
#include "LoopbackServer.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/MainCommands.h"
#include "browser/WindowCommands.h"
#include "browser/frmBrowser.h"
#include "platform/MsgBox.h"
#include "platform/WebBrowser.h"

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

enum class Fault { FullDisk, ReadOnlyFolder, FileIsFolder, LinkToFile, LinkToFolder };
enum class Command { HistoryPage, SessionPage, SessionDetails, CacheWrite, ListAtFermer, ListAtCloseBox, ListAtQuit };

const QString kProfile = QStringLiteral("Profils/invit\u00e9");
const QByteArray kOld = "http://127.0.0.1/ancienne/page\r\n\xe9t\xe9\r\n";
const QByteArray kOutside = "fichier hors du dossier\r\n";
const QByteArray kHome = "<html><head><title>Accueil</title></head><body>page d'accueil</body></html>";
const QString kQuitQuestion = QStringLiteral("Etes-vous s\u00fbr de vouloir quitter ?");

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Command)

class TstFaultsPages : public QObject {
    Q_OBJECT

    // One running program per kind of fault, shared by its rows; "Quitter" ends it.
    struct Program {
        std::unique_ptr<RunningApp> run;
        std::unique_ptr<FullFolder> disk;   // the whole application folder, for the full disk
        Fault fault = Fault::FullDisk;
        QList<int> exits;
        ~Program()
        {
            if (run)
                run->app.reset();   // the program ends before its folder leaves the mount
            disk.reset();
        }
    };

    LoopbackServer m_server;
    std::unique_ptr<Program> m_program;

    RunningApp &run() const { return *m_program->run; }
    frmBrowser *w() const { return m_program->run->window(); }
    QString home() const { return m_server.url(QStringLiteral("/accueil")).toString(); }

    // A program for `fault`, started on a history of its own and showing the
    // loopback start page in tab 1.
    bool ensureProgram(Fault fault)
    {
        if (m_program && m_program->fault == fault && m_program->run->app)
            return true;
        m_program.reset();
        m_program = std::make_unique<Program>();
        m_program->fault = fault;
        m_program->run = std::make_unique<RunningApp>();
        RunningApp &r = run();
        r.configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        QByteArray history;
        for (int i = 0; i < 50; ++i)
            history += "http://127.0.0.1/visite/" + QByteArray::number(i) + "\r\n";
        if (!r.fixture.writeFile(kProfile + QStringLiteral("/historique.txt"), history))
            return false;
        if (fault == Fault::FullDisk) {
            m_program->disk = std::make_unique<FullFolder>(r.fixture.appDir(), 1024);
            if (!m_program->disk->active())
                return false;
        }
        r.answer = [](const DialogCall &call) -> QVariant {
            return call.style & vbYesNo ? QVariant(int(vbYes)) : QVariant(int(vbOK));
        };
        if (!r.start() || !r.waitForFirstPage())
            return false;
        QObject::connect(&r.parts().mainCommands->windowCommands(), &WindowCommands::ended, [p = m_program.get()](int code) { p->exits << code; });
        return r.load(0, home());
    }

    QWidget *historyWindow() const { return w()->windows().loaded(QStringLiteral("frmHistory")); }
    QPushButton *historyButton(const QString &name) const
    {
        QWidget *form = historyWindow();
        return form ? form->findChild<QPushButton *>(name) : nullptr;
    }

    // Runs `command` as the user does; false when a control it needs is missing.
    bool runCommand(Command command)
    {
        switch (command) {
        case Command::HistoryPage:
            return w()->runCommand(QStringLiteral("mnuHistoryHtml"));
        case Command::SessionPage:
            return w()->runCommand(QStringLiteral("mnu_Session"));
        case Command::SessionDetails:
        case Command::ListAtFermer: {
            QPushButton *button = historyButton(command == Command::SessionDetails ? QStringLiteral("Command2")
                                                                                  : QStringLiteral("Fermer"));
            if (!button || !button->isVisible())
                return false;
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
        case Command::ListAtCloseBox:
            if (!historyWindow() || !historyWindow()->isVisible())
                return false;
            return historyWindow()->close();
        case Command::ListAtQuit:
            if (!w()->runCommand(QStringLiteral("mnu_Exit")))
                return false;
            run().app.reset();   // whatever the program writes at its end is written now
            return true;
        case Command::CacheWrite: {
            QSignalSpy cached(w(), &frmBrowser::cacheWritten);
            if (!run().load(0, home()))
                return false;
            return cached.count() > 0 || cached.wait(30000);
        }
        }
        return false;
    }

    // What a command needs before it runs: the history window shown, the cache switched on.
    bool prepare(Command command)
    {
        if (command == Command::CacheWrite) {
            if (!w()->mnuCache1()->isChecked())
                w()->mnuCache1()->trigger();
            return w()->mnuCache1()->isChecked();
        }
        if (command == Command::SessionDetails || command == Command::ListAtFermer || command == Command::ListAtCloseBox) {
            if (!w()->runCommand(QStringLiteral("mnu_EditViewHistory")))
                return false;
            return historyWindow() && historyWindow()->isVisible();
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.isListening());
        m_server.serve(QStringLiteral("/accueil"), kHome);
    }

    void cleanup()
    {
        if (QTest::currentTestFailed() || (m_program && !m_program->run->app))
            m_program.reset();
    }

    void cleanupTestCase() { m_program.reset(); }

    void command_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("folder");   // where the command writes, in the application folder
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("head");  // how the file starts when it is written
        const QString profile = kProfile;
        const QString cache = kProfile + QStringLiteral("/Cache");
        const struct {
            const char *label;
            Command command;
            QString folder;
            const char *name;
            QByteArray head;
        } commands[] = {
            {"history page", Command::HistoryPage, QString(), "historique.htm",
             "<html>\r\n<title>Votre historique sur Internet</title>\r\n"},
            {"session page", Command::SessionPage, profile, "historique.htm",
             "<html>\r\n<title>Historique de votre session</title><style type=text/css>"},
            {"session details", Command::SessionDetails, profile, "historique.htm",
             "<html>\r\n<title>Historique de votre session</title>\r\n"},
            {"cache", Command::CacheWrite, cache, "Accueil", kHome},
            {"history list at Fermer", Command::ListAtFermer, profile, "historique.txt", "http://127.0.0.1/visite/0\r\n"},
            {"history list at the close box", Command::ListAtCloseBox, profile, "historique.txt",
             "http://127.0.0.1/visite/0\r\n"},
            // Last of each kind: it ends the program.
            {"history list at Quitter", Command::ListAtQuit, profile, "historique.txt", "http://127.0.0.1/visite/0\r\n"},
        };
        const struct {
            const char *label;
            Fault fault;
        } faults[] = {
            {"full disk", Fault::FullDisk},
            {"read-only folder", Fault::ReadOnlyFolder},
            {"folder in place", Fault::FileIsFolder},
            {"link to a file", Fault::LinkToFile},
            {"link in place of the folder", Fault::LinkToFolder},
        };
        for (const auto &f : faults)
            for (const auto &c : commands) {
                // A link in place of the folder matters for the cache only: the
                // program's own files follow it, as they follow any folder.
                if (f.fault == Fault::LinkToFolder && c.command != Command::CacheWrite)
                    continue;
                QTest::addRow("%s, %s", c.label, f.label)
                    << c.command << f.fault << c.folder << QString::fromLatin1(c.name) << c.head;
            }
    }

    void command()
    {
        QFETCH(Command, command);
        QFETCH(Fault, fault);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QByteArray, head);

        if (!ensureProgram(fault)) {
            if (fault == Fault::FullDisk && m_program && m_program->disk && !m_program->disk->active())
                QSKIP("no tmpfs can be mounted here");
            QFAIL("the program did not start");
        }
        const QString appDir = run().fixture.appDir();
        const QString dir = QDir(appDir).filePath(folder);
        const QString target = QDir(dir).filePath(name);
        QTemporaryDir outside;
        QVERIFY(writeFile(outside.filePath(name), kOutside));
        QVERIFY(prepare(command));

        // The old file, then the fault.
        QVERIFY(removeEntry(target));
        QVERIFY(QDir().mkpath(dir));
        std::unique_ptr<Unwritable> readOnly;
        switch (fault) {
        case Fault::FullDisk:
            QVERIFY(writeFile(target, kOld));
            QVERIFY(m_program->disk->fill(0));
            break;
        case Fault::ReadOnlyFolder:
            QVERIFY(writeFile(target, kOld));
            readOnly = std::make_unique<Unwritable>(dir);
            if (!readOnly->active())
                QSKIP("the folder cannot be made read-only here");
            break;
        case Fault::FileIsFolder:
            QVERIFY(QDir().mkpath(target));
            QVERIFY(writeFile(target + QStringLiteral("/dedans.txt"), kOld));
            break;
        case Fault::LinkToFile:
            QVERIFY(QFile::link(outside.filePath(name), target));
            break;
        case Fault::LinkToFolder:
            QVERIFY(QDir(dir).removeRecursively());
            QVERIFY(QFile::link(outside.path(), dir));
            break;
        }
        const auto withoutFiller = [](QMap<QString, QByteArray> files) {
            files.remove(QStringLiteral("remplissage"));
            return files;
        };
        const QMap<QString, QByteArray> appBefore = withoutFiller(snapshot(appDir));
        const QMap<QString, QByteArray> outsideBefore = snapshot(outside.path());
        const int tabs = w()->TabCount();
        QSignalSpy cached(w(), &frmBrowser::cacheWritten);
        run().calls.clear();

        QVERIFY(runCommand(command));

        // A page command says that its page was not written; the question
        // "Quitter" asks before it ends the program; nothing else is shown.
        QStringList shown;
        for (const DialogCall &call : std::as_const(run().calls))
            shown << call.text;
        const bool page = command == Command::HistoryPage || command == Command::SessionPage
                          || command == Command::SessionDetails;
        QCOMPARE(shown, page ? QStringList{QStringLiteral("La page n'a pas pu \u00eatre enregistr\u00e9e dans le fichier \u00ab ")
                                           + target + QStringLiteral(" \u00bb.")}
                        : command == Command::ListAtQuit ? QStringList{kQuitQuestion}
                                                         : QStringList{});
        if (page)
            QCOMPARE(run().calls.constLast().style, int(vbCritical));
        // Every file as it was, and the file a link leads to.
        const QStringList changed = changedEntries(appBefore, withoutFiller(snapshot(appDir)))
            + changedEntries(outsideBefore, snapshot(outside.path()));
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QStringLiteral(", "))));
        if (command == Command::ListAtQuit) {
            QCOMPARE(m_program->exits, QList<int>{0});
            return;
        }
        // No tab shows the old page as if it were the new one; no write reported as done.
        QCOMPARE(int(w()->TabCount()), tabs);
        const QString address = QUrl::fromLocalFile(target).toString(QUrl::FullyEncoded);
        for (int tab = 1; tab <= w()->TabCount(); ++tab)
            QVERIFY(w()->browser(w()->tabTag(tab))->LocationURL() != address);
        if (command == Command::CacheWrite) {
            QVERIFY(!cached.isEmpty());
            for (const QList<QVariant> &report : std::as_const(cached))
                QCOMPARE(report.at(1).toBool(), false);
        }

        // The fault gone, the same command writes the file.
        readOnly.reset();
        switch (fault) {
        case Fault::FullDisk:
            QVERIFY(m_program->disk->empty());
            break;
        case Fault::ReadOnlyFolder:
            break;
        case Fault::FileIsFolder:
        case Fault::LinkToFile:
            QVERIFY(removeEntry(target));
            break;
        case Fault::LinkToFolder:
            QVERIFY(QFile::remove(dir));
            QVERIFY(QDir().mkpath(dir));
            break;
        }
        QVERIFY(prepare(command));
        cached.clear();
        switch (command) {
        case Command::HistoryPage:
        case Command::SessionPage:
        case Command::SessionDetails:
            QVERIFY(run().after([&] { QVERIFY(runCommand(command)); }));
            QCOMPARE(int(w()->TabCount()), tabs + 1);
            QCOMPARE(w()->ActiveBrowser()->LocationURL(), address);
            break;
        case Command::CacheWrite:
            QVERIFY(runCommand(command));
            QTRY_VERIFY_WITH_TIMEOUT(!cached.isEmpty() && cached.last().at(1).toBool(), 30000);
            w()->mnuCache1()->trigger();
            QVERIFY(!w()->mnuCache1()->isChecked());
            break;
        default:
            QVERIFY(runCommand(command));
            break;
        }
        const QByteArray written = readFile(target);
        QVERIFY2(written.startsWith(head), written.left(200).constData());
        if (command == Command::ListAtFermer || command == Command::ListAtCloseBox)
            QVERIFY2(written.contains(home().toLatin1() + "\r\n"), written.constData());
        // Tab 1 alone again, on the start page.
        if (w()->TabCount() > 1) {
            QVERIFY(run().closeOtherTabs());
            QVERIFY(run().load(0, home()));
        }
    }
};

QORV_TEST_MAIN(TstFaultsPages)
#include "tst_faults.moc"
