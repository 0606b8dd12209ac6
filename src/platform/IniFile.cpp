// INI files read and written by the profile-string rules, a write changing only the lines concerned.
#include "platform/IniFile.h"

#include "platform/FileTurn.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// One line of the file: its bytes as read (line end included) and what they say.
struct Line {
    enum Kind { Blank, Comment, Section, Key, Other };
    QByteArray raw;
    Kind kind = Blank;
    QString name;    // section or key name, trimmed
    QString value;   // key value, trimmed, quotes still on
};

bool isBlank(QChar c)
{
    // 0x1A (end of file for old editors) counts as a blank, as it did for the original services.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\v')
        || c == QLatin1Char('\f') || c.unicode() == 0x1A;
}

QString trimBlanks(const QString &s)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && isBlank(s.at(first)))
        ++first;
    while (last > first && isBlank(s.at(last - 1)))
        --last;
    return s.mid(first, last - first);
}

void parse(Line &line, const QByteArray &content)
{
    const QString text = trimBlanks(TextFile::decode(content));
    if (text.isEmpty()) {
        line.kind = Line::Blank;
    } else if (text.startsWith(QLatin1Char(';'))) {
        line.kind = Line::Comment;
    } else if (text.startsWith(QLatin1Char('['))) {
        line.kind = Line::Section;
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        line.name = trimBlanks(text.mid(1, close < 0 ? -1 : close - 1));
    } else if (const qsizetype eq = text.indexOf(QLatin1Char('=')); eq >= 0) {
        line.kind = Line::Key;
        line.name = trimBlanks(text.left(eq));
        line.value = trimBlanks(text.mid(eq + 1));
    } else {
        line.kind = Line::Other;
    }
}

// The lines of the file, or nothing when it exists but cannot be read.
// A missing file gives no line.
std::optional<QList<Line>> load(const QString &path)
{
    QList<Line> lines;
    QFile file(path);
    if (!file.exists())
        return lines;
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes.at(end) != '\r' && bytes.at(end) != '\n')
            ++end;
        qsizetype next = end;
        if (next < bytes.size())
            next += (bytes.at(next) == '\r' && next + 1 < bytes.size() && bytes.at(next + 1) == '\n') ? 2 : 1;
        Line line;
        line.raw = bytes.mid(start, next - start);
        parse(line, bytes.mid(start, end - start));
        lines << line;
        start = next;
    }
    return lines;
}

