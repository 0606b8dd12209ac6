#pragma once

#include "ProcessMemory.h"

#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextStream>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unistd.h>

// What the benchmarks share: the median of their runs and one run timed, in
// milliseconds; the profile chooser answered with the guest profile and every
// other dialog with OK; in namespace bench, waits that fail the benchmark when
// they time out, the goal lines, and the memory of the whole browser.
inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? -1 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

inline double timeMs(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

inline void answerDialogsAsGuest()
{
    DialogResponder::install([](const DialogCall &call) -> QVariant {
        return call.kind == QLatin1String("Splash") ? QVariant(QStringLiteral("invit\u00e9")) : QVariant(int(vbOK));
    });
}

namespace bench {

// A wait that did not end in time makes every figure meaningless: the benchmark stops, failed.
[[noreturn]] inline void fail(const char *what)
{
    QTextStream(stdout) << "FAILED: " << what << Qt::endl;
    std::exit(1);
}

// Waits for `signal` of `sender`, at most 30 s; a timeout fails the benchmark.
template <typename Sender, typename Signal>
void waitFor(Sender *sender, Signal signal, const char *what)
{
    QEventLoop loop;
    QTimer::singleShot(30000, &loop, [&loop] { loop.exit(1); });
    QObject::connect(sender, signal, &loop, [&loop] { loop.exit(0); });
    if (loop.exec() != 0)
        fail(what);
}

// Runs the event loop until `done()`, at most 30 s; a timeout fails the benchmark.
template <typename Done>
void waitUntil(Done done, const char *what)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.exit(0);
    });
    QTimer::singleShot(30000, &loop, [&loop] { loop.exit(1); });
    poll.start(1);
    if (!done() && loop.exec() != 0)
        fail(what);
}

inline void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// "goal: <text>: met" or "NOT met"; returns `met`.
inline bool goal(QTextStream &out, const QString &text, bool met)
{
    out << "  goal: " << text << ": " << (met ? "met" : "NOT met") << Qt::endl;
    return met;
}

// The proportional set size, in KiB, of process `pid` and of all its descendants
// (the engine's zygote, renderer and utility processes).
inline long treePssKiB(pid_t pid)
{
    return long(ProcessMemory::treePssKiB(pid));
}

} // namespace bench
