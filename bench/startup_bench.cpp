// Runs the program's start-up and the bare web view alternately, several
// times each, and prints the medians and their ratio.
#include "BenchSupport.h"
#include "FixtureApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextStream>
#include <algorithm>

namespace {

// Milliseconds from starting `program` until it prints "ready"; -1 on failure.
double timeToReady(const QString &program, const QStringList &arguments)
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
    double elapsed = -1;
    while (p.state() != QProcess::NotRunning || p.bytesAvailable()) {
        if (p.canReadLine() || p.waitForReadyRead(60000)) {
            if (p.readAll().contains("ready")) {
                elapsed = timer.nsecsElapsed() / 1e6;
                break;
            }
        } else {
            break;
        }
    }
    p.waitForFinished(30000);
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
    }
    return elapsed;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 7;
    FixtureApp fixture;   // a private copy of the application folder: the program writes into it
    const QString appDir = fixture.appDir();
    const QString bench = QStringLiteral(QORV_BENCH_DIR);
    const QString home = appDir + QStringLiteral("/Html/Qorv.htm");
    QTextStream out(stdout);
    QList<double> qorv, bare, ratios;
    // One untimed run of each warms the file cache.
    timeToReady(bench + QStringLiteral("/bare_view"), {home});
    timeToReady(bench + QStringLiteral("/qorv_startup"), {appDir});
    for (int i = 0; i < runs; ++i) {
        const double b = timeToReady(bench + QStringLiteral("/bare_view"), {home});
        const double q = timeToReady(bench + QStringLiteral("/qorv_startup"), {appDir});
        if (b < 0 || q < 0) {
            out << "run " << i + 1 << " failed" << Qt::endl;
            return 1;
        }
        bare << b;
        qorv << q;
        ratios << q / b;
        out << QStringLiteral("run %1: qorv %2 ms, bare view %3 ms, ratio %4")
                   .arg(i + 1).arg(q, 0, 'f', 1).arg(b, 0, 'f', 1).arg(q / b, 0, 'f', 3) << Qt::endl;
    }
    const double mq = median(qorv), mb = median(bare);
    out << QStringLiteral("median over %1 runs: qorv %2 ms, bare view %3 ms; median ratio %4")
               .arg(runs).arg(mq, 0, 'f', 1).arg(mb, 0, 'f', 1).arg(median(ratios), 0, 'f', 3) << Qt::endl;
    return bench::goal(out, QStringLiteral("start-up within 1.5 times the bare view"), median(ratios) <= 1.5) ? 0 : 3;
}
