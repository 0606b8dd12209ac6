// Reads the RTF of any word processor into paragraphs of runs, bounded against hostile input.
#include "platform/RtfReader.h"

#include <QHash>
#include <QStringDecoder>

#include <map>
#include <memory>

namespace {

enum class Dest { Text, Skip, FontTable, ColorTable, ListText, PnText, Pn };

struct CharState {
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0;
};

struct ParaState {
    RichParagraph::Align align = RichParagraph::Left;
    int left = 0;
    int first = 0;
    int right = 0;
    RichParagraph::List list = RichParagraph::NoList;
    bool listTable = false;   // "\lsN": a list of the list table
};

struct Group {
    CharState ch;
    ParaState para;
    Dest dest = Dest::Text;
    int uc = 1;
};

struct Font {
    QString name;
    int codePage = 0;   // 0: the document's
};

int codePageOfCharset(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;
    }
}

QByteArray codecName(int codePage)
{
    switch (codePage) {
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "EUC-KR";
    case 950: return "Big5";
    case 10000: return "macintosh";
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 65001: return "UTF-8";
    default: return "windows-" + QByteArray::number(codePage);
    }
}

class Parser {
public:
    explicit Parser(const QByteArray &in) : m_in(in) {}

    QVector<RichParagraph> run()
    {
        const qsizetype n = m_in.size();
        while (m_pos < n) {
            const char c = m_in.at(m_pos++);
            if (m_overflow > 0) {
                skipOverflow(c);
                continue;
            }
            switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                controlWord();
                break;
            case '\r':
            case '\n':
            case '\0':
                break;
            case '\t':
                text(QStringLiteral("\t"));
                break;
            default:
                byte(uchar(c));
                break;
            }
        }
        // The document's last paragraph mark closes its last paragraph: what
        // follows it makes a paragraph only when it holds text.
        if (!m_done)
            endParagraph(true);
        return m_out;
    }

