#include "platform/WebBrowser.h"

#include "platform/Paths.h"

#include <QDir>
#include <QRegularExpression>
#include <QWebEngineLoadingInfo>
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
    settings()->setDefaultTextEncoding(QStringLiteral("windows-1252"));
    connect(page(), &QWebEnginePage::loadingChanged, this, &WebBrowser::onLoadingChanged);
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
    // The engine falls back to the address for a page without a title.
    if (t == url().toString() || t == url().toDisplayString() || t == url().toString(QUrl::FullyEncoded))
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
    case QWebEngineLoadingInfo::LoadFailedStatus:
        m_busy = false;
        m_loadedOnce = true;
        emit DocumentComplete(LocationURL());
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        m_busy = false;
        break;
    }
}
