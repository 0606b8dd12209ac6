#pragma once

#include "ProcessMemory.h"

#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QTextStream>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <time.h>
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

// The largest value of `v`; -1 for none.
inline double worst(const QList<double> &v)
{
    return v.isEmpty() ? -1 : *std::max_element(v.cbegin(), v.cend());
}

// Visited address number `n` as a school's history holds them, the same for the
// same n: most begin "https://www." and many share a site (half of them come
// from 200 popular sites), in the FullyEncoded form the program keeps (accents
// percent-encoded, some upper case in paths), every n giving another address.
inline QString address(quint32 n)
{
    static const char *const words[] = {
        "actualites", "education", "sciences", "histoire", "geographie", "mathematiques", "francais",
        "anglais", "physique", "chimie", "biologie", "musique", "arts", "sport", "culture", "economie",
        "politique", "environnement", "technologie", "informatique", "litterature", "philosophie",
        "recherche", "documents", "ressources", "cours", "exercices", "revisions", "examens", "lycee",
        "college", "ecole", "bibliotheque", "dictionnaire", "encyclopedie", "archives", "musee",
        "patrimoine", "cartes", "r%C3%A9sum%C3%A9s", "Fiches", "Cours_Physique", "m%C3%A9t%C3%A9o"};
    static const char *const tlds[] = {".fr", ".com", ".org", ".net", ".eu", ".gouv.fr", ".edu", ".info"};
    const int w = int(sizeof words / sizeof *words);
    std::mt19937 random(n * 2654435761u + 12345u);
    const quint32 kind = random() % 100;
    const quint32 site = random() % 100 < 50 ? random() % 200 : 200 + random() % 20000;
    const QString host = QLatin1String(words[site % w]) + QLatin1Char('-') + QLatin1String(words[(site / w) % w])
        + (site >= 200 ? QString::number(site % 97) : QString()) + QLatin1String(tlds[site % 8]);
    QString prefix;
    if (kind < 68)
        prefix = QStringLiteral("https://www.");
    else if (kind < 80)
        prefix = QStringLiteral("https://") + QLatin1String(words[random() % w]) + QLatin1Char('.');
    else if (kind < 90)
        prefix = QStringLiteral("http://www.");
    else if (kind < 96)
        prefix = QStringLiteral("https://");
    else
        return QStringLiteral("file:///home/eleve/Documents/") + QLatin1String(words[random() % w])
            + QStringLiteral("/devoir-%1.htm").arg(n);
    QString path;
    for (quint32 i = 0, depth = 1 + random() % 3; i < depth; ++i)
        path += QLatin1Char('/') + QLatin1String(words[random() % w]);
    path += QStringLiteral("/page-%1.html").arg(n);
    if (random() % 3 == 0)
        path += QStringLiteral("?id=%1&lang=fr").arg(random() % 100000);
    return prefix + host + path;
}

// A history file of `count` lines (CR LF), one in three a repeat of an earlier
// address, in a fixed shuffled order.
inline QByteArray historyFile(int count)
{
    const int unique = count - count / 3;
    QList<QByteArray> lines;
    lines.reserve(count);
    for (int i = 0; i < unique; ++i)
        lines << address(quint32(i)).toLatin1();
    QRandomGenerator random(20240305);
    for (int i = unique; i < count; ++i)
        lines << lines[random.bounded(unique)];
    std::shuffle(lines.begin(), lines.end(), random);
    QByteArray bytes;
    bytes.reserve(count * 80);
    for (const QByteArray &l : lines)
        bytes += l + "\r\n";
    return bytes;
}

// The longest time the main thread did not come back to its event loop while
// the watch ran: a timer ticks every 5 ms and the largest gap between two ticks,
// less 5 ms, is the stall.
class StallWatch {
public:
    StallWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const double now = m_clock.nsecsElapsed() / 1e6;
            if (now - m_last - 5 > m_longest) {
                m_longest = now - m_last - 5;
                m_longestEnd = now;
            }
            m_last = now;
        });
        m_clock.start();
        m_timer.start(5);
    }
    double longestMs() const { return std::max(0.0, m_longest); }
    // When the longest stall ended, in milliseconds since the watch started.
    double longestEndMs() const { return m_longestEnd; }
    double nowMs() const { return m_clock.nsecsElapsed() / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_last = 0;
    double m_longest = 0;
    double m_longestEnd = 0;
};

// A start-up program's end, once its first page is loaded: "ready" printed,
// then, `afterMs` later, the longest stall since the start, and the program
// ended (at once, without the stall, when `afterMs` is negative).
inline void reportReady(QCoreApplication &app, const StallWatch &stalls, int afterMs)
{
    QTextStream(stdout) << "ready" << Qt::endl;
    const double readyAt = stalls.nowMs();
    if (afterMs < 0) {
        app.quit();
        return;
    }
    QTimer::singleShot(afterMs, &app, [&app, &stalls, readyAt] {
        QTextStream(stdout) << "stall " << stalls.longestMs() << Qt::endl
                            << "(longest stall ended " << stalls.longestEndMs() - readyAt << " ms after ready)" << Qt::endl;
        app.quit();
    });
}

// Runs the event loop until the main thread has been idle for 300 ms (it used
// less than 10 ms of processor time in that while, however loaded the machine
// is), at most 30 s: the work a step left for later is done.
inline void waitIdle()
{
    const auto cpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    QEventLoop loop;
    QTimer tick;
    QList<double> samples;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        samples << cpuMs();
        if (samples.size() > 6 && samples.last() - samples[samples.size() - 7] < 10)
            loop.exit(0);
    });
    QTimer::singleShot(30000, &loop, [&loop] { loop.exit(1); });
    tick.start(50);
    if (loop.exec() != 0)
        fail("the program never became idle");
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
