// Runs the program's start-up and the bare web view alternately, several times
// each, and prints the medians and their ratio: on the shipped application
// folder, and on one whose guest profile holds a history of 300,000 lines
// (200,000 addresses: a school's profile kept for years). Each run goes on for
// 3 s after its first page and reports the longest stall of its main thread
// (the bare view the same, for comparison).
#include "BenchSupport.h"
#include "AppFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextStream>
#include <algorithm>

namespace {

struct Run {
    double readyMs = -1;   // from starting the program until it printed "ready"; -1 on failure
    double stallMs = -1;   // the longest stall it printed; -1 when it printed none
};

Run run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    p.start(program, arguments);
    Run r;
    QByteArray output;
    while (p.state() != QProcess::NotRunning || p.bytesAvailable()) {
        if (!p.bytesAvailable() && !p.waitForReadyRead(60000))
            break;
        output += p.readAll();
        if (r.readyMs < 0 && output.contains("ready"))
            r.readyMs = timer.nsecsElapsed() / 1e6;
    }
    p.waitForFinished(30000);
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
    }
    for (const QByteArray &line : output.split('\n'))
        if (line.startsWith("stall "))
            r.stallMs = line.mid(6).toDouble();
    return r;
}

struct Series {
    QList<double> qorv, bare, ratios, stalls, bareStalls;
};

bool measure(const QString &appDir, int runs, int after, Series &s, QTextStream &out)
{
    const QString bench = QStringLiteral(QORV_BENCH_DIR);
    const QString home = appDir + QStringLiteral("/Html/Qorv.htm");
    const QStringList extra = after < 0 ? QStringList() : QStringList{QString::number(after)};
    // One untimed run of each warms the file cache.
    run(bench + QStringLiteral("/bare_view"), QStringList{home} + extra);
    run(bench + QStringLiteral("/qorv_startup"), QStringList{appDir} + extra);
    for (int i = 0; i < runs; ++i) {
        const Run b = run(bench + QStringLiteral("/bare_view"), QStringList{home} + extra);
        const Run q = run(bench + QStringLiteral("/qorv_startup"), QStringList{appDir} + extra);
        if (b.readyMs < 0 || q.readyMs < 0 || (after >= 0 && (b.stallMs < 0 || q.stallMs < 0))) {
            out << "run " << i + 1 << " failed" << Qt::endl;
            return false;
        }
        s.bare << b.readyMs;
        s.qorv << q.readyMs;
        s.ratios << q.readyMs / b.readyMs;
        s.stalls << q.stallMs;
        s.bareStalls << b.stallMs;
        out << QStringLiteral("run %1: qorv %2 ms, bare view %3 ms, ratio %4")
                   .arg(i + 1).arg(q.readyMs, 0, 'f', 1).arg(b.readyMs, 0, 'f', 1).arg(q.readyMs / b.readyMs, 0, 'f', 3);
        if (after >= 0)
            out << QStringLiteral("; longest stall: qorv %1 ms, bare view %2 ms").arg(q.stallMs, 0, 'f', 1).arg(b.stallMs, 0, 'f', 1);
        out << Qt::endl;
    }
    out << QStringLiteral("median over %1 runs: qorv %2 ms, bare view %3 ms; median ratio %4")
               .arg(runs).arg(median(s.qorv), 0, 'f', 1).arg(median(s.bare), 0, 'f', 1).arg(median(s.ratios), 0, 'f', 3);
    if (after >= 0)
        out << QStringLiteral("; longest stall, median: qorv %1 ms, bare view %2 ms")
                   .arg(median(s.stalls), 0, 'f', 1).arg(median(s.bareStalls), 0, 'f', 1);
    out << Qt::endl;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 7;
    QTextStream out(stdout);
    AppFolder shipped;   // private copies of the application folder: the program writes into them
    AppFolder school;
    if (!shipped.isValid() || !school.isValid()
        || !school.writeFile(QStringLiteral("Profils/invit\u00e9/historique.txt"), bench::historyFile(300000)))
        return 1;
    Series plain, large;
    out << "shipped application folder:" << Qt::endl;
    if (!measure(shipped.appDir(), runs, 3000, plain, out))
        return 1;
    out << "a history of 300000 lines (200000 addresses):" << Qt::endl;
    if (!measure(school.appDir(), runs, 3000, large, out))
        return 1;
    // What the history itself adds: the same program on both folders.
    out << QStringLiteral("start-up with the 300000-line history against the shipped folder: ratio %1")
               .arg(median(large.qorv) / median(plain.qorv), 0, 'f', 3) << Qt::endl;
    bool met = bench::goal(out, QStringLiteral("start-up within 1.5 times the bare view"), median(plain.ratios) <= 1.5);
    met &= bench::goal(out, QStringLiteral("start-up with a 300000-line history within 1.2 times the bare view"),
                       median(large.ratios) <= 1.2);
    met &= bench::goal(out, QStringLiteral("no main-thread stall over 100 ms with a 300000-line history"),
                       median(large.stalls) <= 100);
    return met ? 0 : 3;
}
