// The history file's reader: a long file cut into lines, repeats left out, by several threads side by side.
#include "platform/LineReader.h"

#include "platform/ContentDigest.h"
#include "platform/Parallel.h"
#include "platform/LineIndex.h"
#include "platform/Windows1252.h"

#include <QFile>

#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace LineReader {

namespace {

// The first CR or LF in [p, end), or end; sixteen bytes at a time where the
// processor can.
const char *lineEnd(const char *p, const char *end)
{
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
        if (found != 0)
            return p + qCountTrailingZeroBits(quint32(found));
    }
#endif
    while (p < end && *p != '\n' && *p != '\r')
        ++p;
    return p;
}

struct Line {
    qint64 start;
    qint64 length;
    quint32 hash;
    bool repeat;
};

// What one thread finds in its range of the file: the lines that start there.
struct Part {
    Parallel::Range range{};
    qint64 got = 0;            // the bytes of the range read
    ContentDigest digest;      // of those bytes
    std::vector<Line> lines;
    bool stopped = false;      // an empty line ends the list in this range
    bool exact = true;         // each line is followed by CR LF
    std::vector<char16_t> scratch;
    std::vector<qsizetype> inShare;   // how many of its lines fall in each thread's share of the hashes
    qsizetype firstKept = 0;   // the row of its first line kept, in the whole list
};

class Reader {
public:
    Reader(QFile &file, LineIndex *unique)
        : m_file(file), m_unique(unique), m_size(file.size()), m_count(Parallel::threadsFor(m_size)),
          m_parts(std::size_t(m_count)), m_bytes(m_size, Qt::Uninitialized), m_keptIn(std::size_t(m_count * m_count))
    {
        for (int i = 0; i < m_count; ++i) {
            m_parts[std::size_t(i)].range = Parallel::range(m_size, m_count, i);
            m_parts[std::size_t(i)].inShare.assign(std::size_t(m_count), 0);
        }
    }

    // False on a read error. The threads share each step, one after the other.
    bool run()
    {
        const auto step = [this](void (Reader::*work)(int)) {
            if (!m_failed)
                Parallel::run(m_count, [this, work](int index) { (this->*work)(index); });
        };
        step(&Reader::readRange);
        if (!m_failed)
            endWhereReadEnds();
        step(&Reader::cutLines);
        endAtFirstEmptyLine();
        step(&Reader::findRepeats);
        placeLines();
        step(&Reader::makeStrings);
        if (!m_failed && m_unique)
            m_unique->finishFilling();
        return !m_failed;
    }

    // The lines kept, in the file's order (`unique` indexes them).
    QStringList lines() { return std::move(m_lines); }

    // Whether the file is nothing but lines, each followed by CR LF.
    bool linesOnly() const
    {
        for (const Part &part : m_parts)
            if (!part.exact || part.stopped)
                return false;
        return true;
    }
    bool sawRepeat() const { return m_sawRepeat; }

    ContentDigest digest() const
    {
        ContentDigest digest;
        for (const Part &part : m_parts) {
            digest.join(part.digest);
            if (part.got < part.range.end - part.range.start)
                break;
        }
        return digest;
    }

private:
    void readRange(int index)
    {
        Part &part = m_parts[std::size_t(index)];
        const qint64 length = part.range.end - part.range.start;
        part.got = Parallel::readAt(m_file.handle(), m_bytes.data() + part.range.start, part.range.start, length);
        if (part.got < 0)
            m_failed = true;
        else
            part.digest.add(m_bytes.constData() + part.range.start, part.got);
    }

    // A file cut short while it was read ends where the bytes read end.
    void endWhereReadEnds()
    {
        for (const Part &part : m_parts) {
            if (part.got < part.range.end - part.range.start) {
                m_end = part.range.start + part.got;
                break;
            }
        }
        for (Part &part : m_parts) {
            part.range.start = std::min(part.range.start, m_end);
            part.range.end = std::min(part.range.end, m_end);
        }
    }

