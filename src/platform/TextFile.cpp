#include "platform/TextFile.h"

#include "platform/Paths.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// Windows-1252 maps each byte to one UTF-16 unit; the reverse map is built from
// the decoder itself so that decode and encode always agree.
const QHash<char16_t, char> &encodeTable()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        QStringDecoder decoder("windows-1252");
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString s = decoder.decode(QByteArrayView(&byte, 1));
            if (s.size() == 1 && s.at(0) != QChar::ReplacementCharacter)
                t.insert(s.at(0).unicode(), byte);
        }
        return t;
    }();
    return table;
}

QByteArray encodeWith(const QString &text, bool html)
{
    const auto &table = encodeTable();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const auto it = table.constFind(c.unicode());
        if (it != table.cend()) {
            out += *it;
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

bool save(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(Paths::local(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

QString TextFile::decode(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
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
    const auto &table = encodeTable();
    for (const QChar c : text)
        if (!table.contains(c.unicode()))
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
    return save(path, bytes);
}

bool TextFile::writeText(const QString &path, const QString &text, bool html)
{
    return save(path, html ? encodeHtml(text) : encode(text));
}
