// The one helper for every text file: Windows-1252, CR LF on writing, any line end on reading.
#include "platform/TextFile.h"

#include "platform/ContentDigest.h"
#include "platform/LineIndex.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QDeadlineTimer>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThread>
#include <QStringDecoder>
#include <QtAlgorithms>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <span>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <unistd.h>
#include <utility>

namespace {

// Windows-1252 maps each byte to one UTF-16 unit. Both directions are tables
// built once from the system's decoder, so that decode and encode always agree
// and neither goes through the converter for every character.
struct Cp1252 {
    std::array<char16_t, 256> toUnicode{};
    std::array<qint16, 256> fromLow{};       // U+0000..U+00FF -> byte, -1 when none
    QHash<char16_t, char> fromHigh;          // the few characters above U+00FF

    Cp1252()
    {
        fromLow.fill(-1);
        QStringDecoder decoder("windows-1252");
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString s = decoder.decode(QByteArrayView(&byte, 1));
            const bool mapped = s.size() == 1 && s.at(0) != QChar::ReplacementCharacter;
            toUnicode[b] = mapped ? s.at(0).unicode() : char16_t(QChar::ReplacementCharacter);
            if (!mapped)
                continue;
            const char16_t u = s.at(0).unicode();
            if (u < 256)
                fromLow[u] = qint16(b);
            else
                fromHigh.insert(u, byte);
        }
    }
    int byteFor(char16_t u) const
    {
        if (u < 256)
            return fromLow[u];
        const auto it = fromHigh.constFind(u);
        return it == fromHigh.cend() ? -1 : int(uchar(*it));
    }
};

const Cp1252 &cp1252()
{
    static const Cp1252 table;
    return table;
}

quint64 load64(const void *p)
{
    quint64 v;
    std::memcpy(&v, p, 8);
    return qFromLittleEndian(v);
}

// Bytes p[0..n) decoded into out[0..n): widened as Latin-1, sixteen at a time
// where the processor can (the last sixteen overlapping those before), then
// the bytes whose character may differ put right.
void decodeInto(char16_t *out, const char *p, qsizetype n)
{
    const Cp1252 &table = cp1252();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (qsizetype next = 0; n >= 16 && i < n; i = next) {
        next = std::min(i + 16, n);
        const qsizetype at = next - 16;
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + at));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + at), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + at + 8), _mm_unpackhi_epi8(bytes, zero));
        if (_mm_movemask_epi8(bytes) != 0)   // some byte of 0x80 or more
            for (qsizetype j = at; j < next; ++j)
                out[j] = table.toUnicode[uchar(p[j])];
    }
#endif
    for (; i < n; ++i)
        out[i] = table.toUnicode[uchar(p[i])];
}

QString decodeBytes(const char *p, qsizetype n)
{
    QString text(n, Qt::Uninitialized);
    decodeInto(reinterpret_cast<char16_t *>(text.data()), p, n);
    return text;
}

// Of four ASCII units packed in `w`: whether one is below 14 (a tab, CR, LF...),
// then whether one is CR or LF.
bool hasControlUnit(quint64 w)
{
    return ((w + 0x0072007200720072ull) & 0x0080008000800080ull) != 0x0080008000800080ull;
}

bool hasLineEndUnit(quint64 w)
{
    for (int i = 0; i < 4; ++i, w >>= 16)
        if ((w & 0xFFFF) == '\n' || (w & 0xFFFF) == '\r')
            return true;
    return false;
}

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

// The line reader over a file read piece by piece: lines are cut at CR LF, LF
// or CR, up to the first empty line, each found in the bytes and decoded only
// when it is kept (a repeat, with `unique`, never is).
class LineReader {
public:
    LineReader(LineIndex *unique, ContentDigest *digest) : m_unique(unique), m_digest(digest) {}