    // The first empty line ends the list: the lines after it do not count.
    void endAtFirstEmptyLine()
    {
        bool stopped = false;
        for (Part &part : m_parts) {
            if (stopped) {
                part.lines.clear();
                part.inShare.assign(part.inShare.size(), 0);
            }
            stopped = stopped || part.stopped;
        }
    }

    // Where each part's lines kept go in the list.
    void placeLines()
    {
        qsizetype total = 0;
        for (std::size_t p = 0; p < m_parts.size(); ++p) {
            m_parts[p].firstKept = total;
            for (std::size_t share = 0; share < m_parts.size(); ++share)
                total += m_keptIn[share * m_parts.size() + p];
        }
        m_lines.resize(total);
        m_rows = m_lines.data();
        if (m_unique)
            m_unique->startFilling(total, m_count);
    }

    // The thread that looks for the repeats of a line with this hash.
    int shareOf(quint32 hash) const
    {
        return int((quint64(hash) * quint64(m_count)) >> 32);
    }

    // Where a line starts: just after a line end (CR LF counting as one).
    qint64 afterEnd(qint64 at) const
    {
        return at + 1 + (m_bytes.at(at) == '\r' && at + 1 < m_end && m_bytes.at(at + 1) == '\n');
    }

    // The lines that start in the part's range, cut, hashed and checked.
    void cutLines(int index)
    {
        Part &part = m_parts[std::size_t(index)];
        const char *bytes = m_bytes.constData();
        qint64 at = part.range.start;
        if (at >= part.range.end)
            return;
        if (at > 0) {
            const char before = bytes[at - 1];
            if (before == '\r' && bytes[at] == '\n') {
                ++at;   // the LF of a CR LF that ends the range before
            } else if (before != '\r' && before != '\n') {
                // The rest of a line from before, up to its end.
                const qint64 end = lineEnd(bytes + at, bytes + m_end) - bytes;
                if (end == m_end)
                    return;
                at = afterEnd(end);
            }
        }
        part.lines.reserve(std::size_t((part.range.end - at) / 64));
        while (at < part.range.end) {
            const qint64 end = lineEnd(bytes + at, bytes + m_end) - bytes;
            if (end == at) {
                part.stopped = true;   // an empty line: the list ends there
                return;
            }
            const qint64 length = end - at;
            quint32 hash = 0;
            if (m_unique) {
                if (qint64(part.scratch.size()) < length)
                    part.scratch.resize(std::size_t(length));
                Windows1252::decodeInto(part.scratch.data(), bytes + at, length);
                hash = LineIndex::hash(QStringView(part.scratch.data(), length));
            }
            part.lines.push_back(Line{at, length, hash, false});
            ++part.inShare[std::size_t(shareOf(hash))];
            if (end == m_end) {
                part.exact = false;   // a last line without a line end
                return;
            }
            part.exact = part.exact && bytes[end] == '\r' && end + 1 < m_end && bytes[end + 1] == '\n';
            at = afterEnd(end);
        }
    }

