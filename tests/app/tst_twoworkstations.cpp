// Two workstations on one profile: two programs, each a child process, on one
// application folder and the guest profile, visit pages, take notes, add
// favorites and settings at the same time, then quit one after the other in
// either order or both at once. Nothing that one wrote is lost or damaged by the
// other: the history file holds every address of both, the database every note
// (and passes its integrity check, with a rollback journal, not WAL), the favorites
// folder every favorite, the settings file every setting. Run on a local folder
// and on a network share served by Samba on 127.0.0.1 and mounted through FUSE.
#include "AppFolder.h"
#include "LoopbackServer.h"
#include "TestFiles.h"
#include "TestMain.h"

#include "platform/ProfileStrings.h"
#include "settings/AdminPassword.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Accented on purpose of the cases below: the test stores only its hash in QORV.ini, while each
// child gets the clear text as its third argument, so both routes carry characters beyond ASCII.
const QString kPassword = QStringLiteral("cl\u00e9-secr\u00e8te");
// Relative to the application folder, so the same path is joined to appDir for writing and to
// filesDir for reading. Its last part must match the profile name that Station hands to the child.
const QString kProfile = QStringLiteral("Profils/invit\u00e9");
const QByteArray kOldHistory = "http://avant.test/\r\n";

// One workstation: the program in a child process, driven line by line.
class Station {
public:
    Station(const QString &name, const QString &appDir)
        : m_name(name)
    {
        // A read from the pipe may stop anywhere, so bytes collect in m_output and only whole
        // lines leave it. With "rea" and then "dy\ndone vis", the line "ready" is taken and "done
        // vis" waits for the rest. Decoding follows the split, so a UTF-8 character cut between
        // two reads is still decoded whole.
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
            m_output += m_process.readAllStandardOutput();
            qsizetype end;
            while ((end = m_output.indexOf('\n')) >= 0) {
                m_lines << QString::fromUtf8(m_output.left(end));
                m_output.remove(0, end + 1);
            }
        });
        // Only standard output carries the replies; the child's error messages go straight to the
        // test's own error stream and cannot be mistaken for a reply line.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(QORV_STATION_CHILD), {appDir, QStringLiteral("invit\u00e9"), kPassword});
    }
    ~Station()
    {
        // The child must be stopped here, in the body: m_lines and m_output are destroyed before
        // m_process, and the output handler still writes to them as long as the process can
        // deliver data. A test that fails halfway also leaves no child running on the folder.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    const QString &name() const { return m_name; }
    void send(const QString &command)
    {
        // Only the latest command is remembered, so wait for done() before sending the next one;
        // otherwise the earlier command could no longer be waited for.
        m_asked = command;
        m_process.write(command.toUtf8() + '\n');
    }
    // The last command sent is done ("ended" for "quit").
    bool done() const
    {
        // The child echoes the command: "setting poste A=oui" is answered by "done setting poste
        // A=oui". Lines are never removed from m_lines, so a command repeated word for word would
        // count as done at once; the test therefore sends each station a given text only once. For
        // "quit" the reply is not enough, the process must be gone too.
        const QString expected = m_asked == QLatin1String("quit") ? QStringLiteral("ended") : QStringLiteral("done ") + m_asked;
        return m_lines.contains(expected) && (m_asked != QLatin1String("quit") || m_process.state() == QProcess::NotRunning);
    }
    bool ready() const { return m_lines.contains(QStringLiteral("ready")); }
    // Meaningful only once the process has ended: a QProcess that is still running already reports
    // a normal exit and code 0. The test asks after done() has held for "quit".
    bool endedWell() const { return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0; }
    QStringList boxes() const
    {
        QStringList out;
        for (const QString &line : m_lines)
            if (line.startsWith(QLatin1String("MsgBox|")))
                out << line;
        return out;
    }

private:
    QString m_name;
    QProcess m_process;
    QByteArray m_output;
    QStringList m_lines;
    QString m_asked;
};

