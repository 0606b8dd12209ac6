#pragma once

#include <QList>
#include <QString>
#include <functional>

class LoopbackServer;
class RunningApp;

// A long session on the loopback server: ten tabs opened, each navigated in
// turn to a new page, then nine of them closed again, round after round, and
// the memory of the whole browser (this process and the web engine's
// processes) measured along the way.
namespace LongUse {

// Proportional set size in kilobytes of this process and of every process
// below it (the engine's), from /proc/<pid>/smaps_rollup.
struct Memory {
    qint64 mainKb = 0;
    qint64 engineKb = 0;
    int engineProcesses = 0;
    qint64 totalKb() const { return mainKb + engineKb; }
};
Memory measure();

struct Figures {
    Memory before;              // one tab, before the first round
    QList<Memory> tenTabs;      // at the end of each round, ten tabs open
    QList<Memory> oneTab;       // after each round, nine tabs closed
    int navigations = 0;        // completed navigations
    QStringList addresses;      // every address visited, in order
    // The least total with one tab over the last three rounds: a leak raises
    // them all, a process still ending or a passing peak only one.
    qint64 lastOneTabKb() const;
};

// Serves `count` distinct pages on `server` and visits them over ten tabs;
// stops early (the figures so far) when a page does not complete.
Figures run(RunningApp &app, LoopbackServer &server, int count);

} // namespace LongUse
