#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWebEngineLoadingInfo>

#include "platform/WebBrowser.h"

#include <functional>

class QEventLoop;
class QWidget;

// Follows the page loads that start after it is made, in one browser or in every
// browser of a window (those it has and those it creates from then on, such as a
// new tab's). Make it first, then do what starts the load, then wait: a load that
// had started before cannot satisfy it. A load ends completed, failed or stopped.
class PageWait : public QObject {
public:
    explicit PageWait(WebBrowser *browser);
    // Every browser whose parent is `client`, the window's client area.
    explicit PageWait(QWidget *client);

    // The first load that started after construction has ended; false after `timeoutMs`.
    bool wait(int timeoutMs = 30000);
    // `count` loads that started after construction have ended.
    bool waitEnded(int count, int timeoutMs = 30000);
    // Every load that started after construction has ended, and one at least started.
    bool waitAll(int timeoutMs = 30000);

    int started() const { return m_started.size(); }
    int ended() const { return int(m_ended.size()); }
    // The first ended load's status and address (valid after wait()).
    QWebEngineLoadingInfo::LoadStatus status() const;
    QUrl url() const;
    bool succeeded() const { return ended() > 0 && status() == QWebEngineLoadingInfo::LoadSucceededStatus; }
    // The addresses of the loads started so far, in order.
    QList<QUrl> startedUrls() const { return m_started; }
    // The browser of the first ended load.
    WebBrowser *browser() const { return m_firstBrowser; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(WebBrowser *browser);
    bool startedHere(const QUrl &url) const;
    bool waitUntil(const std::function<bool()> &done, int timeoutMs);
    QEventLoop *m_loop = nullptr;
    std::function<bool()> m_done;
    QList<QUrl> m_started;
    QList<QWebEngineLoadingInfo> m_ended;
    QList<QPointer<WebBrowser>> m_followed;
    QPointer<WebBrowser> m_firstBrowser;
};
