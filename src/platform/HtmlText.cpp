// Escaping values for the generated pages, and which addresses may become links.
#include "platform/HtmlText.h"

#include <QtAlgorithms>

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

qsizetype HtmlText::nextMarkup(QStringView text, qsizetype from)
{
    qsizetype i = from;
#if defined(__SSE2__)
    // Eight at a time where the processor can.
    for (; i + 8 <= text.size(); i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.utf16() + i));
        const __m128i found = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16('&')), _mm_cmpeq_epi16(units, _mm_set1_epi16('<'))),
            _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16('>')), _mm_cmpeq_epi16(units, _mm_set1_epi16('"'))));
        if (const int mask = _mm_movemask_epi8(found))
            return i + qCountTrailingZeroBits(quint32(mask)) / 2;
    }
#endif
    for (; i < text.size(); ++i)
        if (!entity(text.at(i)).isEmpty())
            return i;
    return text.size();
}

QLatin1String HtmlText::entity(QChar c)
{
    // "&" too: "&lt;" or "&copy=" in a value would be shown as another text.
    switch (c.unicode()) {
    case u'&':
        return QLatin1String("&amp;");
    case u'<':
        return QLatin1String("&lt;");
    case u'>':
        return QLatin1String("&gt;");
    case u'"':
        return QLatin1String("&quot;");
    default:
        return QLatin1String();
    }
}

QString HtmlText::escape(const QString &text)
{
    if (nextMarkup(text, 0) == text.size())
        return text;
    QString out;
    out.reserve(text.size() + 16);
    escapeInto(text, [&](auto piece) { out += piece; });
    return out;
}

bool HtmlText::isLinkAddress(const QString &address)
{
    if (address.isEmpty())
        return true;
    // The scheme: a letter, then letters, digits, '+', '.' or '-', up to the
    // first ':'. The schemes allowed have five letters at most: a ':' further
    // on, or none, makes no link.
    const auto letter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    const qsizetype colon = QStringView(address).first(std::min<qsizetype>(address.size(), 6)).indexOf(u':');
    if (colon < 1 || !letter(address.at(0)))
        return false;
    for (qsizetype i = 1; i < colon; ++i) {
        const QChar c = address.at(i);
        if (!letter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'.' && c != u'-')
            return false;
    }
    char scheme[6] = {};   // in lower case: its characters are all ASCII
    for (qsizetype i = 0; i < colon; ++i) {
        const char16_t u = address.at(i).unicode();
        scheme[i] = char(u >= u'A' && u <= u'Z' ? u + 32 : u);
    }
    return !qstrcmp(scheme, "http") || !qstrcmp(scheme, "https") || !qstrcmp(scheme, "ftp") || !qstrcmp(scheme, "file");
}
