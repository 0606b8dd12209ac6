// A fast digest of a file's bytes, fed in pieces (or made in parts and joined), to notice that a file changed.
#include "platform/ContentDigest.h"

#include "platform/Parallel.h"

#include <QFile>

#include <QtEndian>

#include <atomic>
#include <cstring>
#include <vector>

namespace {

// The polynomial's variable: odd, so that every word counts.
constexpr quint64 kX = 0x9FB21C651E98DF25ull;
constexpr quint64 kX2 = kX * kX;
constexpr quint64 kX3 = kX2 * kX;
constexpr quint64 kX4 = kX3 * kX;

quint64 scramble(quint64 word)
{
    word ^= word >> 32;
    word *= 0xD6E8FEB86659FD93ull;
    return word ^ (word >> 29);
}

quint64 wordAt(const char *p)
{
    quint64 word;
    std::memcpy(&word, p, 8);
    return qFromLittleEndian(word);
}

quint64 power(quint64 x, quint64 n)
{
    quint64 result = 1;
    for (; n > 0; n >>= 1, x *= x)
        if (n & 1)
            result *= x;
    return result;
}

} // namespace

void ContentDigest::add(const char *bytes, qsizetype size)
{
    m_length += quint64(size);
    // Eight bytes a word, whatever the pieces' boundaries.
    while (size > 0 && m_pendingBytes > 0) {
        m_pending |= quint64(uchar(*bytes++)) << (8 * m_pendingBytes);
        --size;
        if (++m_pendingBytes == 8) {
            m_sum = m_sum * kX + scramble(m_pending);
            ++m_words;
            m_pending = 0;
            m_pendingBytes = 0;
        }
    }
    // Four words at a time: their terms do not wait for one another.
    const qsizetype words = size / 8;
    for (; size >= 32; bytes += 32, size -= 32)
        m_sum = m_sum * kX4 + scramble(wordAt(bytes)) * kX3 + scramble(wordAt(bytes + 8)) * kX2
            + scramble(wordAt(bytes + 16)) * kX + scramble(wordAt(bytes + 24));
    for (; size >= 8; bytes += 8, size -= 8)
        m_sum = m_sum * kX + scramble(wordAt(bytes));
    m_words += quint64(words);
    for (; size > 0; --size)
        m_pending |= quint64(uchar(*bytes++)) << (8 * m_pendingBytes++);
}

void ContentDigest::join(const ContentDigest &next)
{
    if (next.m_length == 0)
        return;
    Q_ASSERT(m_pendingBytes == 0);
    m_sum = m_sum * power(kX, next.m_words) + next.m_sum;
    m_words += next.m_words;
    m_pending = next.m_pending;
    m_pendingBytes = next.m_pendingBytes;
    m_length += next.m_length;
}

quint64 ContentDigest::value() const
{
    return scramble(scramble(m_sum ^ 0x9E3779B97F4A7C15ull) + scramble(m_pending) * kX + m_length);
}

std::optional<quint64> ContentDigest::ofFile(const QString &localPath)
{
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The ranges of a long file are read and digested side by side, then joined.
    const qint64 size = file.size();
    const int count = Parallel::threadsFor(size);
    struct Part {
        ContentDigest digest;
        bool whole = false;   // the range read to its end
    };
    std::vector<Part> parts(static_cast<std::size_t>(count));
    std::atomic<bool> failed = false;
    Parallel::run(count, [&](int index) {
        const Parallel::Range range = Parallel::range(size, count, index);
        Part &part = parts[std::size_t(index)];
        QByteArray buffer(std::min<qint64>(range.end - range.start, 1 << 20), Qt::Uninitialized);
        qint64 at = range.start;
        while (at < range.end && !failed) {
            const qint64 got = Parallel::readAt(file.handle(), buffer.data(), at, std::min<qint64>(buffer.size(), range.end - at));
            if (got < 0)
                failed = true;
            if (got <= 0)
                break;
            part.digest.add(buffer.constData(), got);
            at += got;
        }
        part.whole = at == range.end;
    });
    if (failed)
        return std::nullopt;
    ContentDigest digest;
    qint64 at = 0;
    for (const Part &part : parts) {
        digest.join(part.digest);
        at += qint64(part.digest.m_length);
        if (!part.whole)
            break;   // cut short while it was read: what follows is read below
    }
    // Whatever the file holds from there (grown or cut since its size was taken).
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = Parallel::readAt(file.handle(), buffer.data(), at, buffer.size());
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return digest.value();
        digest.add(buffer.constData(), got);
        at += got;
    }
}
