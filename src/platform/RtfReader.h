#pragma once

#include "platform/RichText.h"

#include <QByteArray>
#include <QVector>

// Reads RTF written by any word processor into paragraphs of runs: the text
// exactly ("\'hh" in the document's or the font's code page, "\uN" with its
// "\uc" fallback skipped), fonts, sizes, bold, italic, underline, colours,
// alignment, indents and lists; tables as text in reading order (cells
// separated by tabs, one paragraph per row); the results of fields. Pictures,
// embedded objects, headers, footers, footnotes and every destination it does
// not know are skipped. It works in one pass without recursion: groups nested
// deeper than maxDepth are skipped whole, "\binN" skips at most what is left of
// the input, so time and memory grow with the input's length only.
class RtfReader {
public:
    static constexpr int maxDepth = 256;
    static QVector<RichParagraph> read(const QByteArray &rtf);
};