    // Reads the whole file; false on a read error.
    bool read(QFile &file)
    {
        QByteArray buffer(64 * 1024, Qt::Uninitialized);
        qsizetype held = 0;   // the start of a line that the previous piece cut, at the buffer's front
        // About one line in 96 bytes, as in a school's history; more grow the room.
        const qsizetype expected = qsizetype(file.size() / 96);
        m_lines.reserve(expected);
        if (m_unique) {
            m_unique->clear();
            m_unique->reserve(expected);
        }
        for (;;) {
            const qint64 got = file.read(buffer.data() + held, buffer.size() - held);
            if (got < 0)
                return false;
            if (m_digest)
                m_digest->add(buffer.constData() + held, got);
            const bool atEnd = got == 0;
            const char *p = buffer.constData();
            const char *end = p + held + got;
            if (m_afterCr && p < end) {
                // A CR ended the previous piece: an LF first in this one belongs to it.
                m_exact &= *p == '\n';
                p += *p == '\n';
                m_afterCr = false;
            }
            while (p < end && !m_stopped) {
                const char *e = lineEnd(p, end);
                if (e == end && !atEnd)
                    break;   // the line goes on in the next piece
                if (e == p) {
                    m_stopped = true;   // an empty line ends the list; whatever follows it is left
                    m_exact = false;
                    break;
                }
                take(p, e - p);
                if (e == end) {
                    m_exact = false;   // a last line without a line end
                    p = end;
                } else if (*e == '\n') {
                    m_exact = false;
                    p = e + 1;
                } else if (e + 1 == end) {
                    m_afterCr = !atEnd;
                    m_exact &= !atEnd;
                    p = end;
                } else {
                    m_exact &= e[1] == '\n';
                    p = e + 1 + (e[1] == '\n');
                }
            }
            flush();   // the lines cut lie in the buffer, which moves on now
            if (atEnd || m_stopped)
                return true;
            held = end - p;
            std::memmove(buffer.data(), p, size_t(held));
            if (held == buffer.size())
                buffer.resize(2 * buffer.size());   // one line longer than the buffer
        }
    }

    QStringList &lines() { return m_lines; }
    bool exact() const { return m_exact && !m_afterCr; }

private:
    // A line is cut in the buffer; it is decoded and kept with the lines that
    // follow it, a few at a time (before the buffer moves on).
    void take(const char *p, qsizetype n)
    {
        m_batch[m_batched++] = Span{p, n};
        if (m_batched == kBatch)
            flush();
    }

    // With `unique`, each line of the batch is decoded first into a scratch
    // buffer and looked up there; only a line kept gets a string of its own.
    // The lookups read the table, then the row a hash matches, then its text,
    // each far from the others in memory: all of those of the batch are
    // fetched first, side by side, one step after the other, so that the
    // lookups wait for the memory once for the batch instead of once per line.
    void flush()
    {
        const std::span<Span> batch(m_batch.data(), std::size_t(m_batched));
        m_batched = 0;
        if (!m_unique) {
            for (const Span &line : batch)
                m_lines << decodeBytes(line.p, line.n);
            return;
        }
        qsizetype total = 0;
        for (const Span &line : batch)
            total += line.n;
        if (qsizetype(m_scratch.size()) < total)
            m_scratch.resize(std::size_t(total));
        std::array<QStringView, kBatch> texts;
        std::array<quint32, kBatch> hashes;
        std::array<qsizetype, kBatch> rows;
        char16_t *out = m_scratch.data();
        for (std::size_t i = 0; i < batch.size(); ++i) {
            decodeInto(out, batch[i].p, batch[i].n);
            texts[i] = QStringView(out, batch[i].n);
            out += batch[i].n;
            hashes[i] = LineIndex::hash(texts[i]);
            m_unique->prefetch(hashes[i]);
        }
        for (std::size_t i = 0; i < batch.size(); ++i) {
            rows[i] = m_unique->find(hashes[i], [](qsizetype) { return true; });
            if (rows[i] >= 0)
                __builtin_prefetch(m_lines.constData() + rows[i]);
        }
        for (std::size_t i = 0; i < batch.size(); ++i)
            if (rows[i] >= 0)
                __builtin_prefetch(m_lines.at(rows[i]).constData());
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const QStringView text = texts[i];
            if (m_unique->find(hashes[i], [&](qsizetype row) { return m_lines.at(row) == text; }) >= 0) {
                m_exact = false;
                continue;
            }
            m_unique->add(hashes[i]);
            m_lines << text.toString();
        }
    }

    struct Span {
        const char *p;
        qsizetype n;
    };
    static constexpr std::size_t kBatch = 16;
    std::array<Span, kBatch> m_batch;
    qsizetype m_batched = 0;
    std::vector<char16_t> m_scratch;
    LineIndex *m_unique;
    ContentDigest *m_digest;
    QStringList m_lines;
    bool m_exact = true;     // so far, the file is the lines kept, each followed by CR LF
    bool m_afterCr = false;  // the last piece ended with a CR
    bool m_stopped = false;
};

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