    // The repeats among the lines whose hash falls in this thread's share:
    // every line of every part read in order, those of the share looked up in
    // a table of their own. Two lines hold the same text when they hold the
    // same bytes: each byte is a character of its own.
    void findRepeats(int share)
    {
        qsizetype *keptIn = &m_keptIn[std::size_t(share) * m_parts.size()];
        if (!m_unique) {
            for (std::size_t p = 0; p < m_parts.size(); ++p)
                keptIn[p] = share == 0 ? qsizetype(m_parts[p].lines.size()) : 0;
            return;
        }
        std::size_t count = 0;
        for (const Part &part : m_parts)
            count += std::size_t(part.inShare[std::size_t(share)]);
        // A slot holds a line kept: its start, length (0: an empty slot) and hash.
        struct Slot {
            qint64 start;
            qint64 length;
            quint32 hash;
        };
        std::vector<Slot> table(std::bit_ceil(count * 8 / 5 + 16), Slot{0, 0, 0});
        const std::size_t mask = table.size() - 1;
        const char *bytes = m_bytes.constData();
        // A few lines at a time: the slots each one looks at first, then the
        // bytes of the line a slot holds, are fetched side by side before
        // they are read, so that the lines wait for the memory together.
        constexpr std::size_t kBatch = 16;
        std::array<Line *, kBatch> batch;
        std::size_t batched = 0;
        qsizetype kept = 0;   // of the part
        const auto lookUp = [&] {
            for (std::size_t i = 0; i < batched; ++i)
                __builtin_prefetch(&table[batch[i]->hash & mask]);
            for (std::size_t i = 0; i < batched; ++i) {
                const Slot &slot = table[batch[i]->hash & mask];
                if (slot.length != 0 && slot.hash == batch[i]->hash)
                    __builtin_prefetch(bytes + slot.start);
            }
            for (std::size_t i = 0; i < batched; ++i) {
                Line &line = *batch[i];
                std::size_t s = line.hash & mask;
                for (; table[s].length != 0; s = (s + 1) & mask) {
                    const Slot &slot = table[s];
                    if (slot.hash == line.hash && slot.length == line.length
                        && std::memcmp(bytes + slot.start, bytes + line.start, std::size_t(line.length)) == 0) {
                        line.repeat = true;
                        break;
                    }
                }
                if (!line.repeat) {
                    table[s] = Slot{line.start, line.length, line.hash};
                    ++kept;
                }
            }
            batched = 0;
        };
        qsizetype repeats = 0;
        for (std::size_t p = 0; p < m_parts.size(); ++p) {
            for (Line &line : m_parts[p].lines) {
                if (shareOf(line.hash) != share)
                    continue;
                batch[batched++] = &line;
                if (batched == kBatch)
                    lookUp();
            }
            lookUp();   // every line of the part looked up before they are counted
            keptIn[p] = kept;
            repeats += m_parts[p].inShare[std::size_t(share)] - kept;
            kept = 0;
        }
        if (repeats > 0)
            m_sawRepeat = true;
    }

    // The part's lines kept become strings, in their rows of the list; then
    // the thread fills its share of the index, with the rows of every part.
    void makeStrings(int index)
    {
        const Part &part = m_parts[std::size_t(index)];
        qsizetype row = part.firstKept;
        for (const Line &line : part.lines)
            if (!line.repeat)
                m_rows[row++] = Windows1252::decodeBytes(m_bytes.constData() + line.start, line.length);
        if (!m_unique)
            return;
        m_unique->fillShare(index, [this](const auto &take) {
            for (const Part &each : m_parts) {
                qsizetype kept = each.firstKept;
                for (const Line &line : each.lines)
                    if (!line.repeat)
                        take(kept++, line.hash);
            }
        });
    }

    QFile &m_file;
    LineIndex *m_unique;
    qint64 m_size;
    qint64 m_end = m_size;   // where the bytes read end
    int m_count;
    std::vector<Part> m_parts;
    QByteArray m_bytes;
    std::atomic<bool> m_failed = false;
    std::atomic<bool> m_sawRepeat = false;
    std::vector<qsizetype> m_keptIn;   // [share][part]: the lines kept of the part that the share holds
    QStringList m_lines;
    QString *m_rows = nullptr;   // m_lines' rows, taken once (data() is not for several threads at once)
};

} // namespace

std::optional<QStringList> read(const QString &localPath, LineIndex *unique, bool *exact, ContentDigest *digest,
                                bool *linesOnly)
{
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Reader reader(file, unique);
    if (!reader.run())
        return std::nullopt;
    if (exact)
        *exact = reader.linesOnly() && !reader.sawRepeat();
    if (linesOnly)
        *linesOnly = reader.linesOnly();
    if (digest)
        *digest = reader.digest();
    return reader.lines();
}

} // namespace LineReader
