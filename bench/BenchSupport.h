#pragma once

#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <functional>

// What the benchmarks share: the median of their runs and one run timed, in
// milliseconds; the profile chooser answered with the guest profile and every
// other dialog with OK.
inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? -1 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

inline double timeMs(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

inline void answerDialogsAsGuest()
{
    DialogResponder::install([](const DialogCall &call) -> QVariant {
        return call.kind == QLatin1String("Splash") ? QVariant(QStringLiteral("invit\u00e9")) : QVariant(int(vbOK));
    });
}
