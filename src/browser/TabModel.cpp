// The tabs, their browsers and the tab switch of the main window.
#include "browser/TabModel.h"

#include "platform/Twips.h"
#include "platform/WebBrowser.h"
#include "platform/WebEngineSetup.h"
#include "settings/Settings.h"

#include <QEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>

namespace {
const int kParkedOffset = 10000000;   // twips: far out of view

// A parked browser stays loaded and visible, out of view. The window system
// takes coordinates up to 32767 pixels only: past that, out of view is as far.
int parkedLeft()
{
    return std::min(Twips::toPixels(kParkedOffset), 30000);
}
}

TabModel::TabModel(QTabBar &strip, const QWidget &client, const Settings &settings, BrowserFactory create,
                   Placement place, qint16 tabLimit, QObject *parent)
    : QObject(parent), m_strip(strip), m_client(client), m_settings(settings), m_create(std::move(create)),
      m_place(std::move(place)), m_tabLimit(tabLimit)
{
    // One trim of the heap shortly after the last closed tab's browser is gone.
    m_trimMemory = new QTimer(this);
    m_trimMemory->setSingleShot(true);
    m_trimMemory->setInterval(500);
    connect(m_trimMemory, &QTimer::timeout, this, &WebEngineSetup::releaseFreedMemory);
    // The switch must see the tab the click selected: it runs once the selection is in effect.
    // Every left click on the strip runs it, also on the tab already selected;
    // a change of tab from the keyboard runs it too. The program's own
    // selections (under m_selectingTab or a signal blocker) do not.
    m_strip.installEventFilter(this);
    connect(&m_strip, &QTabBar::currentChanged, this, [this] {
        if (!m_selectingTab)
            queueTabSwitch();
    });
    m_browsers.insert(0, m_create(0));   // browser 0, present at design
}

void TabModel::start()
{
    m_currentTab = 1;
    m_tabCount = 1;
    m_strip.setTabData(0, 0);
    {
        const QSignalBlocker quiet(m_strip);
        m_strip.setCurrentIndex(0);
    }
    m_freeBrowserIndices = {0};
}

int TabModel::tabTag(int tab) const
{
    if (tab < 1 || tab > m_strip.count())
        return -1;
    return m_strip.tabData(tab - 1).toInt();
}

QString TabModel::tabCaption(int tab) const
{
    if (tab < 1 || tab > m_strip.count())
        return QString();
    // The tab bar reads "&" as a mnemonic: captions are stored with it doubled.
    return m_strip.tabText(tab - 1).replace(QLatin1String("&&"), QLatin1String("&"));
}

QString TabModel::captionFor(const WebBrowser *b) const
{
    return m_settings.TabCaptionSetting != 0 ? b->LocationURL() : b->LocationName();
}

void TabModel::SetTabCaption(const QString &LocationName, int brwIndex)
{
    int tab = 0;
    for (int i = 1; i <= m_strip.count(); ++i)
        if (tabTag(i) == brwIndex) {
            tab = i;
            break;
        }
    WebBrowser *b = browser(brwIndex);
    if (tab == 0 || !b)
        return;
    if (b->LocationURL().left(6) == QLatin1String("about:")) {
        emit addressShown(QString());
        return;
    }
    emit addressShown(b->LocationURL());
    QString caption = LocationName;
    m_strip.setTabText(tab - 1, caption.replace(QLatin1Char('&'), QLatin1String("&&")));
}

void TabModel::NewTab(const QString &URL, qint16 intOption)
{
    if (m_tabCount >= m_tabLimit)
        return;
    ParkBrowser(tabTag(m_currentTab));
    ++m_tabCount;
    m_currentTab = m_tabCount;
    {
        const QSignalBlocker quiet(m_strip);
        m_selectingTab = true;
        m_strip.addTab(QString());
        m_strip.setCurrentIndex(m_strip.count() - 1);
        m_selectingTab = false;
    }
    qint16 index;
    if (m_freeBrowserIndices.size() <= 1) {
        index = qint16(m_tabCount - 1);
    } else {
        index = m_freeBrowserIndices[1];
        m_freeBrowserIndices.remove(1);
    }
    m_strip.setTabData(m_strip.count() - 1, int(index));
    WebBrowser *b = m_create(index);
    m_browsers.insert(index, b);
    b->setGeometry(m_place());
    b->show();
    if (!URL.isEmpty())
        b->Navigate(URL);
    else if (intOption == PopUpTab)
        return;
    ActivateTab(m_currentTab);
    emit tabOpened();
}

WebBrowser *TabModel::openPopUpTab(bool byPage)
{
    NewTab(QString(), PopUpTab);
    WebBrowser *b = ActiveBrowser();
    if (b && byPage)
        m_pageOpenedTabs.insert(qint16(b->index()));
    return b;
}

