// Side by side with a general browser of the same engine family, Falkon, when
// it is installed: the start-up up to the home page loaded, and the memory of
// the whole browser (the program and the engine's processes) with 1 and 10
// tabs on that page, each run with a fresh profile, alternately, five times
// each, medians. Both run on one virtual X display (Falkon's engine draws with
// OpenGL, which the offscreen platform lacks), their windows as large as the
// screen, each with a private session bus of its own (Falkon opens a tab in a
// running instance through it). Qorv says
// when its pages are loaded; Falkon's page reports each load to a server on
// 127.0.0.1. The memory is the proportional set size of each tree as it would
// be alone on the machine (as measured, and the unique set sizes, beside it).
// Without Falkon, Xvfb or dbus-daemon the comparison is skipped and passes.
#include "AppFolder.h"
#include "LoopbackServer.h"
#include "MemoryRuns.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QRect>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>

#include <memory>
#include <unistd.h>

namespace {

// A program the runs need beside them (the X server, a session bus), which
// prints one line when it is ready to serve: the display, the bus address.
class Service {
public:
    Service(const QString &program, const QStringList &arguments)
    {
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(program, arguments);
        if (!m_process.waitForStarted(10000))
            return;
        QElapsedTimer t;
        t.start();
        while (!m_process.canReadLine() && m_process.state() == QProcess::Running && t.elapsed() < 10000)
            m_process.waitForReadyRead(100);
        m_line = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    }
    ~Service()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QString line() const { return m_line; }

private:
    QProcess m_process;
    QString m_line;
};

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr int kSettleMs = 5000;   // drawing with OpenGL takes longer to settle

// A fresh profile for Falkon whose window opens as large as Qorv's, which
// fills the screen (with no window manager, Falkon would open smaller): its
// saved window geometry, in the form a Qt widget saves it, in its settings.
bool writeFalkonProfile(const QString &home)
{
    QByteArray geometry;
    QDataStream stream(&geometry, QIODevice::WriteOnly);
    const QRect screen(0, 0, kScreenWidth, kScreenHeight);
    stream << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << screen << screen << qint32(0) << quint8(0) << quint8(0)
           << qint32(kScreenWidth) << screen;
    QByteArray escaped;
    for (const char c : std::as_const(geometry))
        escaped += "\\x" + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
    const QString folder = home + QStringLiteral("/config/falkon/profiles/default");
    QFile settings(folder + QStringLiteral("/settings.ini"));
    return QDir().mkpath(folder) && settings.open(QIODevice::WriteOnly)
           && settings.write("[Browser-View-Settings]\nWindowGeometry=\"@ByteArray(" + escaped + ")\"\n") > 0;
}

struct Side {
    QList<double> startMs, oneTab, tenTabs, oneTabPss, tenTabsPss, oneTabOwn, tenTabsOwn;
};

long figure(const bench::ProgramRun &r)
{
    return r.aloneKiB > 0 ? r.aloneKiB : r.pssKiB;
}

void note(Side &side, const bench::ProgramRun &r, bool ten)
{
    if (ten) {
        side.tenTabs << figure(r);
        side.tenTabsPss << r.pssKiB;
        side.tenTabsOwn << r.privateKiB;
    } else {
        side.startMs << r.readyMs;
        side.oneTab << figure(r);
        side.oneTabPss << r.pssKiB;
        side.oneTabOwn << r.privateKiB;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    QTextStream out(stdout);
    const QString falkon = QStandardPaths::findExecutable(QStringLiteral("falkon"));
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (falkon.isEmpty() || xvfb.isEmpty() || dbus.isEmpty()) {
        out << "Falkon, Xvfb or dbus-daemon is not installed: the comparison is skipped" << Qt::endl;
        return 0;
    }
    LoopbackServer server;
    AppFolder fixture;   // a private copy of the application folder: the program writes into it
    // The home page, which also reports each of its loads, "?n" in its address, to the server.
    const QString page = QStringLiteral("Html/Qorv.htm");
    QByteArray html = fixture.readFile(page);
    html.replace("</body>", "<script>addEventListener('load', function () { new Image().src = '"
                                + server.url(QStringLiteral("/loaded")).toEncoded()
                                + "' + location.search; });</script></body>");
    if (!server.isListening() || !fixture.isValid() || !fixture.writeFile(page, html))
        bench::fail("the application folder and its server");
    const QString pageUrl = QUrl::fromLocalFile(fixture.path(page)).toString(QUrl::FullyEncoded);
    // Tabs 1 to n of Falkon's run `id` have loaded.
    auto loaded = [&](int id, int n) {
        int count = 0;
        for (int k = 1; k <= n; ++k)
            count += server.requests(QStringLiteral("/loaded?%1-%2").arg(id).arg(k)) > 0;
        return count;
    };

    Service display(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp")});
    if (display.line().isEmpty())
        bench::fail("the virtual X display");
    QStringList common{QStringLiteral("DISPLAY=:") + display.line(), QStringLiteral("QT_QPA_PLATFORM=xcb")};
    if (::geteuid() == 0)   // as the program does for itself
        common << QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX=1");
    const QString qorv = QCoreApplication::applicationDirPath() + QStringLiteral("/qorv_tabs");

    Side q, f;
    out << "load average: " << bench::loadAverage() << Qt::endl;
    for (int i = 0; i < runs; ++i) {
        for (const int tabs : {1, 10}) {
            {
                QTemporaryDir home;
                Service bus(dbus, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
                const QProcessEnvironment env = bench::freshEnvironment(
                    home.path(), common + QStringList{QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + bus.line()});
                const bench::ProgramRun r = bench::measureProgram(qorv, {fixture.appDir(), QString::number(tabs)}, env,
                                                                  bench::printedReady, kSettleMs);
                if (r.pssKiB <= 0)
                    bench::fail("Qorv's run");
                note(q, r, tabs == 10);
            }
            {
                QTemporaryDir home;
                if (!writeFalkonProfile(home.path()))
                    bench::fail("Falkon's profile");
                Service bus(dbus, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
                const QProcessEnvironment env = bench::freshEnvironment(
                    home.path(), common + QStringList{QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + bus.line()});
                static int id = 0;
                ++id;
                auto address = [&](int k) { return pageUrl + QStringLiteral("?%1-%2").arg(id).arg(k); };
                int opened = 1;
                QList<std::shared_ptr<QProcess>> openers;
                // Each further tab through the running instance, once the one before it has loaded.
                auto ready = [&](const QByteArray &) {
                    if (loaded(id, opened) < opened || opened == tabs)
                        return loaded(id, opened) == tabs;
                    auto opener = std::make_shared<QProcess>();
                    opener->setProcessEnvironment(env);
                    opener->setStandardOutputFile(QProcess::nullDevice());
                    opener->setStandardErrorFile(QProcess::nullDevice());
                    opener->start(falkon, {QStringLiteral("--new-tab"), address(++opened)});
                    openers << opener;
                    return false;
                };
                const bench::ProgramRun r = bench::measureProgram(falkon, {address(1)}, env, ready, kSettleMs);
                for (const auto &opener : std::as_const(openers))
                    if (!opener->waitForFinished(10000))
                        opener->kill();
                if (r.pssKiB <= 0)
                    bench::fail("Falkon's run");
                note(f, r, tabs == 10);
            }
        }
        out << QStringLiteral("run %1: start-up qorv %2 ms, falkon %3 ms; 1 tab qorv %4 KiB, falkon %5 KiB;"
                              " 10 tabs qorv %6 KiB, falkon %7 KiB")
                   .arg(i + 1).arg(q.startMs.last(), 0, 'f', 0).arg(f.startMs.last(), 0, 'f', 0)
                   .arg(q.oneTab.last(), 0, 'f', 0).arg(f.oneTab.last(), 0, 'f', 0)
                   .arg(q.tenTabs.last(), 0, 'f', 0).arg(f.tenTabs.last(), 0, 'f', 0)
            << Qt::endl;
    }
    auto line = [&](const char *what, const QList<double> &a, const QList<double> &b, const char *unit) {
        const double ratio = median(a) / median(b);
        out << QStringLiteral("%1: median qorv %2 %4, falkon %3 %4; ratio %5")
                   .arg(QLatin1String(what)).arg(median(a), 0, 'f', 0).arg(median(b), 0, 'f', 0)
                   .arg(QLatin1String(unit)).arg(ratio, 0, 'f', 3)
            << Qt::endl;
        return ratio;
    };
    const double start = line("start-up to the home page loaded", q.startMs, f.startMs, "ms");
    const double one = line("memory, 1 tab", q.oneTab, f.oneTab, "KiB");
    line("  as measured", q.oneTabPss, f.oneTabPss, "KiB");
    line("  unique set sizes", q.oneTabOwn, f.oneTabOwn, "KiB");
    const double ten = line("memory, 10 tabs", q.tenTabs, f.tenTabs, "KiB");
    line("  as measured", q.tenTabsPss, f.tenTabsPss, "KiB");
    line("  unique set sizes", q.tenTabsOwn, f.tenTabsOwn, "KiB");
    out << "load average: " << bench::loadAverage() << Qt::endl;
    bool met = bench::goal(out, QStringLiteral("start-up no slower than Falkon's"), start <= 1.0);
    met &= bench::goal(out, QStringLiteral("memory with 1 tab no more than Falkon's"), one <= 1.0);
    met &= bench::goal(out, QStringLiteral("memory with 10 tabs no more than Falkon's"), ten <= 1.0);
    return met ? 0 : 3;
}
