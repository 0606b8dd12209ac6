#pragma once

#include <QMap>
#include <QObject>
#include <QRect>
#include <QSet>
#include <QVector>
#include <functional>

class QTabBar;
class QTimer;
class WebBrowser;
struct Settings;

// The tabs of TabStrip1 and their browsers: tab i (1-based) shows the browser
// whose index is the tab's Tag. A closed tab's browser index waits in a queue
// for a later tab. The tab switch shows the selected tab's browser and parks
// every other one out of view.
class TabModel : public QObject {
    Q_OBJECT
public:
    // NewTab's option. The callers pass PlainTab or LocalDocumentTab, which
    // behave alike; PopUpTab, always with an empty address, ends before the new
    // tab is activated and before its operation label.
    enum NewTabOption : qint16 { PlainTab = 2, LocalDocumentTab = -1, PopUpTab = -99 };
    // TabCount is a 16-bit signed integer: the main window opens no tab past this count.
    static constexpr qint16 MaxTabCount = 32767;
    // Pages may keep this many tabs open that they opened on their own (no click
    // or key of the pupil asked for them); a further request opens nothing, as a
    // refused pop-up. The pupil's own tabs are not counted.
    static constexpr int PageOpenedTabLimit = 3;

    // Makes browser `index`, a child of the window's client area, wired to the window.
    using BrowserFactory = std::function<WebBrowser *(int index)>;
    // Where the active browser goes, in pixels of the client area.
    using Placement = std::function<QRect()>;

    // Browser 0, present at design, is made here. At `tabLimit` tabs NewTab opens
    // nothing (the main window's model: MaxTabCount).
    TabModel(QTabBar &strip, const QWidget &client, const Settings &settings, BrowserFactory create,
             Placement place, qint16 tabLimit, QObject *parent = nullptr);

    // The start-up: tab 1, on browser 0, is the current and only tab.
    void start();

    void NewTab(const QString &URL, qint16 intOption);
    void DeleteTab();
    void DeleteAllTabs();
    void ActivateTab(int tab);
    void ParkBrowser(int index);
    void PreviousTab();
    void TabStrip1_GotFocus();   // the tab switch
    bool isParked(int index) const;

    // A tab for a pop-up's page (NewTab with PopUpTab); `byPage` when the page
    // asked for it on its own. Returns the new tab's browser.
    WebBrowser *openPopUpTab(bool byPage);
    // False once pages keep PageOpenedTabLimit tabs open that they opened on their own.
    bool pageMayOpenTab() const { return m_pageOpenedTabs.size() < PageOpenedTabLimit; }

    WebBrowser *ActiveBrowser() const { return browser(tabTag(m_currentTab)); }
    WebBrowser *browser(int index) const { return m_browsers.value(index, nullptr); }
    int tabTag(int tab) const;
    QString tabCaption(int tab) const;
    void SetTabCaption(const QString &LocationName, int brwIndex);
    QString captionFor(const WebBrowser *browser) const;   // the caption rule

    qint16 CurrentTab() const { return m_currentTab; }
    qint16 TabCount() const { return m_tabCount; }
    qint16 tabLimit() const { return m_tabLimit; }
    // The queue of freed browser indices, reused oldest first; element 0 never holds one.
    const QVector<qint16> &FreeBrowserIndices() const { return m_freeBrowserIndices; }
    // The tab switch does nothing while this is set (a command moves the focus itself).
    void setSuppressTabSwitch(bool on) { m_suppressTabSwitch = on ? -1 : 0; }
    qint16 SuppressTabSwitch() const { return m_suppressTabSwitch; }

signals:
    void tabOpened();   // NewTab activated its new tab
    void tabClosed();   // DeleteTab ran (also when the single tab stayed)
    // The switch has put the selected tab's browser in front (the focus follows), then has ended.
    void tabShown();
    void tabSwitched();
    // A tab's caption was set from its browser: the address to show, empty for an "about:" page.
    void addressShown(const QString &address);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void queueTabSwitch();
    void tabSelectedByUser();

    QTabBar &m_strip;
    const QWidget &m_client;
    const Settings &m_settings;
    BrowserFactory m_create;
    Placement m_place;
    const qint16 m_tabLimit;
    QMap<int, WebBrowser *> m_browsers;   // brwWebBrowser, by index
    qint16 m_currentTab = 0;
    qint16 m_tabCount = 0;
    QVector<qint16> m_freeBrowserIndices{0};
    qint16 m_suppressTabSwitch = 0;
    qint16 m_tabSwitchBusy = 0;
    bool m_selectingTab = false;   // the program, not the user, is selecting a tab
    bool m_tabSwitchQueued = false;
    QSet<qint16> m_pageOpenedTabs;   // the browsers of the tabs pages opened on their own
    QTimer *m_trimMemory = nullptr;
};
