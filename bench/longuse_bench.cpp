// Long use: 2,000 navigations over ten tabs opened and closed on the loopback
// server, with the memory of the whole browser (this process and the engine's
// processes, proportional set size) before, with ten tabs open and after each
// round back to one tab. Prints the figures; exits 3 when the memory with one
// tab grows, over the second half of the session, beyond a fifth (or 40 MB).
#include "BenchSupport.h"
#include "LongUse.h"
#include "LoopbackServer.h"
#include "RunningApp.h"

#include "platform/WebEngineSetup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    WebEngineSetup::prepareProcess();
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QApplication qapp(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;
    LoopbackServer server;
    RunningApp run;
    if (!run.start() || !run.waitForFirstPage())
        return 1;
    QElapsedTimer timer;
    timer.start();
    const LongUse::Figures f = LongUse::run(run, server, count);
    const double seconds = timer.elapsed() / 1000.0;
    auto line = [](const char *label, const LongUse::Memory &m) {
        std::printf("%-28s main %7lld kB  engine %7lld kB (%d processes)  total %7lld kB\n", label, m.mainKb,
                    m.engineKb, m.engineProcesses, m.totalKb());
    };
    std::printf("%d navigations in %.1f s (%.1f ms each)\n", f.navigations, seconds,
                f.navigations ? 1000.0 * seconds / f.navigations : 0.0);
    line("before", f.before);
    if (f.oneTab.size() < 3)
        return 1;
    line("ten tabs, first round", f.tenTabs.first());
    line("ten tabs, middle round", f.tenTabs.at(f.tenTabs.size() / 2));
    line("ten tabs, last round", f.tenTabs.last());
    line("one tab, round 3", f.oneTab.at(2));
    line("one tab, middle round", f.oneTab.at(f.oneTab.size() / 2));
    line("one tab, at the end", f.oneTab.last());
    // The engine's caches fill during the first half; the second half must not grow.
    const qint64 settled = f.oneTab.at(f.oneTab.size() / 2).totalKb();
    const qint64 end = f.lastOneTabKb();
    std::printf("one tab, end / round 3: %.3f; end / middle round: %.3f\n",
                double(end) / double(f.oneTab.at(2).totalKb()), double(end) / double(settled));
    if (f.navigations != count)
        return 1;
    QTextStream out(stdout);
    return bench::goal(out, QStringLiteral("one tab, the last rounds within a fifth (or 40 MB) of the middle round"),
                       end <= settled + qMax<qint64>(settled / 5, 40 * 1024))
               ? 0
               : 3;
}
