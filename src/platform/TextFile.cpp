// The one helper for every text file: Windows-1252, CR LF on writing, any line end on reading.
#include "platform/TextFile.h"

#include "platform/ContentDigest.h"
#include "platform/LineIndex.h"
#include "platform/LineReader.h"
#include "platform/Parallel.h"
#include "platform/Paths.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QDeadlineTimer>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

using Windows1252::cp1252;
using Windows1252::Cp1252;
using Windows1252::decodeBytes;

quint64 load64(const void *p)
{
    quint64 v;
    std::memcpy(&v, p, 8);
    return qFromLittleEndian(v);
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

QStringList TextFile::readLines(const QString &path, LineIndex *unique, bool *exact, ContentDigest *digest,
                                bool *linesOnly)
{
    if (exact)
        *exact = false;
    if (linesOnly)
        *linesOnly = false;
    std::optional<QStringList> lines = LineReader::read(Paths::local(path), unique, exact, digest, linesOnly);
    if (!lines && unique)
        unique->clear();
    return lines ? std::move(*lines) : QStringList();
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

// Puts the file `from` in the place of the file `to` and the old `to` in the
// place of `from`, in one step; false where the file system cannot (the
// caller then renames). Unlike a rename over a file, this does not start the
// new file on its way to the disk at once: on ext4 that takes longer than the
// write. The old file is held open while its name goes, and let go of on
// another thread: freeing its pages and blocks is no wait here.
bool exchange(const QByteArray &from, const QByteArray &to)
{
    const int oldFile = ::open(to.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) != 0) {
        if (oldFile >= 0)
            ::close(oldFile);
        return false;
    }
    if (oldFile >= 0)
        Parallel::closeElsewhere(oldFile);
    return true;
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
    const QByteArray from = QFile::encodeName(written);
    const QByteArray to = QFile::encodeName(local);
    if (old.isFile() && exchange(from, to))
        return Replaced::Yes;   // the name `file` removes as it goes is now the old file's
    if (::rename(from.constData(), to.constData()) != 0)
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

void TextFile::Encoder::appendEncoded(QByteArrayView bytes)
{
    std::memcpy(room(bytes.size()), bytes.data(), std::size_t(bytes.size()));
    m_size += bytes.size();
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
