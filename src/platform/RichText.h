#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QVector>

class QTextDocument;

// Rich text as the text editor keeps it, between its RTF form and the editor's
// document: paragraphs of runs. Indents are in twips, as RTF writes them; in the
// editor's document one unit is 15 twips.
struct RichRun {
    QString text;           // may hold '\t' and U+2028 (a line break inside the paragraph)
    QString font;           // "" for the document's default
    double points = 0;      // 0 for the document's default
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color;           // invalid: the automatic colour

    bool sameLook(const RichRun &o) const
    {
        return font == o.font && points == o.points && bold == o.bold && italic == o.italic
               && underline == o.underline && color == o.color;
    }
};

struct RichParagraph {
    enum Align { Left = 0, Right = 1, Center = 2, Justify = 3 };
    enum List { NoList = 0, Bullet = 1, Decimal = 2 };
    Align align = Left;
    int leftTwips = 0;      // left edge of the lines after the first
    int firstTwips = 0;     // first line, from leftTwips (negative: hanging)
    int rightTwips = 0;
    List list = NoList;
    QVector<RichRun> runs;

    QString text() const;
};

class RichText {
public:
    static constexpr int TwipsPerUnit = 15;
    // The twips under the list's own indent that a bulleted paragraph's left edge includes.
    static constexpr int ListIndentTwips = 360;

    // The whole RTF text of a document (7-bit: "\'hh" for Windows-1252, "\uN?" beyond).
    static QByteArray toRtf(const QTextDocument &document);
    // Replaces the document's content with the RTF text. Text that does not
    // begin with "{\rtf" is shown as plain text (the bytes read as Windows-1252).
    static void setRtf(QTextDocument &document, const QByteArray &rtf);

    static QVector<RichParagraph> paragraphs(const QTextDocument &document);
    static void setParagraphs(QTextDocument &document, const QVector<RichParagraph> &paragraphs);
    static bool isRtf(const QByteArray &bytes);
};
