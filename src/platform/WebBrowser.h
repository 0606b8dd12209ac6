#pragma once

#include <QStringList>
#include <QWebEngineView>

class FrameBridge;
class QWebEngineLoadingInfo;
class QWebEngineNavigationRequest;
class QWebEngineNewWindowRequest;

// One browser control: a web view that speaks the vocabulary the rest of the
// program is written in (Navigate, LocationURL, LocationName, DocumentComplete).
class WebBrowser : public QWebEngineView {
    Q_OBJECT
public:
    explicit WebBrowser(int index, QWidget *parent = nullptr);

    int index() const { return m_index; }

    // Folders whose pages the program ships: only they may read other local files.
    void setShippedFolders(const QStringList &folders);

    // Navigation rules:
    //  ""                 nothing;
    //  "about:<html>..."  that HTML, shown with the address "about:blank";
    //  "view-source:..."  passed on as it is;
    //  a local path       QUrl::fromLocalFile (never QUrl(path): '#', '?', '%' in names);
    //                     a file whose name tells no type (a cache file) and whose
    //                     bytes are HTML is given to the engine as HTML, under its
    //                     own address;
    //  "scheme:..."       that address;
    //  anything else      QUrl::fromUserInput.
    void Navigate(const QString &text);
    static QUrl urlFor(const QString &text);   // the address Navigate loads ("about:" HTML excepted)

    QString LocationURL() const;    // fully encoded; "" before the first load
    QString LocationName() const;   // the title; "" for an untitled page
    // LocationURL when the engine shows a web page (http or https) as itself:
    // its last load ended well at that address. "" while an error page, a page
    // still on its way, a local or an "about:" page is shown.
    QString ShownWebPageURL() const;
    bool Busy() const { return m_busy; }

    // A browser moved out of view stays loaded, and the engine is told that its
    // page is hidden (document.visibilityState "hidden"): it stops drawing the
    // page and slows down its timers. Back in view, the page is visible again,
    // as it was, without loading anything.
    void setInView(bool inView);

    // Ends the browser's use for good (its tab is closed): it loads nothing more,
    // raises no event, is hidden at once so that the engine stops drawing its
    // page, and is destroyed a moment later.
    void dispose();

    void GoBack() { back(); }
    void GoForward() { forward(); }
    void Refresh() { reload(); }
    void Stop() { stop(); }

signals:
    // For one load: NavigateComplete2 once the navigation has reached its page (its
    // document made; also when the load then never ends or is stopped), then
    // DocumentComplete at its end. A load that ends on the engine's error page
    // raises NavigateError, NavigateComplete2 and DocumentComplete at its end.
    // Each frame of a page reports NavigateComplete2 and DocumentComplete of its own
    // when it has loaded, before the page's DocumentComplete.
    void NavigateComplete2(const QString &url);
    void DocumentComplete(const QString &url);
    void NavigateError(const QString &url, int statusCode);
    void ProgressChange(int progress, int progressMax);   // -1 when the load has ended
    void StatusTextChange(const QString &text);
    // A page asks for a new window. Handlers call request.openIn(page) to give it one;
    // a request left alone opens nothing. Connect directly: the request lives only here.
    void NewWindow2(QWebEngineNewWindowRequest &request);
    // The user entered the page: a mouse click in it, or the keyboard focus
    // moved into it by Tab or Shift+Tab. Never raised by the program's own setFocus().
    void GotFocus();

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void onDocumentCreated(const QString &href);
    void followNavigation(QWebEngineNavigationRequest &request);
    void applyFileAccess(const QUrl &url);
    bool isShipped(const QUrl &url) const;
    bool showAsHtml(const QUrl &url);
    void installFrameWatch();

    int m_index;
    bool m_busy = false;
    bool m_loadedOnce = false;
    bool m_navigateReported = false;   // NavigateComplete2 raised for the load under way
    QUrl m_shownPage;   // where the last load of the page ended well
    bool m_inView = true;
    QStringList m_shippedFolders;
    FrameBridge *m_frames = nullptr;
};
