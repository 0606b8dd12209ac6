#include "FullDiskInPlace.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// Copies every entry of `from` into `to`, a symbolic link as a link; the sum of
// the files' sizes in `bytes`.
bool copyContents(const QString &from, const QString &to, qint64 *bytes = nullptr)
{
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QFileInfo info = it.fileInfo();
        const QString dst = to + QLatin1Char('/') + QDir(from).relativeFilePath(src);
        if (!QDir().mkpath(QFileInfo(dst).path()))
            return false;
        if (info.isSymLink()) {
            if (!QFile::link(info.symLinkTarget(), dst))
                return false;
        } else if (info.isDir()) {
            if (!QDir().mkpath(dst))
                return false;
        } else {
            if (!QFile::copy(src, dst))
                return false;
            if (bytes)
                *bytes += info.size();
        }
    }
    return true;
}

} // namespace

FullDiskInPlace::FullDiskInPlace(const QString &folder, int spareKilobytes) : m_folder(folder)
{
    qint64 bytes = 0;
    if (!m_aside.isValid() || !copyContents(folder, m_aside.path(), &bytes))
        return;
    // Each file takes whole pages: a page per entry on top of the bytes.
    QDirIterator it(m_aside.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    qint64 all = 0;
    while (it.hasNext()) {
        it.next();
        ++all;
    }
    const int kilobytes = int(bytes / 1024 + all * 4) + spareKilobytes;
    m_disk = std::make_unique<FullDisk>(folder, kilobytes);
    m_ready = m_disk->active() && copyContents(m_aside.path(), folder);
}

bool FullDiskInPlace::fill(qint64 leftBytes) const
{
    return m_ready && m_disk->fill(leftBytes);
}

bool FullDiskInPlace::unfill() const
{
    const QString filler = QDir(m_folder).filePath(fillerName());
    return !QFileInfo::exists(filler) || QFile::remove(filler);
}