QString TextFile::decode(const QByteArray &bytes)
{
    return decodeBytes(bytes.constData(), bytes.size());
}

QByteArray TextFile::encode(const QString &text)
{
    return (Encoder(false, text.size()) << text).take();
}

QByteArray TextFile::encodeHtml(const QString &text)
{
    return (Encoder(true, text.size()) << text).take();
}

bool TextFile::canEncode(const QString &text)
{
    const Cp1252 &table = cp1252();
    for (const QChar c : text)
        if (table.byteFor(c.unicode()) < 0)
            return false;
    return true;
}

std::optional<QString> TextFile::read(const QString &path)
{
    QFile file(Paths::local(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return decode(bytes);
}

QStringList TextFile::splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

QStringList TextFile::readItems(const QString &path)
{
    QStringList items;
    const auto text = read(path);
    if (!text)
        return items;
    for (const QString &line : splitLines(*text)) {
        for (const QString &field : line.split(QLatin1Char(','))) {
            qsizetype first = 0;
            while (first < field.size() && isBlank(field.at(first)))
                ++first;
            if (first < field.size())
                items << field.mid(first);
        }
    }
    return items;
}

QStringList TextFile::readLines(const QString &path, LineIndex *unique, bool *exact, ContentDigest *digest)
{
    if (exact)
        *exact = false;
    QFile file(Paths::local(path));
    LineReader reader(unique, digest);
    if (!file.open(QIODevice::ReadOnly) || !reader.read(file)) {
        if (unique)
            unique->clear();
        return {};
    }
    if (exact)
        *exact = reader.exact();
    return std::move(reader.lines());
}

namespace {

// Each line of `lines` from `from` on, followed by CR LF, in one buffer sized for them.
QByteArray encodeLines(const QStringList &lines, qsizetype from, bool *readsBack)
{
    qsizetype size = 0;
    bool empty = false;
    for (qsizetype i = from; i < lines.size(); ++i) {
        size += lines.at(i).size() + 2;
        empty |= lines.at(i).isEmpty();
    }
    TextFile::Encoder out(false, size);
    for (qsizetype i = from; i < lines.size(); ++i)
        out << lines.at(i) << QLatin1String("\r\n");
    if (readsBack)
        *readsBack = !empty && out.exact() && !out.sawLineEnd();
    return out.take();
}

} // namespace

bool TextFile::writeLines(const QString &path, const QStringList &lines, bool *readsBack, ContentDigest *digest)
{
    const QByteArray bytes = encodeLines(lines, 0, readsBack);
    if (!writeBytes(path, bytes))
        return false;
    if (digest)
        digest->add(bytes);
    return true;
}

bool TextFile::appendLines(const QString &path, qint64 size, const QStringList &lines, qsizetype from, bool *readsBack,
                           ContentDigest *digest)
{
    const QByteArray bytes = encodeLines(lines, from, readsBack);
    const QString local = Paths::local(path);
    if (QFileInfo(local).isSymLink())
        return false;
    QFile file(local);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) || file.size() != size)
        return false;
    // Written, then on the disk (as QSaveFile makes sure of a whole file), or cut back to where it ended.
    if (!file.seek(size) || file.write(bytes) != bytes.size() || !file.flush() || ::fdatasync(file.handle()) != 0) {
        file.resize(size);
        return false;
    }
    if (digest)
        digest->add(bytes);
    return true;
}

bool TextFile::writeText(const QString &path, const QString &text, bool html)
{
    return writeBytes(path, (Encoder(html, text.size()) << text).take());
}

