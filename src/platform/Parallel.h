#pragma once

#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <vector>

// Work shared among a few threads side by side, one range of it for each: how
// many threads a file's size is worth, the ranges, running the work, reading a
// range of a file.
namespace Parallel {

// The threads worth using on `size` bytes: one for each 256 KiB, up to 8 and
// to the processors there are; at least one.
int threadsFor(qint64 size);

struct Range {
    qint64 start;
    qint64 end;
};
// Range `index` of `count` over `size` bytes: neighbouring, together the whole,
// each but the last a multiple of 4096 bytes long (the last may be empty).
Range range(qint64 size, int count, int index);

// Runs work(0) .. work(count - 1) side by side, work(0) on this thread, and
// returns once they have all ended. The works must not wait for one another:
// when many runs are under way at once, some of them wait their turn.
void run(int count, const std::function<void(int)> &work);

// Sorts `items` by `less`, in ranges side by side that are then merged, the
// merges of a round side by side too. `bytesEach` is about what comparing an
// item reads, for how many threads the work is worth. Equal items may change
// their order.
template <typename T, typename Less>
void sort(std::vector<T> &items, qint64 bytesEach, Less less)
{
    const int threads = threadsFor(qint64(items.size()) * bytesEach);
    std::vector<std::size_t> bounds;
    for (int i = 0; i <= threads; ++i)
        bounds.push_back(items.size() * std::size_t(i) / std::size_t(threads));
    const auto at = [&](int bound) { return items.begin() + qsizetype(bounds[std::size_t(bound)]); };
    run(threads, [&](int i) { std::sort(at(i), at(i + 1), less); });
    for (int width = 1; width < threads; width *= 2)
        run((threads + 2 * width - 1) / (2 * width), [&](int m) {
            const int low = m * 2 * width;
            const int middle = std::min(threads, low + width);
            const int high = std::min(threads, low + 2 * width);
            if (middle < high)
                std::inplace_merge(at(low), at(middle), at(high), less);
        });
}

// Runs `work` on another thread, while this thread goes on.
void elsewhere(std::function<void()> work);
// Lets go of a list on another thread: the strings that only it holds are
// freed there.
void releaseElsewhere(QStringList list);
// Closes a file on another thread: what its last close frees is freed there.
void closeElsewhere(int fd);

// Reads `size` bytes of the open file `fd` from offset `from` into `into`;
// the bytes read (fewer at the file's end), or -1 on an error.
qint64 readAt(int fd, char *into, qint64 from, qint64 size);

} // namespace Parallel
