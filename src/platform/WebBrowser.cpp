// One browser control: a web view speaking the navigation and event vocabulary of the program.
#include "platform/WebBrowser.h"

#include "platform/BrowserPage.h"
#include "platform/FrameBridge.h"
#include "platform/PageScripts.h"
#include "platform/Paths.h"
#include "platform/TabKeyWatch.h"

#include <QChildEvent>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace {

bool looksLikeLocalPath(const QString &text)
{
    if (text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1Char('\\')))
        return true;
    // A drive letter ("C:\Pages\x.htm") is a path, not a one-letter scheme.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    return drive.match(text).hasMatch();
}

bool hasScheme(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}

// Whether `bytes` begin, after a byte order mark and blanks, with one of the
// tags by which the web's own content sniffing knows an HTML document.
bool looksLikeHtml(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    while (!bytes.isEmpty() && QByteArrayView(" \t\r\n\f").contains(bytes.front()))
        bytes = bytes.sliced(1);
    static const char *const tags[] = {"<!DOCTYPE HTML", "<HTML", "<HEAD", "<SCRIPT", "<IFRAME", "<H1", "<DIV", "<FONT",
                                       "<TABLE", "<A", "<STYLE", "<TITLE", "<B", "<BODY", "<BR", "<P", "<!--"};
    for (const char *tag : tags) {
        const qsizetype n = qsizetype(qstrlen(tag));
        if (bytes.size() > n && qstrnicmp(bytes.data(), n, tag, n) == 0 && QByteArrayView(" \t\r\n\f>").contains(bytes[n]))
            return true;
    }
    return false;
}

} // namespace

WebBrowser::WebBrowser(int index, QWidget *parent)
    : QWebEngineView(parent), m_index(index)
{
    setObjectName(QStringLiteral("brwWebBrowser_%1").arg(index));
    setPage(new BrowserPage(this));
    TabKeyWatch::ensureInstalled();
    settings()->setDefaultTextEncoding(QStringLiteral("windows-1252"));
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    // No local file for anything before a page is known (a pop-up's page is
    // handed to this browser by the engine).
    applyFileAccess(QUrl());
    connect(page(), &QWebEnginePage::navigationRequested, this, &WebBrowser::followNavigation);
    connect(page(), &QWebEnginePage::loadingChanged, this, &WebBrowser::onLoadingChanged);
    connect(page(), &QWebEnginePage::loadProgress, this, [this](int percent) {
        if (m_busy)
            emit ProgressChange(percent, 100);
    });
    connect(page(), &QWebEnginePage::linkHovered, this, &WebBrowser::StatusTextChange);
    connect(page(), &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest &request) { emit NewWindow2(request); });
    installFrameWatch();
}

void WebBrowser::installFrameWatch()
{
    m_frames = new FrameBridge(this);
    auto *channel = new QWebChannel(this);
    channel->registerObject(QStringLiteral("frames"), m_frames);
    page()->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
    connect(m_frames, &FrameBridge::loaded, this, [this](const QString &url) {
        emit NavigateComplete2(url);
        emit DocumentComplete(url);
    });
    connect(m_frames, &FrameBridge::created, this, &WebBrowser::onDocumentCreated);

    // The script (scripts/frame-watch.js) runs in the top document only, in the
    // program's own world, from its creation: it reports that the navigation has
    // reached its page. Frame and iframe elements raise "load" when their document
    // has loaded; the capturing listener sees them for the whole document. Frames nested in a frame of the
    // same origin are reported before it; those of another origin cannot be seen.
    QWebEngineScript script;
    script.setName(QStringLiteral("qorv-frames"));
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(false);
    static const QString source = PageScripts::text(QStringLiteral("frame-watch.js"));
    script.setSourceCode(source);
    page()->scripts().insert(script);
}

void WebBrowser::setShippedFolders(const QStringList &folders)
{
    m_shippedFolders.clear();
    for (const QString &f : folders) {
        const QString canonical = QDir(Paths::local(f)).canonicalPath();
        if (!canonical.isEmpty())
            m_shippedFolders << canonical + QLatin1Char('/');
    }
}

QUrl WebBrowser::urlFor(const QString &text)
{
    if (text.startsWith(QLatin1String("view-source:")))
        return QUrl(text);
    if (looksLikeLocalPath(text))
        return QUrl::fromLocalFile(Paths::local(text));
    if (hasScheme(text))
        return QUrl(text);
    return QUrl::fromUserInput(text);
}

void WebBrowser::Navigate(const QString &text)
{
    if (text.isEmpty())
        return;
    if (text.startsWith(QLatin1String("about:")) && text != QLatin1String("about:blank")) {
        applyFileAccess(QUrl());
        setHtml(text.mid(6), QUrl(QStringLiteral("about:blank")));
        return;
    }
    const QUrl url = urlFor(text);
    applyFileAccess(url);
    if (!showAsHtml(url))
        load(url);
}

bool WebBrowser::showAsHtml(const QUrl &url)
{
    // The engine takes a local file whose name gives no type for plain text and
    // would show an HTML page as its source. The bytes are handed over as HTML
    // with the file's address as the page's own, so that the address shown and
    // logged, the links and the rule on local files are those of the file. The
    // engine takes such content up to 2 MiB once written as an address; a
    // larger file goes to the engine by its name as any other.
    constexpr qsizetype limit = 2 * 1024 * 1024 - 64;
    if (!url.isLocalFile())
        return false;
    const QFileInfo info(url.toLocalFile());
    if (!info.isFile() || info.size() > limit || !QMimeDatabase().mimeTypesForFileName(info.fileName()).isEmpty())
        return false;
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (!looksLikeHtml(bytes) || bytes.toPercentEncoding().size() > limit)
        return false;
    setContent(bytes, QStringLiteral("text/html"), url);
    return true;
}