// A folder of this machine served by Samba on 127.0.0.1 and mounted through
// FUSE (smbnetfs), or the reason why it cannot be here.
class LoopbackShare {
public:
    // Each obstacle stores its reason and returns early; m_ready becomes true only on the last
    // line. The destructor therefore has to cope with a share that got only part of the way, with
    // either process never started.
    LoopbackShare()
    {
        // The folders are given explicitly because smbd is a system daemon, and /usr/sbin is often
        // absent from an ordinary user's PATH.
        const QString smbd = QStandardPaths::findExecutable(QStringLiteral("smbd"), {"/usr/sbin", "/usr/bin"});
        const QString smbnetfs = QStandardPaths::findExecutable(QStringLiteral("smbnetfs"));
        if (smbd.isEmpty() || smbnetfs.isEmpty()) {
            m_reason = QStringLiteral("Samba's smbd or the FUSE client smbnetfs is not installed (scripts/setup installs both)");
            return;
        }
        if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
            m_reason = QStringLiteral("no /dev/fuse: FUSE file systems cannot be mounted here");
            return;
        }
        if (::geteuid() != 0) {
            m_reason = QStringLiteral("mounting the share through FUSE needs the superuser here");
            return;
        }
        const QString root = m_dir.path();
        for (const char *sub : {"share", "private", "lock", "state", "cache", "pid", "ncalrpc", "home/.smb", "mnt"})
            QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
        // A free port of the loopback interface for the server.
        {
            // Listening without a port number lets the system pick a free one. The block ends
            // before smbd starts, which closes the probe and frees the port for the server.
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost);
            m_port = probe.serverPort();
        }
        const QString conf = root + QStringLiteral("/smb.conf");
        // The first arg() fills every %1 with the root folder, since it replaces all places of the
        // lowest number; the second then fills %2 with the port. Swapping the two calls would
        // write the port into the paths. All of the server's state lies under the temporary
        // folder, apart from any Samba installed on the machine.
        writeFile(conf, QStringLiteral(
                            "[global]\n  server role = standalone server\n  smb ports = %2\n  interfaces = 127.0.0.1\n"
                            "  bind interfaces only = yes\n  disable netbios = yes\n  private dir = %1/private\n"
                            "  lock directory = %1/lock\n  state directory = %1/state\n  cache directory = %1/cache\n"
                            "  pid directory = %1/pid\n  ncalrpc dir = %1/ncalrpc\n  log file = %1/smbd.log\n"
                            "  load printers = no\n  printing = bsd\n  printcap name = /dev/null\n"
                            "  map to guest = Bad User\n  guest account = root\n  server min protocol = SMB2\n"
                            "[qorv]\n  path = %1/share\n  read only = no\n  guest ok = yes\n  force user = root\n")
                            .arg(root)
                            .arg(m_port)
                            .toUtf8());
        m_smbd.setProcessChannelMode(QProcess::MergedChannels);
        // In a process group of its own: smbd signals its whole group when it ends.
        m_smbd.start(smbd, {QStringLiteral("--foreground"), QStringLiteral("--configfile=") + conf});
        // Listening is tested by connecting, as a started process may still be reading its
        // configuration. Each attempt lasts at most 200 ms and the whole wait 20 s.
        const bool listening = QTest::qWaitFor([this] {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, m_port);
            return s.waitForConnected(200);
        }, 20000);
        if (!listening) {
            m_reason = QStringLiteral("smbd did not listen on 127.0.0.1:%1: %2").arg(m_port).arg(QString::fromLocal8Bit(m_smbd.readAll()));
            return;
        }
        const QString home = root + QStringLiteral("/home");
        writeFile(home + QStringLiteral("/.smb/smb.conf"), "[global]\n  client min protocol = SMB2\n");
        const QString fsConf = home + QStringLiteral("/.smb/smbnetfs.conf");
        writeFile(fsConf, "auth \"guest\" \"\"\nhost 127.0.0.1 visible=true\n");
        QFile::setPermissions(fsConf, QFile::ReadOwner | QFile::WriteOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With HOME moved into the temporary folder, the client reads the configuration written
        // above and not that of the user who runs the test.
        env.insert(QStringLiteral("HOME"), home);
        m_fuse.setProcessEnvironment(env);
        m_fuse.setProcessChannelMode(QProcess::MergedChannels);
        m_mountPoint = root + QStringLiteral("/mnt");
        // The -f option keeps the client in the foreground, so m_fuse is the very process that
        // serves the mount and the destructor can stop it through this object.
        m_fuse.start(smbnetfs, {m_mountPoint, QStringLiteral("-f"), QStringLiteral("-o"),
                                QStringLiteral("config=%1,local_charset=UTF-8,smb_query_browsers=false,use_libsecret=false").arg(fsConf)});
        // The marker is written on the server's side and read through the mount point. Before the
        // mount is up, mnt is just an empty local folder, so reading "ok" there proves that the
        // whole path through client and server works.
        writeFile(serverPath() + QStringLiteral("/.essai"), "ok");
        const bool mounted = QTest::qWaitFor([this] { return readFile(path() + QStringLiteral("/.essai")) == "ok"; }, 20000);
        if (!mounted) {
            m_reason = QStringLiteral("smbnetfs did not mount //127.0.0.1:%1/qorv: %2").arg(m_port).arg(QString::fromLocal8Bit(m_fuse.readAll()));
            return;
        }
        QFile::remove(serverPath() + QStringLiteral("/.essai"));
        m_ready = true;
    }
    // The mount is detached first, then the client stopped, then the server it talks to. m_dir is
    // the first member and so is destroyed last, which removes the temporary folder only when
    // nothing is mounted in it. If the constructor gave up early, the mount point is empty and the
    // failed unmount is ignored.
    ~LoopbackShare()
    {
        ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
        for (QProcess *p : {&m_fuse, &m_smbd}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(10000))
                p->kill();
            p->waitForFinished(5000);
        }
    }
    bool ready() const { return m_ready; }
    QString reason() const { return m_reason; }
    // The share's folder as the server keeps it, and as the programs see it.
    QString serverPath() const { return m_dir.path() + QStringLiteral("/share"); }
    QString path() const { return m_mountPoint + QStringLiteral("/127.0.0.1:%1/qorv").arg(m_port); }

