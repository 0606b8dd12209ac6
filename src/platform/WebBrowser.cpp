#include "platform/WebBrowser.h"

#include "platform/FrameBridge.h"
#include "platform/Paths.h"
#include "platform/TabKeyWatch.h"

#include <QChildEvent>
#include <QDir>
#include <QFocusEvent>
#include <QRegularExpression>
#include <QWebChannel>
#include <QWebEngineLoadingInfo>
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

} // namespace

WebBrowser::WebBrowser(int index, QWidget *parent)
    : QWebEngineView(parent), m_index(index)
{
    setObjectName(QStringLiteral("brwWebBrowser_%1").arg(index));
    TabKeyWatch::ensureInstalled();
    settings()->setDefaultTextEncoding(QStringLiteral("windows-1252"));
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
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

    // Runs in the top document only, in the program's own world. Frame and
    // iframe elements raise "load" when their document has loaded; the capturing
    // listener sees them for the whole document. Frames nested in a frame of the
    // same origin are reported before it; those of another origin cannot be seen.
    static const char *source = R"JS(
(function () {
  if (window.top !== window || typeof qt === 'undefined' || !qt.webChannelTransport) return;
  var transport = qt.webChannelTransport, id = 0;
  function send(message) { message.id = ++id; transport.send(JSON.stringify(message)); }
  transport.onmessage = function () {};
  send({ type: 3 });
  function isFrame(el) { return el && (el.tagName === 'IFRAME' || el.tagName === 'FRAME'); }
  function report(el) {
    var url = el.src, doc = null;
    try { url = el.contentWindow.location.href; doc = el.contentDocument; } catch (e) {}
    if (doc) {
      var inner = doc.querySelectorAll('iframe, frame');
      for (var i = 0; i < inner.length; ++i) report(inner[i]);
    }
    send({ type: 6, object: 'frames', method: 'frameLoaded', args: [String(url)] });
  }
  document.addEventListener('load', function (event) {
    if (isFrame(event.target)) report(event.target);
  }, true);
})();
)JS";
    QWebEngineScript script;
    script.setName(QStringLiteral("qorv-frames"));
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(QString::fromLatin1(source));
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
    load(url);
}

void WebBrowser::applyFileAccess(const QUrl &url)
{
    // A local page the program did not ship (a cached page, a document the user
    // opens) must not read other local files nor send them anywhere.
    bool shipped = false;
    if (url.isLocalFile()) {
        const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
        for (const QString &folder : std::as_const(m_shippedFolders))
            if (!file.isEmpty() && file.startsWith(folder))
                shipped = true;
    }
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, shipped);
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
}

QString WebBrowser::LocationURL() const
{
    if (!m_loadedOnce && url().isEmpty())
        return QString();
    return url().toString(QUrl::FullyEncoded);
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

void WebBrowser::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_busy = true;
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        m_loadedOnce = true;
        const QString url = LocationURL();
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            emit NavigateError(url, info.errorCode());
        emit NavigateComplete2(url);
        emit DocumentComplete(url);
        emit ProgressChange(-1, 100);
        m_busy = false;
        break;
    }
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        m_busy = false;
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
    if (e->type() == QEvent::MouseButtonPress)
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

void WebBrowser::showEvent(QShowEvent *e)
{
    // Showing the view tells the engine its page is visible: not while it is out of view.
    QWebEngineView::showEvent(e);
    if (!m_inView)
        page()->setVisible(false);
}
