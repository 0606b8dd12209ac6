#pragma once

#include <QDateTime>
#include <QString>

// The program's one clock, which tests can fix.
class Clock {
public:
    static QDateTime now(); // the fixed time when set, otherwise the current local time
    static void setFixed(const QDateTime &when);
    static void clearFixed();

    // The locale's short date, a blank and the time with seconds:
    // "21/12/2026 14:05:09" under fr_FR.
    static QString dateTimeText(const QDateTime &when);
    static QString nowText(); // dateTimeText(now())
};
