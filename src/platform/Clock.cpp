// The program's one clock, which tests can fix, and its date and time text.
#include "platform/Clock.h"

#include <QLocale>

namespace {
QDateTime &fixedTime()
{
    static QDateTime when;
    return when;
}
} // namespace

QDateTime Clock::now()
{
    const QDateTime &fixed = fixedTime();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime &when) { fixedTime() = when; }

void Clock::clearFixed() { fixedTime() = QDateTime(); }

QString Clock::dateTimeText(const QDateTime &when)
{
    if (!when.isValid())
        return QString();
    const QLocale locale;
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(when.time(), QStringLiteral("HH:mm:ss"));
}

QString Clock::nowText() { return dateTimeText(now()); }
