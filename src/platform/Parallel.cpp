// Work shared among a few threads side by side, one range of it for each.
#include "platform/Parallel.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cerrno>
#include <latch>

#include <unistd.h>

namespace Parallel {

namespace {

constexpr qint64 kLeastPerThread = 256 * 1024;
constexpr int kMostThreads = 8;
constexpr qint64 kAlign = 4096;

// Threads kept waiting between runs, so that a run does not start threads of
// its own; room for a few runs at once (the history read at start-up and a
// file digested meanwhile), each part of a run starting at once.
QThreadPool &pool()
{
    static QThreadPool *const threads = [] {
        auto *made = new QThreadPool;   // left to the end of the process, as its threads
        made->setMaxThreadCount(4 * kMostThreads);
        return made;
    }();
    return *threads;
}

} // namespace

int threadsFor(qint64 size)
{
    const int processors = std::max(1, QThread::idealThreadCount());
    return int(std::clamp<qint64>(size / kLeastPerThread, 1, std::min(kMostThreads, processors)));
}

Range range(qint64 size, int count, int index)
{
    const qint64 each = ((size + count - 1) / count + kAlign - 1) / kAlign * kAlign;
    return Range{std::min(size, index * each), std::min(size, (index + 1) * each)};
}

void run(int count, const std::function<void(int)> &work)
{
    std::latch done(std::max(0, count - 1));
    for (int index = 1; index < count; ++index)
        pool().start([&work, &done, index] {
            work(index);
            done.count_down();
        });
    work(0);
    done.wait();
}

void elsewhere(std::function<void()> work)
{
    pool().start(std::move(work));
}

void releaseElsewhere(QStringList list)
{
    elsewhere([list = std::move(list)]() mutable { list = QStringList(); });
}

void closeElsewhere(int fd)
{
    elsewhere([fd] { ::close(fd); });
}

qint64 readAt(int fd, char *into, qint64 from, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, into + done, std::size_t(size - done), off_t(from + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

} // namespace Parallel
