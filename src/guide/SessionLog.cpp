// The session log: one row per completed navigation with the time, the address and the operations.
#include "guide/SessionLog.h"

#include "browser/frmBrowser.h"
#include "guide/HistoryPages.h"
#include "guide/HistoryStore.h"
#include "platform/Clock.h"
#include "platform/HtmlText.h"
#include "platform/WebBrowser.h"

#include <QTabBar>

SessionLog::SessionLog(frmBrowser &window, HistoryStore &history)
    : QObject(&window), m_window(window), m_history(history)
{
    setObjectName(QStringLiteral("SessionLog"));
    connect(&window, &frmBrowser::browserGotFocus, this,
            [this] { m_window.setSessionOp(frmBrowser::OpClick, clickLabel()); });
    connect(&window, &frmBrowser::navigateError, this,
            [this] { m_window.setSessionOp(frmBrowser::OpNavigateError, navigateErrorLabel()); });
    connect(&window, &frmBrowser::navigateComplete, this, &SessionLog::NavigateComplete2);
}

QString SessionLog::sessionRow(bool green, const QString &dateTime, const QString &address,
                               const std::array<QString, 11> &ops)
{
    QString row = QLatin1String("<font size=2 face=arial color=black><tr bgcolor=")
        + QLatin1String(green ? "#82FF82" : "#CA95FF") + QLatin1String("><td width=16%>") + dateTime
        + QLatin1String("</td><td width=42%>") + HistoryPages::linkStart(address)
        + QLatin1String(HtmlText::isLinkAddress(address) ? "</a>" : "") + QLatin1String("</td><td width=42%>");
    for (int slot = frmBrowser::OpClick; slot <= frmBrowser::OpNavigateError; ++slot)
        row += ops[slot];
    return row + QLatin1String("</td></font>");
}

void SessionLog::NavigateComplete2()
{
    // The active tab's address, whichever browser or frame completed.
    WebBrowser *active = m_window.ActiveBrowser();
    const QString address = active ? active->LocationURL() : QString();

    m_window.TabStrip1()->setFocus();
    m_window.TabStrip1_GotFocus();
    if (WebBrowser *b = m_window.ActiveBrowser())
        b->setFocus();

    const QString when = Clock::nowText();
    if (!address.isEmpty())
        m_history.append(address);
    const bool green = m_history.SessionRowToggle != 0;
    m_history.SessionRowToggle = green ? 0 : -1;
    m_history.appendSessionRow(sessionRow(green, when, address, m_window.SessionOps()));
    m_window.clearSessionOps();
}
