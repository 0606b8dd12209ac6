#include "platform/TextFile.h"

#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <array>
#include <QDeadlineTimer>
#include <QSaveFile>
#include <QThread>
#include <QStringDecoder>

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

QByteArray encodeWith(const QString &text, bool html)
{
    const Cp1252 &table = cp1252();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (const int b = table.byteFor(c.unicode()); b >= 0) {
            out += char(b);
            continue;
        }
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text.at(++i));
        if (html)
            out += "&#" + QByteArray::number(uint(code)) + ';';
        else
            out += '?';
    }
    return out;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

QString TextFile::decode(const QByteArray &bytes)
{
    const Cp1252 &table = cp1252();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(table.toUnicode[uchar(bytes[i])]);
    return text;
}

QByteArray TextFile::encode(const QString &text)
{
    return encodeWith(text, false);
}

QByteArray TextFile::encodeHtml(const QString &text)
{
    return encodeWith(text, true);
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

QStringList TextFile::readLines(const QString &path)
{
    QStringList entries;
    const auto text = read(path);
    if (!text)
        return entries;
    for (const QString &line : splitLines(*text)) {
        if (line.isEmpty())
            break;
        entries << line;
    }
    return entries;
}

bool TextFile::writeLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += encode(line) + "\r\n";
    return writeBytes(path, bytes);
}

bool TextFile::writeText(const QString &path, const QString &text, bool html)
{
    return writeBytes(path, html ? encodeHtml(text) : encode(text));
}

namespace {

// How long a write tries again to replace a file that another program holds open.
constexpr int kReplaceWaitMs = 2000;

bool saveWhole(const QString &local, const QByteArray &bytes, bool refuseLink)
{
    // Checked before the write and again right before the new file replaces the old.
    const auto refused = [&] { return refuseLink && QFileInfo(local).isSymLink(); };
    QDeadlineTimer deadline(kReplaceWaitMs);
    for (int pause = 10;; pause = qMin(pause * 2, 200)) {
        if (refused())
            return false;
        QSaveFile file(local);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // What the write left in the buffer is written out here: QSaveFile's commit
        // does not see a failure of that last write and would put a short file in
        // place of the old one.
        if (file.write(bytes) != bytes.size() || !file.flush() || refused()) {
            file.cancelWriting();
            return false;
        }
        if (file.commit())
            return true;
        // On a network share the old file cannot be replaced while another
        // workstation reads it: that lasts a moment, and the write is made again.
        if (file.error() != QFileDevice::RenameError || deadline.hasExpired())
            return false;
        QThread::msleep(pause);
    }
}

} // namespace

bool TextFile::writeBytes(const QString &path, const QByteArray &bytes)
{
    return saveWhole(Paths::local(path), bytes, true);
}

bool TextFile::writeChosenFile(const QString &localPath, const QByteArray &bytes)
{
    return saveWhole(localPath, bytes, false);
}
