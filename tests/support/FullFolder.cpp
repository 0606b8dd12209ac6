// A folder put on a small tmpfs for its lifetime, so that a test can fill the disk under the program.
#include "FullFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Copies what `from` holds into `to`, links, modes and times kept.
bool copyContents(const QString &from, const QString &to)
{
    return QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), from + QStringLiteral("/."), to}) == 0;
}

qint64 kilobytesUnder(const QString &folder)
{
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += (it.fileInfo().size() + 4095) / 4096 * 4096;
    }
    return bytes / 1024;
}

} // namespace

FullFolder::FullFolder(const QString &folder, int spareKilobytes) : m_folder(folder)
{
    QTemporaryDir saved;
    if (!saved.isValid() || !copyContents(folder, saved.path()))
        return;
    m_disk = std::make_unique<FullDisk>(folder, int(kilobytesUnder(saved.path())) + spareKilobytes);
    if (m_disk->active() && !copyContents(saved.path(), folder))
        m_disk.reset();
}

bool FullFolder::empty() const
{
    const QString filler = QDir(m_folder).filePath(QStringLiteral("remplissage"));
    return !QFile::exists(filler) || QFile::remove(filler);
}
