// The page cache of the profile: the cache folder, its file names and the downloads into it.
#include "browser/PageCache.h"

#include "platform/ConfinedWriter.h"
#include "platform/Download.h"
#include "platform/Paths.h"

#include <QUrl>

PageCache::PageCache(std::function<QString()> profileFolder, QObject *parent)
    : QObject(parent), m_profileFolder(std::move(profileFolder))
{
}

void PageCache::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    emit enabledChanged(on);
}

QString PageCache::folder() const
{
    return m_profileFolder() + QStringLiteral("\\Cache\\");
}

bool PageCache::isCacheFileName(const QString &name)
{
    if (!Paths::isSafeComponent(name))
        return false;
    for (const QChar c : name)
        if (QStringLiteral(":*?<>|\"").contains(c))
            return false;
    return true;
}

bool PageCache::DownloadFile(const QString &sourceUrl, const QString &localFile)
{
    const QString cache = folder();
    const QString name = localFile.mid(cache.size());
    if (!localFile.startsWith(cache) || !isCacheFileName(name))
        return false;
    // A link in place of the file or of the folder: the write is refused, as a failed one.
    if (!ConfinedWriter::allows(cache, name)) {
        emit written(Paths::local(localFile), false);
        return false;
    }
    if (!m_download) {
        m_download = new Download(this);
        connect(m_download, &Download::finished, this, &PageCache::written);
    }
    return m_download->start(QUrl(sourceUrl), cache, name);
}

void PageCache::stopDownloads()
{
    if (m_download)
        m_download->cancelAll();
}