private:
    QTemporaryDir m_dir;
    QProcess m_smbd;
    QProcess m_fuse;
    QString m_mountPoint;
    quint16 m_port = 0;
    QString m_reason;
    bool m_ready = false;
};

enum class Quit { FirstThenSecond, SecondThenFirst, Together };

// Returns the first column of each row as text. A database that cannot be opened or a query that
// cannot be prepared gives an empty list, which the comparisons below report as a mismatch. The
// close also follows a failed open, because SQLite usually hands out a handle even then.
QStringList databaseRows(const QString &file, const char *query)
{
    QStringList out;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, query, -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

} // namespace

// QFETCH and addColumn carry the value in a QVariant, which needs the type declared; the macro has
// to stand at global scope, hence outside the namespace above.
Q_DECLARE_METATYPE(Quit)

class TstTwoWorkstations : public QObject {
    Q_OBJECT

    LoopbackServer m_server;
    // Built by the first share row and kept for the following ones, since starting the server and
    // mounting take time. Each row works in a folder of its own on it.
    std::unique_ptr<LoopbackShare> m_share;

    // Sends one command to each station at the same time and waits for both.
    static bool together(Station &a, const QString &forA, Station &b, const QString &forB)
    {
        // Both commands are written before any waiting, so the two programs work on the same files
        // at overlapping times, which is what the test is about.
        a.send(forA);
        b.send(forB);
        return QTest::qWaitFor([&] { return a.done() && b.done(); }, 120000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.isListening());
        for (const char *station : {"A", "B"})
            for (int i = 1; i <= 4; ++i) {
                const QString path = QStringLiteral("/%1%2").arg(QLatin1String(station)).arg(i);
                m_server.serve(path, QStringLiteral("<html><head><title>Page %1%2</title></head><body>%1%2</body></html>")
                                         .arg(QLatin1String(station)).arg(i).toLatin1());
            }
    }
    void cleanupTestCase() { m_share.reset(); }