namespace {

// How long a write tries again to replace a file that another program holds open.
constexpr int kReplaceWaitMs = 2000;

// `write` puts the file's bytes into the file given.
using Write = std::function<bool(QIODevice &)>;
// Whether the file may not be written now (asked before the write and again
// right before the new file replaces the old).
using Refused = std::function<bool()>;

// How the new file replaces the old: through QSaveFile, which makes sure of it
// on the disk first (Synced); or written beside the old one, then renamed over
// it, without that wait (Unsynced). Either way the old file stays whole until
// the new one replaces it in one step.
enum class Durability { Synced, Unsynced };

enum class Replaced { Yes, No, HeldUp };   // HeldUp: the old file could not be replaced at that moment

Replaced replaceSynced(const QString &local, const Write &write, const Refused &refused)
{
    QSaveFile file(local);
    if (!file.open(QIODevice::WriteOnly))
        return Replaced::No;
    // What the write left in the buffer is written out here: QSaveFile's commit
    // does not see a failure of that last write and would put a short file in
    // place of the old one.
    if (!write(file) || !file.flush() || refused()) {
        file.cancelWriting();
        return Replaced::No;
    }
    if (file.commit())
        return Replaced::Yes;
    return file.error() == QFileDevice::RenameError ? Replaced::HeldUp : Replaced::No;
}

// As QSaveFile does but for the wait: a file that may not be written is not
// replaced, and the new one gets the old one's permissions.
Replaced replaceUnsynced(const QString &local, const Write &write, const Refused &refused)
{
    const QFileInfo old(local);
    if (old.exists() && !old.isWritable())
        return Replaced::No;
    QTemporaryFile file(local + QStringLiteral(".XXXXXX"));   // removed with `file` unless renamed
    if (!file.open())
        return Replaced::No;
    if (old.exists())
        file.setPermissions(old.permissions());
    if (!write(file) || !file.flush() || refused())
        return Replaced::No;
    const QString written = file.fileName();
    if (written.isEmpty())
        return Replaced::No;
    if (::rename(QFile::encodeName(written).constData(), QFile::encodeName(local).constData()) != 0)
        return Replaced::HeldUp;
    file.setAutoRemove(false);
    return Replaced::Yes;
}

bool saveWhole(const QString &local, const Write &write, bool refuseLink, Durability durability = Durability::Synced)
{
    const Refused refused = [&] { return refuseLink && QFileInfo(local).isSymLink(); };
    QDeadlineTimer deadline(kReplaceWaitMs);
    for (int pause = 10;; pause = qMin(pause * 2, 200)) {
        if (refused())
            return false;
        const Replaced replaced = durability == Durability::Synced ? replaceSynced(local, write, refused)
                                                                   : replaceUnsynced(local, write, refused);
        // On a network share the old file cannot be replaced while another
        // workstation reads it: that lasts a moment, and the write is made again.
        if (replaced != Replaced::HeldUp || deadline.hasExpired())
            return replaced == Replaced::Yes;
        QThread::msleep(pause);
    }
}

// Text that `produce` gives an encoder, written to the file as it is encoded.
Write encodedBy(bool html, const std::function<void(TextFile::Encoder &)> &produce)
{
    return [html, &produce](QIODevice &file) {
        TextFile::Encoder out(html, &file);
        produce(out);
        return out.finish();
    };
}

} // namespace

bool TextFile::writeBytes(const QString &path, const QByteArray &bytes)
{
    return saveWhole(Paths::local(path), [&](QIODevice &file) { return file.write(bytes) == bytes.size(); }, true);
}

bool TextFile::writeEncoded(const QString &path, bool html, const std::function<void(Encoder &)> &produce)
{
    return saveWhole(Paths::local(path), encodedBy(html, produce), true);
}

bool TextFile::writeGeneratedPage(const QString &path, const std::function<void(Encoder &)> &produce)
{
    return saveWhole(Paths::local(path), encodedBy(true, produce), true, Durability::Unsynced);
}

bool TextFile::writeChosenFile(const QString &localPath, const QByteArray &bytes)
{
    return saveWhole(localPath, [&](QIODevice &file) { return file.write(bytes) == bytes.size(); }, false);
}