void WebBrowser::followNavigation(QWebEngineNavigationRequest &request)
{
    // Every page passes here before the engine asks for it, whatever brought
    // it (an address, a link or a script, a move in the history, a reload, a
    // pop-up), so its rule is in force before its document and its scripts
    // exist. The page decides; a frame only narrows: a local page from
    // elsewhere in a frame takes the right away from the whole page.
    const QUrl url = request.url();
    const QString scheme = url.scheme();
    if (request.isMainFrame())
        applyFileAccess(url);
    else if (!isShipped(url) && scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        applyFileAccess(QUrl());
}

bool WebBrowser::isShipped(const QUrl &url) const
{
    if (!url.isLocalFile())
        return false;
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    for (const QString &folder : std::as_const(m_shippedFolders))
        if (!file.isEmpty() && file.startsWith(folder))
            return true;
    return false;
}

void WebBrowser::applyFileAccess(const QUrl &url)
{
    // A local page the program did not ship (a cached page, a document the user
    // opens) must not read other local files nor send them anywhere.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, isShipped(url));
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
}

QString WebBrowser::LocationURL() const
{
    if (!m_loadedOnce && url().isEmpty())
        return QString();
    return url().toString(QUrl::FullyEncoded);
}

QString WebBrowser::ShownWebPageURL() const
{
    const QUrl shown = url();
    const QString scheme = shown.scheme();
    if (m_shownPage.isEmpty() || shown.adjusted(QUrl::RemoveFragment) != m_shownPage.adjusted(QUrl::RemoveFragment)
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    return LocationURL();
}

QString WebBrowser::LocationName() const
{
    const QString t = title();
    // The engine falls back to the address for a page without a title, written
    // without its scheme for web pages.
    const QUrl u = url();
    const QString bare = u.toDisplayString(QUrl::RemoveScheme).mid(2);
    if (t == u.toString() || t == u.toDisplayString() || t == u.toString(QUrl::FullyEncoded) || t == bare
        || t == u.toDisplayString(QUrl::RemoveScheme | QUrl::StripTrailingSlash).mid(2))
        return QString();
    return t;
}

void WebBrowser::onDocumentCreated(const QString &href)
{
    // The navigation has reached its page: NavigateComplete2 now, whether or not
    // the page then loads to its end (one that never ends, or that is stopped).
    // An engine's error page is no page of the navigation: that one reports at
    // the end of its load, after NavigateError. A document the load did not
    // make (the empty one a new window starts with) is not its page either.
    if (!m_busy)
        return;
    if (href.startsWith(QLatin1String("chrome-error:"))) {
        m_navigateReported = false;
        return;
    }
    if (QUrl(href) != url())
        return;
    m_loadedOnce = true;
    m_navigateReported = true;
    emit NavigateComplete2(LocationURL());
}

void WebBrowser::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_busy = true;
        m_navigateReported = false;
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        m_loadedOnce = true;
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus && !info.isErrorPage())
            m_shownPage = url();
        else
            m_shownPage.clear();
        const QString url = LocationURL();
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            emit NavigateError(url, info.errorCode());
        if (!m_navigateReported)
            emit NavigateComplete2(url);
        emit DocumentComplete(url);
        emit ProgressChange(-1, 100);
        m_busy = false;
        m_navigateReported = false;
        break;
    }
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        m_busy = false;
        m_navigateReported = false;
        break;
    }
}

bool WebBrowser::event(QEvent *e)
{
    // The engine renders into a child widget created with the first page: a
    // click into the page gives the focus to that child.
    if (e->type() == QEvent::ChildAdded)
        if (QObject *child = static_cast<QChildEvent *>(e)->child(); child && child->isWidgetType())
            child->installEventFilter(this);
    return QWebEngineView::event(e);
}

bool WebBrowser::eventFilter(QObject *watched, QEvent *e)
{
    // The user's own entry into the page: a click in it (also when the page
    // has the focus already), or the keyboard focus moved into it with Tab.
    // The program's own moves of the focus (setFocus) are not the user's.
    // A press at the spot of the one before, within the double-click time, comes
    // as a double click: in a tab just shown, that is the first click into its page.
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
        emit GotFocus();
    if (e->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
        // The activation of a window with nothing focused gives the focus with
        // the Tab reason too: only a Tab key actually pressed counts.
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && TabKeyWatch::tabKeyDown())
            emit GotFocus();
    }
    return QWebEngineView::eventFilter(watched, e);
}

void WebBrowser::setInView(bool inView)
{
    m_inView = inView;
    page()->setVisible(inView && isVisible());
}

void WebBrowser::dispose()
{
    // The engine (Qt WebEngine 6.4) hands each frame it has drawn to the view
    // from a thread of its own, and ends the process ("pure virtual method
    // called") when that happens while the view is being destroyed. A view still
    // shown keeps drawing, and draws once more as it is destroyed. Hidden, the
    // page draws no more frames; the delay lets one already on its way arrive
    // before the view goes.
    constexpr int lastFrameMs = 1000;
    blockSignals(true);
    stop();
    hide();
    QTimer::singleShot(lastFrameMs, this, &QObject::deleteLater);
}

void WebBrowser::showEvent(QShowEvent *e)
{
    // Showing the view tells the engine its page is visible: not while it is out of view.
    QWebEngineView::showEvent(e);
    if (!m_inView)
        page()->setVisible(false);
}
