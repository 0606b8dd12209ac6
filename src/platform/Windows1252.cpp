// Windows-1252: the tables of both directions, built once, and the decoding of bytes.
#include "platform/Windows1252.h"

#include <QStringDecoder>

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Windows1252 {

Cp1252::Cp1252()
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

const Cp1252 &cp1252()
{
    static const Cp1252 table;
    return table;
}

// Bytes p[0..n) decoded into out[0..n): widened as Latin-1, sixteen at a time
// where the processor can (the last sixteen overlapping those before), then
// the bytes whose character may differ put right.
void decodeInto(char16_t *out, const char *p, qsizetype n)
{
    const Cp1252 &table = cp1252();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (qsizetype next = 0; n >= 16 && i < n; i = next) {
        next = std::min(i + 16, n);
        const qsizetype at = next - 16;
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + at));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + at), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + at + 8), _mm_unpackhi_epi8(bytes, zero));
        if (_mm_movemask_epi8(bytes) != 0)   // some byte of 0x80 or more
            for (qsizetype j = at; j < next; ++j)
                out[j] = table.toUnicode[uchar(p[j])];
    }
#endif
    for (; i < n; ++i)
        out[i] = table.toUnicode[uchar(p[i])];
}

QString decodeBytes(const char *p, qsizetype n)
{
    QString text(n, Qt::Uninitialized);
    decodeInto(reinterpret_cast<char16_t *>(text.data()), p, n);
    return text;
}

} // namespace Windows1252