TextFile::Encoder::Encoder(bool html, qsizetype reserve)
    : m_bytes(reserve, Qt::Uninitialized), m_html(html)
{
}

namespace {

// An encoder with a sink writes its bytes out in pieces of about this size: a
// buffer that stays in the processor's cache, and no memory taken anew.
constexpr qsizetype kSinkPiece = 256 * 1024;

} // namespace

TextFile::Encoder::Encoder(bool html, QIODevice *sink)
    : m_bytes(kSinkPiece, Qt::Uninitialized), m_sink(sink), m_html(html)
{
}

void TextFile::Encoder::writeOut()
{
    if (!m_failed && m_size > 0)
        m_failed = m_sink->write(m_bytes.constData(), m_size) != m_size;
    m_size = 0;
}

bool TextFile::Encoder::finish()
{
    writeOut();
    return !m_failed;
}

char *TextFile::Encoder::room(qsizetype bytes)
{
    if (m_sink && m_size + bytes > m_bytes.size())
        writeOut();
    if (m_size + bytes > m_bytes.size())
        m_bytes.resize(std::max(2 * m_bytes.size(), m_size + bytes));
    return m_bytes.data() + m_size;
}

TextFile::Encoder &TextFile::Encoder::operator<<(QStringView text)
{
    const char16_t *in = text.utf16();
    const qsizetype n = text.size();
    char *out = room(n);   // one byte a character; a reference asks for more below
    qsizetype i = 0;
    while (i < n) {
#if defined(__SSE2__)
        // Eight characters at a time while they are all ASCII: narrowed together.
        for (; i + 8 <= n; i += 8, out += 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
            const __m128i zero = _mm_setzero_si128();
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(qint16(0xFF80))), zero)) != 0xFFFF)
                break;
            const __m128i ends = _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16('\n')),
                                              _mm_cmpeq_epi16(units, _mm_set1_epi16('\r')));
            m_lineEnd = m_lineEnd || _mm_movemask_epi8(ends) != 0;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(units, zero));
        }
#endif
        // Four characters at a time while they are all ASCII.
        for (; i + 4 <= n; i += 4, out += 4) {
            const quint64 w = load64(in + i);
            if (w & 0xFF80FF80FF80FF80ull)
                break;
            if (hasControlUnit(w))
                m_lineEnd = m_lineEnd || hasLineEndUnit(w);
            out[0] = char(w);
            out[1] = char(w >> 16);
            out[2] = char(w >> 32);
            out[3] = char(w >> 48);
        }
        if (i == n)
            break;
        const char16_t c = in[i];
        if (const int b = c < 0x80 ? int(c) : cp1252().byteFor(c); b >= 0) {   // ASCII as it is
            m_lineEnd = m_lineEnd || c == '\n' || c == '\r';
            *out++ = char(b);
            ++i;
            continue;
        }
        m_exact = false;
        char32_t code = c;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1]))
            code = QChar::surrogateToUcs4(c, in[++i]);
        ++i;
        if (!m_html) {
            *out++ = '?';
            continue;
        }
        const QByteArray reference = "&#" + QByteArray::number(uint(code)) + ';';
        m_size = out - m_bytes.data();
        out = room(reference.size() + n - i);
        std::memcpy(out, reference.constData(), size_t(reference.size()));
        out += reference.size();
    }
    m_size = out - m_bytes.data();
    return *this;
}

TextFile::Encoder &TextFile::Encoder::operator<<(QLatin1String text)
{
    char *out = room(text.size());
    if (std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; })) {
        std::memcpy(out, text.data(), size_t(text.size()));
        m_size += text.size();
        return *this;
    }
    const Cp1252 &table = cp1252();
    for (const char c : text) {
        const int b = uchar(c) < 0x80 ? uchar(c) : table.byteFor(uchar(c));
        m_exact = m_exact && b >= 0;
        *out++ = b >= 0 ? char(b) : '?';
    }
    m_size = out - m_bytes.data();
    return *this;
}

QByteArray TextFile::Encoder::take()
{
    m_bytes.resize(m_size);
    m_size = 0;
    return std::exchange(m_bytes, QByteArray());
}
