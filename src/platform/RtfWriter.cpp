// Writes paragraphs of runs as an RTF document that word processors read, in 7-bit characters.
#include "platform/RtfWriter.h"

#include <QStringEncoder>

#include <cmath>

namespace {

void number(QByteArray &out, const char *word, long long value)
{
    out += '\\';
    out += word;
    out += QByteArray::number(value);
}

void hex(QByteArray &out, uchar byte)
{
    out += "\\'";
    out += QByteArray::number(byte, 16).rightJustified(2, '0');
}

int halfPoints(double points) { return int(std::lround(points * 2)); }

}

QByteArray RtfWriter::escape(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    QStringEncoder cp1252("windows-1252", QStringConverter::Flag::Stateless);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == 0x2028 || u == '\n' || u == '\r') {
            out += "\\line ";
        } else if (u == 0xA0) {
            out += "\\~";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u < 0x20) {
            // The other control characters are the text's too: escaped, since
            // a reader skips them where they stand.
            hex(out, uchar(u));
        } else {
            const QByteArray b = cp1252.encode(QStringView(&c, 1));
            if (!cp1252.hasError() && b.size() == 1 && b != "?") {
                hex(out, uchar(b.at(0)));
            } else {
                cp1252.resetState();
                // RTF numbers are signed 16-bit; a character beyond the BMP is its two halves.
                number(out, "u", qint16(u));
                out += '?';
            }
        }
    }
    return out;
}

QByteArray RtfWriter::write(const QVector<RichParagraph> &paragraphs, const QString &defaultFont, double defaultPoints)
{
    QStringList fonts{defaultFont.isEmpty() ? QStringLiteral("Arial") : defaultFont};
    QList<QColor> colors;
    bool bullets = false;
    for (const RichParagraph &p : paragraphs) {
        bullets = bullets || p.list != RichParagraph::NoList;
        for (const RichRun &r : p.runs) {
            if (!r.font.isEmpty() && !fonts.contains(r.font))
                fonts << r.font;
            if (r.color.isValid() && !colors.contains(r.color))
                colors << r.color;
        }
    }
    const int symbolFont = fonts.size();

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i) {
        out += "{";
        number(out, "f", i);
        out += "\\fnil\\fcharset0 " + escape(fonts.at(i)) + ";}";
    }
    if (bullets) {
        out += "{";
        number(out, "f", symbolFont);
        out += "\\fnil\\fcharset2 Symbol;}";
    }
    out += "}\r\n";
    if (!colors.isEmpty()) {
        out += "{\\colortbl ;";
        for (const QColor &c : colors) {
            number(out, "red", c.red());
            number(out, "green", c.green());
            number(out, "blue", c.blue());
            out += ';';
        }
        out += "}\r\n";
    }
    out += "\\viewkind4\\uc1";
    const int defaultSize = halfPoints(defaultPoints > 0 ? defaultPoints : 12);
    int listNumber = 0;

    for (qsizetype pi = 0; pi < paragraphs.size(); ++pi) {
        const RichParagraph &p = paragraphs.at(pi);
        out += "\\pard";
        static const char *const aligns[] = {"\\ql", "\\qr", "\\qc", "\\qj"};
        out += aligns[qBound(0, int(p.align), 3)];
        listNumber = p.list == RichParagraph::Decimal ? listNumber + 1 : 0;
        if (p.list != RichParagraph::NoList) {
            // The marker and its tab, for readers that only know the old form.
            out += "{\\pntext";
            if (p.list == RichParagraph::Bullet) {
                number(out, "f", symbolFont);
                out += "\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf";
                out += QByteArray::number(symbolFont);
                out += "\\pnindent0{\\pntxtb\\'b7}}";
            } else {
                out += " " + QByteArray::number(listNumber) + ".\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnindent0{\\pntxta .}}";
            }
        }
        if (p.leftTwips)
            number(out, "li", p.leftTwips);
        if (p.firstTwips)
            number(out, "fi", p.firstTwips);
        if (p.rightTwips)
            number(out, "ri", p.rightTwips);
        // A blank ends the last control word; after a group it would be text.
        if (!out.endsWith('}'))
            out += ' ';
        for (const RichRun &r : p.runs) {
            if (r.text.isEmpty())
                continue;
            out += "{";
            number(out, "f", r.font.isEmpty() ? 0 : fonts.indexOf(r.font));
            number(out, "fs", r.points > 0 ? halfPoints(r.points) : defaultSize);
            if (r.color.isValid())
                number(out, "cf", colors.indexOf(r.color) + 1);
            if (r.bold)
                out += "\\b";
            if (r.italic)
                out += "\\i";
            if (r.underline)
                out += "\\ul";
            out += ' ';
            out += escape(r.text);
            out += "}";
        }
        // Every paragraph ends with its mark, the last one too, so that an empty
        // last paragraph is written as one.
        out += "\\par\r\n";
    }
    out += "}";
    return out;
}