bool store(const QString &path, const QList<Line> &lines)
{
    QByteArray bytes;
    for (const Line &line : lines)
        bytes += line.raw;
    return TextFile::writeBytes(path, bytes);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

qsizetype findSection(const QList<Line> &lines, const QString &section, qsizetype from = 0)
{
    for (qsizetype i = from; i < lines.size(); ++i)
        if (lines.at(i).kind == Line::Section && sameName(lines.at(i).name, section))
            return i;
    return -1;
}

// The line after the last line of the section starting at `header`.
qsizetype sectionEnd(const QList<Line> &lines, qsizetype header)
{
    qsizetype i = header + 1;
    while (i < lines.size() && lines.at(i).kind != Line::Section)
        ++i;
    return i;
}

bool acceptable(const QString &text)
{
    for (const QChar c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.isNull())
            return false;
    return true;
}

void endLine(Line &line)
{
    if (!line.raw.endsWith('\n') && !line.raw.endsWith('\r'))
        line.raw += "\r\n";
}

Line newLine(Line::Kind kind, const QString &text)
{
    Line line;
    line.kind = kind;
    line.raw = TextFile::encode(text) + "\r\n";
    return line;
}

QString unquoted(const QString &value)
{
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

struct IniFile::Contents {
    std::optional<QList<Line>> lines;
};

IniFile IniFile::snapshot(const QString &path)
{
    IniFile file(path);
    file.m_snapshot = std::make_shared<const Contents>(Contents{load(file.m_path)});
    return file;
}

IniFile::IniFile(const QString &path)
    : m_path(Paths::local(path))
{
}

bool IniFile::exists() const
{
    return QFileInfo(m_path).isFile();
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    const auto lines = m_snapshot ? m_snapshot->lines : load(m_path);
    if (!lines)
        return std::nullopt;
    const qsizetype header = findSection(*lines, trimBlanks(section));
    if (header < 0)
        return std::nullopt;
    const QString name = trimBlanks(key);
    const qsizetype end = sectionEnd(*lines, header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (lines->at(i).kind == Line::Key && sameName(lines->at(i).name, name))
            return unquoted(lines->at(i).value);
    return std::nullopt;
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    const auto lines = m_snapshot ? m_snapshot->lines : load(m_path);
    if (!lines)
        return names;
    for (const Line &line : *lines)
        if (line.kind == Line::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names << line.name;
    return names;
}

QStringList IniFile::keyNames(const QString &section) const
{
    QStringList names;
    const auto lines = m_snapshot ? m_snapshot->lines : load(m_path);
    if (!lines)
        return names;
    const qsizetype header = findSection(*lines, trimBlanks(section));
    if (header < 0)
        return names;
    const qsizetype end = sectionEnd(*lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line &line = lines->at(i);
        if (line.kind == Line::Key && !line.name.isEmpty())
            names << line.name;
    }
    return names;
}

bool IniFile::writeValue(const QString &section, const QString &key, const QString &value)
{
    if (!acceptable(section) || !acceptable(key) || !acceptable(value))
        return false;
    m_snapshot.reset();
    const FileTurn turn(m_path);   // another program may rewrite the file too
    auto lines = load(m_path);
    if (!lines)
        return false;
    const QString sectionName = trimBlanks(section);
    const QString keyName = trimBlanks(key);
    const qsizetype header = findSection(*lines, sectionName);
    if (header < 0) {
        if (!lines->isEmpty())
            endLine(lines->last());
        *lines << newLine(Line::Section, QLatin1Char('[') + sectionName + QLatin1Char(']'))
               << newLine(Line::Key, keyName + QLatin1Char('=') + value);
        return store(m_path, *lines);
    }
    const qsizetype end = sectionEnd(*lines, header);
    qsizetype lastKey = header;
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line &line = lines->at(i);
        if (line.kind != Line::Key)
            continue;
        if (sameName(line.name, keyName)) {
            // The key keeps the spelling the file gives it.
            (*lines)[i] = newLine(Line::Key, line.name + QLatin1Char('=') + value);
            return store(m_path, *lines);
        }
        lastKey = i;
    }
    endLine((*lines)[lastKey]);
    lines->insert(lastKey + 1, newLine(Line::Key, keyName + QLatin1Char('=') + value));
    return store(m_path, *lines);
}

bool IniFile::removeKey(const QString &section, const QString &key)
{
    if (!acceptable(section) || !acceptable(key))
        return false;
    m_snapshot.reset();
    const FileTurn turn(m_path);   // another program may rewrite the file too
    auto lines = load(m_path);
    if (!lines)
        return false;
    const qsizetype header = findSection(*lines, trimBlanks(section));
    if (header < 0)
        return true;
    // The first line of that key in the first such section goes; a repeat below it then shows through.
    const QString name = trimBlanks(key);
    const qsizetype end = sectionEnd(*lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (lines->at(i).kind == Line::Key && sameName(lines->at(i).name, name)) {
            lines->removeAt(i);
            return store(m_path, *lines);
        }
    }
    return true;
}

bool IniFile::removeSection(const QString &section)
{
    if (!acceptable(section))
        return false;
    m_snapshot.reset();
    const FileTurn turn(m_path);   // another program may rewrite the file too
    auto lines = load(m_path);
    if (!lines)
        return false;
    // The first section of that name goes with its lines; a repeat of it stays.
    const qsizetype header = findSection(*lines, trimBlanks(section));
    if (header < 0)
        return true;
    lines->remove(header, sectionEnd(*lines, header) - header);
    return store(m_path, *lines);
}
