#pragma once

#include "platform/WebBrowser.h"

#include <QEventLoop>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

// Runs `script` in the page of `view`, in the page's own world unless `world`
// says otherwise, and returns its result as text ("" when the page gives none
// within the timeout).
inline QString runScript(QWebEngineView *view, const QString &script, int timeoutMs = 10000,
                         quint32 world = QWebEngineScript::MainWorld)
{
    QString result;
    QEventLoop loop;
    view->page()->runJavaScript(script, world, [&](const QVariant &v) {
        result = v.toString();
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}
