#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The original's arithmetic, where the program relies on it.
class VbMath {
public:
    static qint16 toInt16(qint64 v);                      // keeps the low 16 bits, as a wrapped 16-bit integer
    static std::optional<qint16> checkedInt16(qint64 v);  // nullopt when out of range (the original's overflow)
    // A decimal integer with an optional sign and surrounding blanks; nullopt
    // when it does not convert or is out of range.
    static std::optional<qint16> parseInt16(const QString &text);
    // CInt/CLng rounding: to the nearest integer, ties to even. NaN gives 0,
    // values beyond the 64-bit range the nearest limit.
    static qint64 roundHalfEven(double v);
    // The '\' operator: integer division truncating toward zero. 0 when b is 0
    // (the original raised a division error).
    static qint64 intDiv(qint64 a, qint64 b);
    // The '\' operator on non-integer operands: both rounded half-even first.
    static qint64 intDivRounded(double a, double b);

    static constexpr qint16 True = -1, False = 0;
};
