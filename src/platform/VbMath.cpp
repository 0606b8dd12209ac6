// The original's arithmetic: 16-bit integers, half-even rounding and integer division.
#include "platform/VbMath.h"

#include <cmath>
#include <limits>

qint16 VbMath::toInt16(qint64 v) { return static_cast<qint16>(static_cast<quint16>(v)); }

std::optional<qint16> VbMath::checkedInt16(qint64 v)
{
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(v);
}

std::optional<qint16> VbMath::parseInt16(const QString &text)
{
    bool ok = false;
    const short value = text.toShort(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

qint64 VbMath::roundHalfEven(double v)
{
    if (std::isnan(v))
        return 0;
    // 2^63 is the first double beyond the range.
    if (v >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (v < -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    double r = std::floor(v);
    const double rest = v - r;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0.0))
        r += 1.0;
    if (r >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(r);
}

qint64 VbMath::intDiv(qint64 a, qint64 b)
{
    if (b == 0)
        return 0;
    if (b == -1)
        return a == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -a;
    return a / b;
}

qint64 VbMath::intDivRounded(double a, double b) { return intDiv(roundHalfEven(a), roundHalfEven(b)); }
