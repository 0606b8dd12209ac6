// The HTML bookmark file of web browsers: a tolerant reader and a writer of the same shape.
#include "platform/BookmarkFile.h"

#include "platform/HtmlText.h"
#include "platform/TextFile.h"

#include <QHash>
#include <QStringDecoder>

namespace {

// A half of a surrogate pair standing alone (some decoders give one for a
// broken sequence) becomes U+FFFD, so that every character can be written back.
QString withoutLoneSurrogates(QString text)
{
    if (QStringView(text).isValidUtf16())
        return text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

QString decodeText(const QByteArray &bytes)
{
    // The charset named by a <META ... charset=...> near the top, if any.
    const QByteArray head = bytes.left(4096).toLower();
    const qsizetype at = head.indexOf("charset=");
    if (at >= 0) {
        qsizetype end = at + 8;
        while (end < head.size() && (std::isalnum(uchar(head.at(end))) || head.at(end) == '-' || head.at(end) == '_'))
            ++end;
        const QByteArray name = head.mid(at + 8, end - at - 8);
        if (name == "windows-1252" || name == "cp1252")
            return TextFile::decode(bytes);
        if (!name.isEmpty() && name != "utf-8" && name != "utf8") {
            QStringDecoder named(name.constData());
            if (named.isValid())
                return withoutLoneSurrogates(named.decode(bytes));
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? TextFile::decode(bytes) : text;
}

struct Tag {
    QString name;                    // upper case, without the '/'
    bool closing = false;
    QHash<QString, QString> attributes;   // names in upper case, values decoded
};

// Reads the tag that starts at text[i] == '<'; i ends after its '>'.
Tag readTag(const QString &text, qsizetype &i)
{
    Tag tag;
    const qsizetype n = text.size();
    ++i;
    if (i < n && text.at(i) == QLatin1Char('/')) {
        tag.closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < n && (text.at(i).isLetterOrNumber()))
        ++i;
    tag.name = text.mid(nameStart, i - nameStart).toUpper();
    while (i < n && text.at(i) != QLatin1Char('>')) {
        if (text.at(i).isSpace() || text.at(i) == QLatin1Char('/')) {
            ++i;
            continue;
        }
        const qsizetype attrStart = i;
        while (i < n && !text.at(i).isSpace() && text.at(i) != QLatin1Char('=') && text.at(i) != QLatin1Char('>'))
            ++i;
        const QString attr = text.mid(attrStart, i - attrStart).toUpper();
        while (i < n && text.at(i).isSpace())
            ++i;
        QString value;
        if (i < n && text.at(i) == QLatin1Char('=')) {
            ++i;
            while (i < n && text.at(i).isSpace())
                ++i;
            if (i < n && (text.at(i) == QLatin1Char('"') || text.at(i) == QLatin1Char('\''))) {
                const QChar quote = text.at(i++);
                const qsizetype valueStart = i;
                while (i < n && text.at(i) != quote)
                    ++i;
                value = text.mid(valueStart, i - valueStart);
                if (i < n)
                    ++i;
            } else {
                const qsizetype valueStart = i;
                while (i < n && !text.at(i).isSpace() && text.at(i) != QLatin1Char('>'))
                    ++i;
                value = text.mid(valueStart, i - valueStart);
            }
        }
        if (!attr.isEmpty() && !tag.attributes.contains(attr))
            tag.attributes.insert(attr, BookmarkFile::decodeEntities(value));
    }
    if (i < n)
        ++i;   // the '>'
    return tag;
}

QString cleanTitle(const QString &raw)
{
    return BookmarkFile::decodeEntities(raw).simplified();
}

class Reader {
public:
    BookmarkNode run(const QString &text)
    {
        m_folders.append(BookmarkNode{});
        const qsizetype n = text.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = text.at(i);
            if (c != QLatin1Char('<')) {
                const qsizetype next = text.indexOf(QLatin1Char('<'), i);
                const qsizetype end = next < 0 ? n : next;
                if (m_capture != None)
                    m_text += QStringView(text).mid(i, end - i);
                i = end;
                continue;
            }
            if (QStringView(text).mid(i).startsWith(QLatin1String("<!--"))) {
                const qsizetype end = text.indexOf(QLatin1String("-->"), i + 4);
                i = end < 0 ? n : end + 3;
                continue;
            }
            if (i + 1 < n && text.at(i + 1) == QLatin1Char('!')) {   // <!DOCTYPE ...>
                const qsizetype end = text.indexOf(QLatin1Char('>'), i);
                i = end < 0 ? n : end + 1;
                continue;
            }
            onTag(readTag(text, i));
        }
        endCapture();
        flushPending();
        while (m_folders.size() > 1)
            closeFolder();
        return m_folders.takeFirst();
    }

private:
    enum Capture { None, FolderTitle, LinkTitle, Ignored };
    enum ListKind { Root, FolderList, Transparent };

    void onTag(const Tag &tag)
    {
        const QString &name = tag.name;
        if (name == QLatin1String("H3")) {
            endCapture();
            if (!tag.closing) {
                flushPending();
                startCapture(FolderTitle);
            }
        } else if (name == QLatin1String("A")) {
            endCapture();
            if (!tag.closing) {
                flushPending();
                m_href = tag.attributes.value(QStringLiteral("HREF"));
                startCapture(LinkTitle);
            }
        } else if (name == QLatin1String("DL")) {
            endCapture();
            tag.closing ? closeList() : openList();
        } else if (name == QLatin1String("HR")) {
            endCapture();
            flushPending();
            BookmarkNode separator;
            separator.kind = BookmarkNode::Separator;
            current().children.append(separator);
        } else if (name == QLatin1String("DT") || name == QLatin1String("DD")) {
            endCapture();
            if (name == QLatin1String("DD") && !tag.closing)
                startCapture(Ignored);   // a description: not kept
        } else if (name == QLatin1String("TITLE") || name == QLatin1String("H1")) {
            endCapture();
            if (!tag.closing)
                startCapture(Ignored);
        }
        // Other tags (<p>, <META>, ...) neither end nor start anything.
    }

    void startCapture(Capture what)
    {
        m_capture = what;
        m_text.clear();
    }

    void endCapture()
    {
        if (m_capture == FolderTitle) {
            m_pending = cleanTitle(m_text);
            m_hasPending = true;
        } else if (m_capture == LinkTitle) {
            BookmarkNode link;
            link.kind = BookmarkNode::Link;
            link.title = cleanTitle(m_text);
            link.href = m_href.trimmed();
            current().children.append(link);
        }
        m_capture = None;
        m_text.clear();
    }

    // A folder title that no list followed: an empty folder (none below the
    // deepest level, as for a folder with a list).
    void flushPending()
    {
        if (!m_hasPending)
            return;
        if (m_folders.size() <= BookmarkFile::MaxDepth) {
            BookmarkNode folder;
            folder.title = m_pending;
            current().children.append(folder);
        }
        m_hasPending = false;
    }

    void openList()
    {
        if (m_hasPending && m_folders.size() <= BookmarkFile::MaxDepth) {
            BookmarkNode folder;
            folder.title = m_pending;
            m_folders.append(folder);
            m_hasPending = false;
            m_lists.append(FolderList);
        } else if (m_hasPending) {
            m_hasPending = false;   // too deep: its entries go into the current folder
            m_lists.append(Transparent);
        } else {
            m_lists.append(m_lists.isEmpty() && !m_rootOpened ? Root : Transparent);
            m_rootOpened = true;
        }
    }

    void closeList()
    {
        flushPending();
        if (m_lists.isEmpty())
            return;
        if (m_lists.takeLast() == FolderList)
            closeFolder();
    }

    void closeFolder()
    {
        BookmarkNode done = m_folders.takeLast();
        current().children.append(std::move(done));
    }

    BookmarkNode &current() { return m_folders.last(); }

    QList<BookmarkNode> m_folders;   // the open folders, the file's top list first
    QList<ListKind> m_lists;
    bool m_rootOpened = false;
    Capture m_capture = None;
    QString m_text;
    QString m_href;
    QString m_pending;
    bool m_hasPending = false;
};

void writeChildren(const BookmarkNode &folder, int depth, QStringList &lines)
{
    const QString indent(4 * depth, QLatin1Char(' '));
    for (const BookmarkNode &node : folder.children) {
        switch (node.kind) {
        case BookmarkNode::Separator:
            lines << indent + QStringLiteral("<HR>");
            break;
        case BookmarkNode::Link:
            lines << indent + QStringLiteral("<DT><A HREF=\"%1\">%2</A>")
                                  .arg(HtmlText::escape(node.href), HtmlText::escape(node.title));
            break;
        case BookmarkNode::Folder:
            // As on reading: a folder deeper than the limit gives its entries
            // to the folder at the limit.
            if (depth > BookmarkFile::MaxDepth) {
                writeChildren(node, depth, lines);
                break;
            }
            lines << indent + QStringLiteral("<DT><H3>%1</H3>").arg(HtmlText::escape(node.title));
            lines << indent + QStringLiteral("<DL><p>");
            writeChildren(node, depth + 1, lines);
            lines << indent + QStringLiteral("</DL><p>");
            break;
        }
    }
}

} // namespace

BookmarkNode BookmarkFile::parse(const QByteArray &bytes)
{
    return Reader().run(decodeText(bytes));
}

QByteArray BookmarkFile::write(const BookmarkNode &root, const QString &title)
{
    QStringList lines{
        QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1>"),
        QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">"),
        QStringLiteral("<TITLE>%1</TITLE>").arg(HtmlText::escape(title)),
        QStringLiteral("<H1>%1</H1>").arg(HtmlText::escape(title)),
        QStringLiteral("<DL><p>")};
    writeChildren(root, 1, lines);
    lines << QStringLiteral("</DL><p>");
    TextFile::Encoder file(true);
    for (const QString &line : lines)
        file << line << QLatin1String("\r\n");
    return file.take();
}

QString BookmarkFile::decodeEntities(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const QHash<QString, QString> named{
        {QStringLiteral("amp"), QStringLiteral("&")},   {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},    {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},  {QStringLiteral("nbsp"), QString(QChar(0xA0))}};
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const qsizetype semi = c == QLatin1Char('&') ? text.indexOf(QLatin1Char(';'), i + 1) : -1;
        if (semi < 0 || semi - i > 10) {
            out += c;
            continue;
        }
        const QString name = text.mid(i + 1, semi - i - 1);
        QString replacement;
        if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const uint code = name.size() > 1 && (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X'))
                                  ? name.mid(2).toUInt(&ok, 16)
                                  : name.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF))
                replacement = QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
        } else {
            replacement = named.value(name.toLower());
        }
        if (replacement.isEmpty()) {
            out += c;
            continue;
        }
        out += replacement;
        i = semi;
    }
    return out;
}
