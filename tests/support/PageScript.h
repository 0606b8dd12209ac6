#pragma once

#include "platform/WebBrowser.h"

#include <QEventLoop>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>

// Runs `script` in the page of `b` and returns its result as text ("" when the
// page gives none within the timeout).
inline QString runScript(WebBrowser *b, const QString &script, int timeoutMs = 10000)
{
    QString result;
    QEventLoop loop;
    b->page()->runJavaScript(script, [&](const QVariant &v) {
        result = v.toString();
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}