    void oneProfile_data()
    {
        QTest::addColumn<bool>("share");
        QTest::addColumn<Quit>("quit");
        for (const bool share : {false, true}) {
            const char *where = share ? "network share" : "local folder";
            QTest::addRow("%s, A quits first", where) << share << Quit::FirstThenSecond;
            QTest::addRow("%s, B quits first", where) << share << Quit::SecondThenFirst;
            QTest::addRow("%s, both quit at once", where) << share << Quit::Together;
        }
    }
    void oneProfile()
    {
        QFETCH(bool, share);
        QFETCH(Quit, quit);
        QElapsedTimer clock;
        clock.start();

        // The application folder: a copy of the built one, locally or on the share.
        AppFolder local;
        QString appDir = local.appDir();
        // On a share the two paths name one folder: the programs use appDir through the mount, the
        // test reads filesDir directly on the server. A result is thus seen as it was really
        // stored, not as a client cache shows it.
        QString filesDir = appDir;   // where the test reads the results
        if (share) {
            if (!m_share)
                m_share = std::make_unique<LoopbackShare>();
            if (!m_share->ready())
                QSKIP(qPrintable(m_share->reason()));
            // Installed from a workstation, through the share; the results are read on the server.
            const QString folder = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','));
            // The row name becomes the folder name: "network share, A quits first" turns into
            // "network_share_A_quits_first". Different rows never meet in one folder, which the
            // check for an existing one enforces.
            appDir = m_share->path() + QLatin1Char('/') + folder;
            filesDir = m_share->serverPath() + QLatin1Char('/') + folder;
            QVERIFY(!QFileInfo::exists(filesDir));
            QVERIFY(AppFolder::copyTree(local.appDir(), appDir));
        }
        // The password hash goes in before iniBefore is read, so the byte comparison at the end
        // sees only what the stations themselves changed.
        QVERIFY(WriteIniKey(QStringLiteral("Profils"), QStringLiteral("Mot de passe"), AdminPassword::hash(kPassword),
                            appDir + QStringLiteral("/QORV.ini")));
        QVERIFY(writeFile(appDir + QLatin1Char('/') + kProfile + QStringLiteral("/historique.txt"), kOldHistory));
        QVERIFY(QDir().mkpath(appDir + QLatin1Char('/') + kProfile + QStringLiteral("/Favoris/Classe")));
        const QString ini = filesDir + QStringLiteral("/QORV.ini");
        const QByteArray iniBefore = readFile(ini);
        const QString profile = filesDir + QLatin1Char('/') + kProfile;
        const QString db = profile + QStringLiteral("/donn\u00e9es.mdb");
        // The copied database may already hold notes, so the final check counts from this number
        // instead of from zero.
        const int notesBefore = databaseRows(db, "SELECT count(*) FROM notes").value(0).toInt();

        Station a(QStringLiteral("A"), appDir), b(QStringLiteral("B"), appDir);
        QVERIFY(QTest::qWaitFor([&] { return a.ready() && b.ready(); }, 120000));
        // Each round ends only when both pages are done. After the fourth, A is on /A4 and B on
        // /B4, and the favorites check relies on exactly that.
        for (int i = 1; i <= 4; ++i)
            QVERIFY(together(a, QStringLiteral("visit ") + m_server.url(QStringLiteral("/A%1").arg(i)).toString(), b,
                             QStringLiteral("visit ") + m_server.url(QStringLiteral("/B%1").arg(i)).toString()));
        for (int i = 1; i <= 2; ++i) {
            QVERIFY(together(a, QStringLiteral("note note A%1").arg(i), b, QStringLiteral("note note B%1").arg(i)));
            QVERIFY(together(a, QStringLiteral("favorite Classe|Favori A%1").arg(i), b,
                             QStringLiteral("favorite Classe|Favori B%1").arg(i)));
        }
        QVERIFY(together(a, QStringLiteral("setting poste A=oui"), b, QStringLiteral("setting poste B=oui")));
        switch (quit) {
        case Quit::FirstThenSecond:
        case Quit::SecondThenFirst: {
            // The second station is told to quit only after the first process has ended, so it
            // still has the shared files to finish alone, after the other's shutdown writes.
            Station &first = quit == Quit::FirstThenSecond ? a : b;
            Station &second = quit == Quit::FirstThenSecond ? b : a;
            first.send(QStringLiteral("quit"));
            QVERIFY(QTest::qWaitFor([&] { return first.done(); }, 120000));
            second.send(QStringLiteral("quit"));
            QVERIFY(QTest::qWaitFor([&] { return second.done(); }, 120000));
            break;
        }
        case Quit::Together:
            a.send(QStringLiteral("quit"));
            b.send(QStringLiteral("quit"));
            QVERIFY(QTest::qWaitFor([&] { return a.done() && b.done(); }, 120000));
            break;
        }
        for (Station *s : {&a, &b}) {
            QVERIFY2(s->endedWell(), qPrintable(s->name()));
            // Each note told as stored; nothing else said but the quit question.
            const QStringList expected{QStringLiteral("MsgBox|E-Notes|Votre s\u00e9lection est enregistr\u00e9e."),
                                       QStringLiteral("MsgBox|E-Notes|Votre s\u00e9lection est enregistr\u00e9e."),
                                       QStringLiteral("MsgBox|Quitter Qorv|Etes-vous s\u00fbr de vouloir quitter ?")};
            QVERIFY2(s->boxes() == expected, qPrintable(s->name() + QStringLiteral(": ") + s->boxes().join(QStringLiteral(" || "))));
        }

        // The history: the old address, then every address of both, each once, nothing else but the start pages.
        const QStringList history = QString::fromLatin1(readFile(profile + QStringLiteral("/historique.txt")))
                                        .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(history.value(0), QStringLiteral("http://avant.test/"));
        // A total of 8 alone would also accept /A1 twice with /B4 missing. Together with the next
        // check, that the set of lines is as large as the list, it proves each address is there
        // exactly once.
        int visited = 0;
        for (const char *station : {"A", "B"})
            for (int i = 1; i <= 4; ++i)
                visited += history.count(m_server.url(QStringLiteral("/%1%2").arg(QLatin1String(station)).arg(i)).toString());
        QCOMPARE(visited, 8);
        QCOMPARE(QSet<QString>(history.cbegin(), history.cend()).size(), history.size());
        for (const QString &entry : history)
            QVERIFY2(entry.startsWith(QLatin1String("http://")) || entry.startsWith(QLatin1String("file:")), qPrintable(entry));

        // The notes: every one of both, the database whole, in the rollback journal mode.
        const QStringList comments = databaseRows(db, "SELECT Commentaire FROM notes");
        QCOMPARE(comments.size(), notesBefore + 4);
        for (const char *note : {"note A1", "note A2", "note B1", "note B2"})
            QVERIFY2(comments.contains(QLatin1String(note)), qPrintable(comments.join(QLatin1Char('|'))));
        QCOMPARE(databaseRows(db, "PRAGMA integrity_check"), QStringList{QStringLiteral("ok")});
        // WAL is recorded in the database file itself, so this new connection would report it if
        // either program had switched it on.
        QCOMPARE(databaseRows(db, "PRAGMA journal_mode"), QStringList{QStringLiteral("delete")});   // not WAL

        // The favorites, each whole, on the last address its program showed.
        int favorites = 0;
        for (const char *station : {"A", "B"})
            for (int i = 1; i <= 2; ++i) {
                const QByteArray bytes = readFile(profile + QStringLiteral("/Favoris/Classe/Favori %1%2.url").arg(QLatin1String(station)).arg(i));
                // Both favorites of a station point to its page 4: they were added after the last
                // visit, so "Favori A1" and "Favori A2" hold the same address.
                const QByteArray expected = "[InternetShortcut]\r\nURL=" + m_server.url(QStringLiteral("/%1%2").arg(QLatin1String(station)).arg(4)).toString().toLatin1() + "\r\n";
                QCOMPARE(bytes, expected);
                ++favorites;
            }

        // The settings file: both settings added, every other byte as it was.
        QByteArray iniAfter = readFile(ini);
        QVERIFY(iniAfter.contains("poste A=oui\r\n"));
        QVERIFY(iniAfter.contains("poste B=oui\r\n"));
        // Taking out the added lines wherever they stand leaves the check independent of which
        // station wrote first. What remains must equal the earlier file byte for byte, so a key
        // lost or a line ending altered by a concurrent rewrite shows.
        iniAfter.replace("poste A=oui\r\n", "");
        iniAfter.replace("poste B=oui\r\n", "");
        QCOMPARE(iniAfter, iniBefore);

        // No temporary file, lock or journal left beside any of them.
        // The database's rollback journal stays beside it, empty.
        const QRegularExpression leftover(QStringLiteral(
            "(^(historique\\.txt|QORV\\.ini|.*\\.url)\\.[A-Za-z]{6}|\\.lock|-wal|-shm)$"));
        QStringList left;
        QDirIterator it(filesDir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            // The pattern catches names such as "QORV.ini.aBcDeF", a target name with six letters
            // added as Qt's temporary files have them, and anything ending in .lock, -wal or -shm.
            // A file ending in -journal counts only when it has content, which would mean an
            // unfinished transaction.
            if (leftover.match(it.fileName()).hasMatch() || (it.fileName().endsWith(QLatin1String("-journal")) && it.fileInfo().size() > 0))
                left << it.filePath();
        }
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));

        qInfo("%s: history %d lines (1 old + %d of 8 new + start pages), notes %lld of 4 new (integrity ok, rollback "
              "journal), favorites %d of 4, settings 2 of 2, in %lld ms",
              QTest::currentDataTag(), int(history.size()), visited, qlonglong(comments.size() - notesBefore), favorites,
              clock.elapsed());
    }
};

QORV_TEST_MAIN(TstTwoWorkstations)
#include "tst_twoworkstations.moc"
