#pragma once

// What the memory benchmarks and the programs they measure share. A measured
// program runs in a process of its own, started with a fresh home folder (so
// that the engine's profile and caches start empty), says when its pages are
// loaded, and runs until its standard input closes; the benchmark then reads
// the memory of its whole process tree (the program, the engine's zygote,
// renderer and utility processes) and ends it.

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <sys/types.h>

namespace bench {

// In a measured program: quits the application when its standard input closes.
inline void quitWhenInputCloses(QCoreApplication &app)
{
    auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
    QObject::connect(input, &QSocketNotifier::activated, &app, [&app, input] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input->setEnabled(false);
            app.quit();
        }
    });
}

struct ProgramRun {
    double readyMs = -1;   // from the start until the program was ready; -1 when it never was
    long aloneKiB = -1;    // the tree's proportional set size as it would be alone on the machine; -1 on failure
    long pssKiB = -1;      // the tree's proportional set size as measured
    long privateKiB = -1;  // what the tree's processes map each for itself alone (their unique set sizes)
    int processes = 0;     // in the tree, the program's own included
};

// This program's environment for a measured one: the home folder `home` (so
// that the engine's profile and caches start empty there), the offscreen
// platform unless a display is given, and `extra` ("NAME=value") added.
inline QProcessEnvironment freshEnvironment(const QString &home, const QStringList &extra = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    const std::pair<const char *, const char *> folders[] = {
        {"XDG_CONFIG_HOME", "/config"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CACHE_HOME", "/cache"}};
    for (const auto &[name, folder] : folders)
        env.insert(QString::fromLatin1(name), home + QLatin1String(folder));
    for (const QString &pair : extra)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Starts `program` with `arguments` in `env`, waits until `ready(output so
// far)` holds (at most 120 s), lets it settle for `settleMs`, reads the memory
// of its process tree three times, half a second apart (the medians are kept),
// then ends the program and every process below it. The caller maps none of
// the engine's libraries, so that it takes no share of the tree's proportional
// set size.
inline ProgramRun measureProgram(const QString &program, const QStringList &arguments, const QProcessEnvironment &env,
                                 const std::function<bool(const QByteArray &)> &ready, int settleMs = 3000)
{
    ProgramRun run;
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    QByteArray output;
    QObject::connect(&p, &QProcess::readyReadStandardOutput, [&] { output += p.readAllStandardOutput(); });
    QElapsedTimer timer;
    timer.start();
    p.start(program, arguments);
    if (!p.waitForStarted(30000))
        return run;
    {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (ready(output))
                loop.exit(0);
            else if (p.state() == QProcess::NotRunning || timer.elapsed() > 120000)
                loop.exit(1);
        });
        poll.start(2);
        if (loop.exec() == 0)
            run.readyMs = timer.nsecsElapsed() / 1e6;
    }
    const qint64 pid = p.processId();
    if (run.readyMs >= 0) {
        settle(settleMs);
        QList<double> alone, pss, own;
        for (int i = 0; i < 3; ++i) {
            if (i)
                settle(500);
            alone << double(ProcessMemory::treeAloneKiB(pid));
            pss << double(ProcessMemory::treePssKiB(pid));
            own << double(ProcessMemory::treeKiB(pid, ProcessMemory::privateKiB));
        }
        run.processes = int(ProcessMemory::descendants(pid).size()) + 1;
        run.aloneKiB = long(median(alone));
        run.pssKiB = long(median(pss));
        run.privateKiB = long(median(own));
    }
    // Ends the program (one that does not read its input is terminated), then
    // whatever it left running below it.
    const QList<qint64> below = ProcessMemory::descendants(pid);
    p.closeWriteChannel();
    if (!p.waitForFinished(3000)) {
        p.terminate();
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished(10000);
        }
    }
    QElapsedTimer gone;
    gone.start();
    for (qint64 child : below) {
        while (QFile::exists(QStringLiteral("/proc/%1").arg(child)) && gone.elapsed() < 10000)
            QThread::msleep(20);
        if (QFile::exists(QStringLiteral("/proc/%1").arg(child)))
            ::kill(pid_t(child), SIGKILL);
    }
    return run;
}

// The machine's load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them.
inline QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2) : QString();
}

// For a program that prints "ready" when its pages are loaded.
inline bool printedReady(const QByteArray &output)
{
    return output.contains("ready");
}

} // namespace bench
