#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// A digest of a file's bytes, fed piece by piece as they are read or written,
// to tell whether a file still holds what this program last read or wrote when
// its size and time say nothing (rewritten in place, at its length, within the
// file system's clock step). Fast, not cryptographic: it notices changes, it
// does not resist forgeries.
//
// The bytes are taken eight at a time as words, each scrambled, and summed as
// the coefficients of a polynomial: the digest of two pieces of a file can be
// made separately (on two threads) and joined.
class ContentDigest {
public:
    void add(const char *bytes, qsizetype size);
    void add(const QByteArray &bytes) { add(bytes.constData(), bytes.size()); }
    // The digest of this digest's bytes followed by those of `next`; this
    // digest's length must be a multiple of 8.
    void join(const ContentDigest &next);
    quint64 value() const;

    // The digest of the file's bytes; none when it cannot be read.
    static std::optional<quint64> ofFile(const QString &localPath);

private:
    quint64 m_sum = 0;        // over the whole words so far
    quint64 m_words = 0;
    quint64 m_pending = 0;    // the bytes after the last whole word, low byte first
    int m_pendingBytes = 0;
    quint64 m_length = 0;
};
