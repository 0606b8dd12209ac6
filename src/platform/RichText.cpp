// Rich text as paragraphs of runs, between its RTF form and the text editor's document.
#include "platform/RichText.h"

#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "platform/TextFile.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <cmath>

QString RichParagraph::text() const
{
    QString t;
    for (const RichRun &r : runs)
        t += r.text;
    return t;
}

namespace {

int twips(qreal units) { return int(std::lround(units * RichText::TwipsPerUnit)); }
qreal units(int twips) { return qreal(twips) / RichText::TwipsPerUnit; }

RichRun runOf(const QTextCharFormat &f)
{
    RichRun r;
    r.font = f.fontFamilies().toStringList().value(0);
    r.points = f.fontPointSize();
    r.bold = f.fontWeight() > QFont::Medium;
    r.italic = f.fontItalic();
    r.underline = f.fontUnderline();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        r.color = f.foreground().color();
    return r;
}

QTextCharFormat formatOf(const RichRun &r)
{
    QTextCharFormat f;
    if (!r.font.isEmpty())
        f.setFontFamilies({r.font});
    if (r.points > 0)
        f.setFontPointSize(r.points);
    f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(r.italic);
    f.setFontUnderline(r.underline);
    if (r.color.isValid())
        f.setForeground(r.color);
    return f;
}

}

bool RichText::isRtf(const QByteArray &bytes)
{
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < bytes.size() && (bytes.at(i) == ' ' || bytes.at(i) == '\r' || bytes.at(i) == '\n' || bytes.at(i) == '\t'))
        ++i;
    return bytes.mid(i, 5) == "{\\rtf";
}

QVector<RichParagraph> RichText::paragraphs(const QTextDocument &document)
{
    QVector<RichParagraph> out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        RichParagraph p;
        const QTextBlockFormat bf = block.blockFormat();
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        p.align = (a & Qt::AlignHCenter) ? RichParagraph::Center
                  : (a & Qt::AlignJustify) ? RichParagraph::Justify
                  : (a & (Qt::AlignRight | Qt::AlignTrailing)) && !(a & Qt::AlignLeft) ? RichParagraph::Right
                                                                                      : RichParagraph::Left;
        p.leftTwips = twips(bf.leftMargin());
        p.firstTwips = twips(bf.textIndent());
        p.rightTwips = twips(bf.rightMargin());
        if (const QTextList *list = block.textList()) {
            p.list = list->format().style() == QTextListFormat::ListDecimal ? RichParagraph::Decimal : RichParagraph::Bullet;
            // The list's own indent holds the marker, which hangs before the text.
            p.leftTwips += ListIndentTwips;
            p.firstTwips -= ListIndentTwips;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            RichRun r = runOf(fragment.charFormat());
            r.text = fragment.text();
            if (!p.runs.isEmpty() && p.runs.last().sameLook(r))
                p.runs.last().text += r.text;
            else
                p.runs << r;
        }
        out << p;
    }
    return out;
}

void RichText::setParagraphs(QTextDocument &document, const QVector<RichParagraph> &paragraphs)
{
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    QTextList *list = nullptr;
    RichParagraph::List listKind = RichParagraph::NoList;
    bool first = true;
    for (const RichParagraph &p : paragraphs) {
        QTextBlockFormat bf;
        static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
        bf.setAlignment(aligns[qBound(0, int(p.align), 3)]);
        int left = p.leftTwips;
        int firstLine = p.firstTwips;
        if (p.list != RichParagraph::NoList) {
            left -= ListIndentTwips;
            firstLine += ListIndentTwips;
        }
        bf.setLeftMargin(units(left));
        bf.setTextIndent(units(firstLine));
        bf.setRightMargin(units(p.rightTwips));
        if (first) {
            cursor.setBlockFormat(bf);
            first = false;
        } else {
            cursor.insertBlock(bf, QTextCharFormat());
        }
        if (p.list == RichParagraph::NoList) {
            list = nullptr;
        } else if (list && listKind == p.list) {
            list->add(cursor.block());
        } else {
            QTextListFormat lf;
            lf.setStyle(p.list == RichParagraph::Decimal ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
            list = cursor.createList(lf);
            listKind = p.list;
        }
        for (const RichRun &r : p.runs) {
            QString text = r.text;
            // Paragraphs end only between paragraphs.
            text.replace(QLatin1Char('\n'), QChar(0x2028));
            text.replace(QLatin1Char('\r'), QChar(0x2028));
            cursor.insertText(text, formatOf(r));
        }
    }
    cursor.endEditBlock();
}

QByteArray RichText::toRtf(const QTextDocument &document)
{
    const QFont font = document.defaultFont();
    return RtfWriter::write(paragraphs(document), font.family(), font.pointSizeF());
}

void RichText::setRtf(QTextDocument &document, const QByteArray &rtf)
{
    if (isRtf(rtf)) {
        setParagraphs(document, RtfReader::read(rtf));
        return;
    }
    QString text = TextFile::decode(rtf);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    document.setPlainText(text);
}
