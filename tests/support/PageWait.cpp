// Waits for the page loads that start after it is made, in one browser or every browser of a window.
#include "PageWait.h"

#include "platform/WebBrowser.h"

#include <QChildEvent>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>

PageWait::PageWait(WebBrowser *browser)
{
    if (browser)
        follow(browser);
}

PageWait::PageWait(QWidget *client)
{
    if (!client)
        return;
    for (QObject *child : client->children())
        if (auto *b = qobject_cast<WebBrowser *>(child))
            follow(b);
    // A new browser is shown before its first page is asked for: follow it from then.
    client->installEventFilter(this);
}

bool PageWait::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child && child->isWidgetType())
            child->installEventFilter(this);
    } else if (event->type() == QEvent::Show || event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        if (auto *b = qobject_cast<WebBrowser *>(watched)) {
            b->removeEventFilter(this);
            follow(b);
        }
    }
    return QObject::eventFilter(watched, event);
}

bool PageWait::startedHere(const QUrl &url) const
{
    // A page given as text starts as data and ends at the address it was given.
    for (const QUrl &u : m_started)
        if (u == url || u.scheme() == QLatin1String("data"))
            return true;
    return false;
}

void PageWait::follow(WebBrowser *browser)
{
    for (const auto &b : std::as_const(m_followed))
        if (b == browser)
            return;
    m_followed << browser;
    connect(browser->page(), &QWebEnginePage::loadingChanged, this, [this, browser](const QWebEngineLoadingInfo &info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
            m_started << info.url();
        } else if (m_started.size() > m_ended.size() && startedHere(info.url())) {
            // The end of a load that started before this wait (one this load replaced) has another address.
            if (m_ended.isEmpty())
                m_firstBrowser = browser;
            m_ended << info;
        }
        if (m_loop && m_done && m_done())
            m_loop->quit();
    });
}

// The engine's events come through the event loop in many small steps: a blocking
// loop takes each as it comes, where polling would sleep between them.
bool PageWait::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    m_loop = &loop;
    m_done = done;
    loop.exec();
    m_loop = nullptr;
    m_done = nullptr;
    return done();
}

bool PageWait::wait(int timeoutMs) { return waitEnded(1, timeoutMs); }

bool PageWait::waitEnded(int count, int timeoutMs)
{
    return waitUntil([this, count] { return m_ended.size() >= count; }, timeoutMs);
}

bool PageWait::waitAll(int timeoutMs)
{
    return waitUntil(
        [this] {
            if (m_started.isEmpty() || m_ended.size() < m_started.size())
                return false;
            for (const auto &b : std::as_const(m_followed))
                if (b && b->Busy())
                    return false;
            return true;
        },
        timeoutMs);
}

QWebEngineLoadingInfo::LoadStatus PageWait::status() const
{
    return m_ended.isEmpty() ? QWebEngineLoadingInfo::LoadStartedStatus : m_ended.first().status();
}

QUrl PageWait::url() const { return m_ended.isEmpty() ? QUrl() : m_ended.first().url(); }
