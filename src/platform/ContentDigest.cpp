// A fast digest of a file's bytes, fed in pieces, to notice that a file changed.
#include "platform/ContentDigest.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

namespace {

constexpr quint64 kMultiplier = 0x9FB21C651E98DF25ull;   // odd: every word changes the hash

quint64 mix(quint64 hash, quint64 word)
{
    hash ^= word;
    hash *= kMultiplier;
    return hash ^ (hash >> 29);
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
            m_hash = mix(m_hash, m_pending);
            m_pending = 0;
            m_pendingBytes = 0;
        }
    }
    for (; size >= 8; bytes += 8, size -= 8) {
        quint64 word;
        std::memcpy(&word, bytes, 8);
        m_hash = mix(m_hash, qFromLittleEndian(word));
    }
    for (; size > 0; --size)
        m_pending |= quint64(uchar(*bytes++)) << (8 * m_pendingBytes++);
}

quint64 ContentDigest::value() const
{
    return mix(mix(m_hash, m_pending), m_length);
}

std::optional<quint64> ContentDigest::ofFile(const QString &localPath)
{
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    ContentDigest digest;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(buffer.data(), buffer.size());
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return digest.value();
        digest.add(buffer.constData(), got);
    }
}