void TabModel::DeleteTab()
{
    if (WebBrowser *active = ActiveBrowser())
        active->Stop();
    WebBrowser *closed = nullptr;
    if (m_strip.count() >= 2) {
        const qint16 oldCount = m_tabCount;
        const int activeTag = tabTag(m_currentTab);
        auto unload = [this, &closed](int tab) {
            const int index = tabTag(tab);
            closed = m_browsers.take(index);
            if (closed)
                connect(closed, &QObject::destroyed, this, [this] { m_trimMemory->start(); });
            m_freeBrowserIndices.append(qint16(index));
            m_pageOpenedTabs.remove(qint16(index));
            const QSignalBlocker quiet(m_strip);
            m_strip.removeTab(tab - 1);
        };
        if (activeTag == 0) {
            // Closing tab 1 shows tab 2's page in tab 1 and closes tab 2.
            const int next = m_currentTab + 1;
            if (WebBrowser *b = browser(tabTag(next)))
                browser(0)->Navigate(b->LocationURL());
            unload(next);
        } else {
            unload(m_currentTab);
        }
        --m_tabCount;
        if (m_currentTab == oldCount)
            m_currentTab = m_tabCount;
        const QSignalBlocker quiet(m_strip);
        m_strip.setCurrentIndex(m_currentTab - 1);
    }
    emit tabClosed();
    ActivateTab(m_currentTab);
    // Hidden once the tab in front has the focus: a focused browser that is
    // hidden hands the focus on to the next control of the window.
    if (closed)
        closed->dispose();
}

void TabModel::DeleteAllTabs()
{
    if (WebBrowser *active = ActiveBrowser())
        active->Stop();
    // The strip gets the focus, and its switch hands it on to the page.
    if (m_strip.count() < 2) {
        m_strip.setFocus();
        TabStrip1_GotFocus();
        return;
    }
    // Closing from tab 1 would replace tab 1's own page with tab 2's: start from tab 2.
    if (m_currentTab == 1)
        m_currentTab = 2;
    const int count = m_strip.count();
    for (int k = count; k >= 1; --k) {
        if (k <= m_strip.count()) {
            const QSignalBlocker quiet(m_strip);
            m_strip.setCurrentIndex(k - 1);
        }
        DeleteTab();
    }
    browser(0)->Refresh();
    m_strip.setFocus();
    TabStrip1_GotFocus();
}

void TabModel::ActivateTab(int tab)
{
    if (tab < 1 || tab > m_strip.count())
        return;
    {
        const QSignalBlocker quiet(m_strip);
        m_strip.setCurrentIndex(tab - 1);
    }
    TabStrip1_GotFocus();
    m_strip.repaint();
    if (WebBrowser *b = browser(tabTag(tab)))
        b->setFocus();
}

void TabModel::ParkBrowser(int index)
{
    if (WebBrowser *b = browser(index)) {
        b->move(parkedLeft(), b->y());
        b->setInView(false);
    }
}

bool TabModel::isParked(int index) const
{
    const WebBrowser *b = browser(index);
    return b && b->x() >= m_client.width();
}

void TabModel::PreviousTab()
{
    ParkBrowser(tabTag(m_currentTab));
    m_currentTab = m_currentTab == 1 ? m_tabCount : qint16(m_currentTab - 1);
    ActivateTab(m_currentTab);
}

void TabModel::queueTabSwitch()
{
    // One switch for one user action: a click both presses and changes the tab.
    if (m_tabSwitchQueued)
        return;
    m_tabSwitchQueued = true;
    QTimer::singleShot(0, this, &TabModel::tabSelectedByUser);
}

void TabModel::tabSelectedByUser()
{
    m_tabSwitchQueued = false;
    TabStrip1_GotFocus();
}

void TabModel::TabStrip1_GotFocus()
{
    if (!m_suppressTabSwitch && !m_tabSwitchBusy) {
        m_tabSwitchBusy = -1;
        const int count = m_strip.count();
        int selected = m_currentTab;
        for (int i = 1; i <= count; ++i) {
            if (m_strip.currentIndex() == i - 1)
                selected = i;
            else
                ParkBrowser(tabTag(i));
        }
        m_currentTab = qint16(selected);
        if (WebBrowser *b = ActiveBrowser()) {
            b->setGeometry(m_place());
            b->show();
            b->setInView(true);
            b->raise();
        }
        emit tabShown();
        // The program's move: the browser's GotFocus (the user's entry) is not raised.
        if (WebBrowser *b = ActiveBrowser())
            b->setFocus();
        m_tabSwitchBusy = 0;
        emit tabSwitched();
    }
    m_suppressTabSwitch = 0;
    if (WebBrowser *b = ActiveBrowser())
        SetTabCaption(captionFor(b), tabTag(m_currentTab));
}

bool TabModel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_strip && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        queueTabSwitch();   // after the press has selected its tab
    if (watched == &m_strip && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            queueTabSwitch();   // the user tabbed onto the strip
    }
    return QObject::eventFilter(watched, event);
}