private:
    // Inside a group nested too deep: only braces (and binary data) count.
    void skipOverflow(char c)
    {
        if (c == '{') {
            ++m_overflow;
        } else if (c == '}') {
            --m_overflow;
        } else if (c == '\\') {
            // "\bin" may hold braces; other escapes ("\{", "\}") must not count.
            if (m_pos < m_in.size() && !isLetter(m_in.at(m_pos))) {
                ++m_pos;
                return;
            }
            const auto [word, param, hasParam] = readWord();
            if (word == "bin" && hasParam)
                skipBinary(param);
        }
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    struct Word {
        QByteArray name;
        long long param = 0;
        bool hasParam = false;
    };

    Word readWord()
    {
        Word w;
        const qsizetype n = m_in.size();
        while (m_pos < n && isLetter(m_in.at(m_pos))) {
            if (w.name.size() < 32)
                w.name += m_in.at(m_pos);
            ++m_pos;
        }
        bool negative = false;
        if (m_pos < n && m_in.at(m_pos) == '-' && m_pos + 1 < n && isDigit(m_in.at(m_pos + 1))) {
            negative = true;
            ++m_pos;
        }
        int digits = 0;
        while (m_pos < n && isDigit(m_in.at(m_pos))) {
            if (digits < 10)
                w.param = w.param * 10 + (m_in.at(m_pos) - '0');
            ++digits;
            ++m_pos;
        }
        w.hasParam = digits > 0;
        if (negative)
            w.param = -w.param;
        if (m_pos < n && m_in.at(m_pos) == ' ')
            ++m_pos;
        return w;
    }

    void skipBinary(long long length)
    {
        if (length <= 0)
            return;
        const qsizetype left = m_in.size() - m_pos;
        m_pos += qsizetype(qMin<long long>(length, left));
    }

    void openGroup()
    {
        if (m_stack.size() >= RtfReader::maxDepth) {
            m_overflow = 1;
            return;
        }
        m_stack.push_back(m_cur);
        m_ucSkip = 0;
    }

    void closeGroup()
    {
        if (m_stack.isEmpty())
            return;   // more closing braces than opening ones: ignored
        flushBytes();
        if (m_stack.size() == 1) {
            // The document's own group ends: its last paragraph keeps the
            // properties it had, and nothing after it belongs to the document.
            endParagraph(true);
            m_done = true;
            m_pos = m_in.size();
            return;
        }
        const Dest leaving = m_cur.dest;
        if (leaving == Dest::FontTable)
            commitFont();
        m_cur = m_stack.takeLast();
        m_ucSkip = 0;
        if (leaving == Dest::Pn && m_cur.dest != Dest::Pn) {
            // The list the paragraph's numbering group asked for.
            if (m_pnList != RichParagraph::NoList && m_cur.dest == Dest::Text)
                m_cur.para.list = m_pnList;
            m_pnList = RichParagraph::NoList;
        }
    }

    void controlWord()
    {
        if (m_pos >= m_in.size())
            return;
        const char c = m_in.at(m_pos);
        if (!isLetter(c)) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        const Word w = readWord();
        if (w.name != "bin" && w.name != "u")
            m_ucSkip = 0;
        const bool star = m_star;
        m_star = false;
        if (w.name == "bin") {
            if (w.hasParam)
                skipBinary(w.param);
            return;
        }
        if (destination(w.name, star))
            return;
        if (m_cur.dest == Dest::Skip || m_cur.dest == Dest::PnText)
            return;
        // A character by its number, and the fallback it skips, count wherever
        // text does: in the font table too.
        if (w.name == "u") {
            const long long code = w.param < 0 ? w.param + 65536 : w.param;
            if (code >= 0 && code <= 0xFFFF)
                text(QString(QChar(char16_t(code))));
            m_ucSkip = m_cur.uc;
            return;
        }
        if (w.name == "uc") {
            m_cur.uc = int(qBound(0LL, w.param, 16LL));
            return;
        }
        if (m_cur.dest == Dest::Pn) {
            pnWord(w.name);
            return;
        }
        if (m_cur.dest == Dest::FontTable) {
            fontWord(w);
            return;
        }
        if (m_cur.dest == Dest::ColorTable) {
            colorWord(w);
            return;
        }
        if (m_cur.dest == Dest::ListText)
            return;
        textWord(w);
    }

    void controlSymbol(char c)
    {
        switch (c) {
        case '*':
            m_star = true;
            return;
        case '\'': {
            int value = 0;
            int got = 0;
            while (got < 2 && m_pos < m_in.size()) {
                const char h = m_in.at(m_pos);
                const int d = isDigit(h) ? h - '0' : (h >= 'a' && h <= 'f') ? h - 'a' + 10 : (h >= 'A' && h <= 'F') ? h - 'A' + 10 : -1;
                if (d < 0)
                    break;
                value = value * 16 + d;
                ++got;
                ++m_pos;
            }
            if (got > 0)
                byte(uchar(value), true);
            return;
        }
        case '\\':
        case '{':
        case '}':
            byte(uchar(c));
            return;
        case '~':
            text(QString(QChar(0xA0)));
            return;
        case '_':
            text(QString(QChar(0x2011)));
            return;
        case '\r':
        case '\n':
            m_ucSkip = 0;
            if (m_cur.dest == Dest::Text)
                endParagraph(false);
            return;
        default:
            // "\-" (optional hyphen), "\:", "\|" and the unknown ones show nothing.
            return;
        }
    }

    // A destination word: true when it changed the group's destination.
    bool destination(const QByteArray &name, bool star)
    {
        static const QList<QByteArray> skipped{
            "stylesheet", "info", "pict", "nonshppict", "shp", "header", "headerl", "headerr", "headerf", "footer",
            "footerl", "footerr", "footerf", "footnote", "objdata", "objclass", "objname", "objalias", "objsect",
            "objitem", "objtopic", "fldinst", "themedata", "colorschememapping", "listtable", "listoverridetable",
            "revtbl", "rsidtbl", "generator", "xmlnstbl", "latentstyles", "datastore", "filetbl", "template",
            "annotation", "atnid", "atnauthor", "comment", "docvar", "private", "userprops", "bkmkstart", "bkmkend",
            "xe", "tc", "rxe", "txe", "pgdsctbl", "mmathPr", "fchars", "lchars",
            // What a writer of nested tables adds for readers that have none.
            "nonesttables"};
        if (name == "fonttbl") {
            m_cur.dest = Dest::FontTable;
            m_fontEntry = -1;
            return true;
        }
        if (name == "colortbl") {
            m_cur.dest = Dest::ColorTable;
            m_rgb = {-1, -1, -1};
            return true;
        }
        if (name == "pntext") {
            m_cur.dest = Dest::PnText;
            return true;
        }
        if (name == "listtext") {
            m_cur.dest = Dest::ListText;
            return true;
        }
        if (name == "pn") {
            m_cur.dest = m_cur.dest == Dest::Text ? Dest::Pn : Dest::Skip;
            m_pnList = RichParagraph::NoList;
            return true;
        }
        if (skipped.contains(name)) {
            m_cur.dest = Dest::Skip;
            return true;
        }
        if (star && name != "fldrslt" && name != "shppict") {
            // An optional destination this reader does not know.
            m_cur.dest = Dest::Skip;
            return true;
        }
        return false;
    }

    void pnWord(const QByteArray &name)
    {
        if (name == "pnlvlblt")
            m_pnList = RichParagraph::Bullet;
        else if (name == "pnlvlbody" || name == "pndec" || name == "pnucrm" || name == "pnlcrm" || name == "pnucltr"
                 || name == "pnlcltr")
            m_pnList = m_pnList == RichParagraph::Bullet && name == "pnlvlbody" ? m_pnList : RichParagraph::Decimal;
    }

    void fontWord(const Word &w)
    {
        if (w.name == "f") {
            commitFont();
            m_fontEntry = int(qBound(0LL, w.param, 1LL << 20));
            m_fonts[m_fontEntry];
        } else if (w.name == "fcharset" && m_fontEntry >= 0) {
            m_fonts[m_fontEntry].codePage = codePageOfCharset(int(w.param));
        } else if (w.name == "cpg" && m_fontEntry >= 0) {
            m_fonts[m_fontEntry].codePage = int(w.param);
        }
    }

    // The name of a font table entry: its bytes in the font's code page (or
    // the document's), its "\uN" characters; it ends at the first ';'.
    void fontByte(uchar b)
    {
        if (b == ';') {
            commitFont();
            m_fontEntry = -1;   // what follows up to the next "\f" is no name
        } else if (m_fontEntry >= 0 && m_fontBytes.size() + m_fontName.size() < 256) {
            m_fontBytes += char(b);
        }
    }

    void fontText(const QString &t)
    {
        flushFontBytes();
        if (m_fontEntry >= 0 && m_fontName.size() < 256)
            m_fontName += t;
    }

    void flushFontBytes()
    {
        if (m_fontBytes.isEmpty())
            return;
        const int codePage = m_fonts.value(m_fontEntry).codePage;
        m_fontName += decode(m_fontBytes, codePage > 0 ? codePage : m_ansiCodePage);
        m_fontBytes.clear();
    }

    void commitFont()
    {
        flushFontBytes();
        // Control characters, line separators and ';' are no part of a family name.
        QString name;
        for (const QChar c : std::as_const(m_fontName)) {
            const QChar::Category k = c.category();
            if (c != QLatin1Char(';') && k != QChar::Other_Control && k != QChar::Separator_Line
                && k != QChar::Separator_Paragraph)
                name += c;
        }
        name = name.trimmed();
        if (m_fontEntry >= 0 && !name.isEmpty())
            m_fonts[m_fontEntry].name = name;
        m_fontName.clear();
    }

    void colorWord(const Word &w)
    {
        const int v = int(qBound(0LL, w.param, 255LL));
        if (w.name == "red")
            m_rgb[0] = v;
        else if (w.name == "green")
            m_rgb[1] = v;
        else if (w.name == "blue")
            m_rgb[2] = v;
    }

    void textWord(const Word &w)
    {
        const QByteArray &n = w.name;
        const int p = int(qBound<long long>(-0x7fffffffLL, w.param, 0x7fffffffLL));
        CharState &ch = m_cur.ch;
        ParaState &para = m_cur.para;
        if (n == "par" || n == "sect" || n == "page") {
            endParagraph(false);
        } else if (n == "row" || n == "nestrow") {
            if (n == "row") {
                flushBytes();   // the last cell's text, when no cell mark ends it
                if (!m_para.runs.isEmpty() && m_para.runs.last().text.endsWith(QLatin1Char('\t')))
                    m_para.runs.last().text.chop(1);
                endParagraph(false);
            } else {
                text(QStringLiteral("\t"));
            }
        } else if (n == "nestcell") {
            text(QStringLiteral("\t"));
            m_afterNestedCell = true;
        } else if (n == "cell") {
            // A cell that ends with a nested table: its last cell's tab is the
            // separator (text after the table, still to be flushed, clears that).
            flushBytes();
            if (!m_afterNestedCell)
                text(QStringLiteral("\t"));
        } else if (n == "line") {
            text(QString(QChar(0x2028)));
        } else if (n == "tab") {
            text(QStringLiteral("\t"));
        } else if (n == "emdash") {
            text(QString(QChar(0x2014)));
        } else if (n == "endash") {
            text(QString(QChar(0x2013)));
        } else if (n == "emspace") {
            text(QString(QChar(0x2003)));
        } else if (n == "enspace") {
            text(QString(QChar(0x2002)));
        } else if (n == "bullet") {
            text(QString(QChar(0x2022)));
        } else if (n == "lquote") {
            text(QString(QChar(0x2018)));
        } else if (n == "rquote") {
            text(QString(QChar(0x2019)));
        } else if (n == "ldblquote") {
            text(QString(QChar(0x201C)));
        } else if (n == "rdblquote") {
            text(QString(QChar(0x201D)));
        } else if (n == "ansicpg") {
            m_ansiCodePage = p > 0 ? p : 1252;
        } else if (n == "deff") {
            m_defaultFont = p;
        } else if (n == "plain") {
            ch = CharState();
            ch.font = m_defaultFont;
        } else if (n == "pard") {
            para = ParaState();
        } else if (n == "f") {
            ch.font = p;
        } else if (n == "fs") {
            if (p > 0)
                ch.halfPoints = qMin(p, 3276);
        } else if (n == "b") {
            ch.bold = !w.hasParam || p != 0;
        } else if (n == "i") {
            ch.italic = !w.hasParam || p != 0;
        } else if (n == "ul") {
            ch.underline = !w.hasParam || p != 0;
        } else if (n == "ulnone") {
            ch.underline = false;
        } else if (n.startsWith("ul") && n != "ulc") {
            ch.underline = !w.hasParam || p != 0;
        } else if (n == "cf") {
            ch.color = p;
        } else if (n == "ql") {
            para.align = RichParagraph::Left;
        } else if (n == "qr") {
            para.align = RichParagraph::Right;
        } else if (n == "qc") {
            para.align = RichParagraph::Center;
        } else if (n == "qj") {
            para.align = RichParagraph::Justify;
        } else if (n == "li") {
            para.left = qBound(-31680, p, 31680);
        } else if (n == "fi") {
            para.first = qBound(-31680, p, 31680);
        } else if (n == "ri") {
            para.right = qBound(-31680, p, 31680);
        } else if (n == "ls") {
            para.listTable = p > 0;
        }
    }

    // One byte of text, in the code page of the current font (or of the document).
    void byte(uchar b, bool escaped = false)
    {
        if (m_ucSkip > 0) {
            --m_ucSkip;
            return;
        }
        if (m_cur.dest == Dest::FontTable) {
            fontByte(b);
            return;
        }
        if (m_cur.dest == Dest::ColorTable) {
            if (b == ';') {
                m_colors << (m_rgb[0] < 0 && m_rgb[1] < 0 && m_rgb[2] < 0
                                 ? QColor()
                                 : QColor(qMax(0, m_rgb[0]), qMax(0, m_rgb[1]), qMax(0, m_rgb[2])));
                m_rgb = {-1, -1, -1};
            }
            return;
        }
        if (m_cur.dest == Dest::ListText) {
            if (b >= '0' && b <= '9')
                m_listTextDigits = true;
            return;
        }
        if (m_cur.dest != Dest::Text)
            return;
        if (!escaped && b < 0x20)
            return;
        const int cp = currentCodePage();
        if (!m_bytes.isEmpty() && (cp != m_bytesCodePage || !m_bytesLook.sameLook(look())))
            flushBytes();
        m_bytesCodePage = cp;
        m_bytesLook = look();
        m_bytes += char(b);
    }

    int currentCodePage() const
    {
        const auto it = m_fonts.constFind(m_cur.ch.font);
        if (it != m_fonts.constEnd() && it->codePage > 0)
            return it->codePage;
        return m_ansiCodePage;
    }

    QString decode(const QByteArray &bytes, int codePage)
    {
        auto &decoder = m_decoders[codePage];
        if (!decoder) {
            decoder = std::make_unique<QStringDecoder>(codecName(codePage).constData());
            if (!decoder->isValid())
                decoder = std::make_unique<QStringDecoder>("windows-1252");
        }
        decoder->resetState();
        return decoder->decode(bytes);
    }

    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        const QString t = decode(m_bytes, m_bytesCodePage);
        m_bytes.clear();
        append(t, m_bytesLook);
    }

    RichRun look() const
    {
        RichRun r;
        const CharState &ch = m_cur.ch;
        r.font = m_fonts.value(ch.font).name;
        r.points = ch.halfPoints / 2.0;
        r.bold = ch.bold;
        r.italic = ch.italic;
        r.underline = ch.underline;
        r.color = m_colors.value(ch.color);
        return r;
    }

    void text(const QString &t)
    {
        // A character written out by a control word ends a fallback.
        m_ucSkip = 0;
        if (m_cur.dest == Dest::FontTable)
            fontText(t);
        if (m_cur.dest != Dest::Text)
            return;
        flushBytes();
        append(t, look());
    }

    void append(const QString &t, const RichRun &lookOf)
    {
        m_afterNestedCell = false;
        if (m_para.runs.isEmpty() || !m_para.runs.last().sameLook(lookOf)) {
            RichRun r = lookOf;
            r.text.clear();
            m_para.runs << r;
        }
        m_para.runs.last().text += t;
    }

    void endParagraph(bool atEnd)
    {
        flushBytes();
        const ParaState &ps = m_cur.para;
        m_para.align = ps.align;
        m_para.leftTwips = ps.left;
        m_para.firstTwips = ps.first;
        m_para.rightTwips = ps.right;
        m_para.list = ps.list;
        // A list of the list table: numbered when its marker holds a digit.
        if (m_para.list == RichParagraph::NoList && ps.listTable)
            m_para.list = m_listTextDigits ? RichParagraph::Decimal : RichParagraph::Bullet;
        if (!atEnd || !m_para.runs.isEmpty() || m_out.isEmpty())
            m_out << m_para;
        m_para = RichParagraph();
        m_listTextDigits = false;
        m_afterNestedCell = false;
    }

    const QByteArray &m_in;
    qsizetype m_pos = 0;
    QVector<Group> m_stack;
    Group m_cur;
    int m_overflow = 0;
    bool m_done = false;
    bool m_star = false;
    int m_ucSkip = 0;
    int m_ansiCodePage = 1252;
    int m_defaultFont = 0;
    QHash<int, Font> m_fonts;
    int m_fontEntry = -1;
    QByteArray m_fontBytes;
    QString m_fontName;
    QList<QColor> m_colors;
    std::array<int, 3> m_rgb{-1, -1, -1};
    RichParagraph::List m_pnList = RichParagraph::NoList;
    bool m_listTextDigits = false;
    bool m_afterNestedCell = false;
    QByteArray m_bytes;
    int m_bytesCodePage = 1252;
    RichRun m_bytesLook;
    std::map<int, std::unique_ptr<QStringDecoder>> m_decoders;
    QVector<RichParagraph> m_out;
    RichParagraph m_para;
};

}

QVector<RichParagraph> RtfReader::read(const QByteArray &rtf)
{
    return Parser(rtf).run();
}
