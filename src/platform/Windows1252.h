#pragma once

#include <QHash>
#include <QString>

#include <array>

// Windows-1252, the encoding of every text file of the program: the tables of
// both directions and the decoding of bytes, shared by the file helpers.
namespace Windows1252 {

// Windows-1252 maps each byte to one UTF-16 unit. Both directions are tables
// built once from the system's decoder, so that decode and encode always agree
// and neither goes through the converter for every character.
struct Cp1252 {
    std::array<char16_t, 256> toUnicode{};
    std::array<qint16, 256> fromLow{};       // U+0000..U+00FF -> byte, -1 when none
    QHash<char16_t, char> fromHigh;          // the few characters above U+00FF

    Cp1252();
    int byteFor(char16_t u) const
    {
        if (u < 256)
            return fromLow[u];
        const auto it = fromHigh.constFind(u);
        return it == fromHigh.cend() ? -1 : int(uchar(*it));
    }
};

const Cp1252 &cp1252();

// Bytes p[0..n) decoded into out[0..n), one unit for each byte.
void decodeInto(char16_t *out, const char *p, qsizetype n);
QString decodeBytes(const char *p, qsizetype n);

} // namespace Windows1252
