// Test helpers that make files refuse writes and folders run out of room, under root too.
#include "Faults.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

Unwritable::Unwritable(const QString &path) : m_path(path), m_permissions(QFile::permissions(path))
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther
                                    | (QFileInfo(path).isDir() ? QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther
                                                               : QFile::Permissions()));
    if (writable())
        m_immutable = setImmutable(true);
}

Unwritable::~Unwritable()
{
    if (m_immutable)
        setImmutable(false);
    QFile::setPermissions(m_path, m_permissions);
}

bool Unwritable::writable() const
{
    if (QFileInfo(m_path).isDir()) {
        const QString probe = QDir(m_path).filePath(QStringLiteral(".probe-write"));
        QFile f(probe);
        const bool ok = f.open(QIODevice::WriteOnly);
        if (ok)
            f.remove();
        return ok;
    }
    QFile f(m_path);
    return f.open(QIODevice::ReadWrite);
}

bool Unwritable::setImmutable(bool on) const
{
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

FullDisk::FullDisk(const QString &folder, int kilobytes) : m_folder(folder)
{
    QDir().mkpath(folder);
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        options.constData())
                == 0;
}

FullDisk::~FullDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

bool FullDisk::fill(qint64 leftBytes) const
{
    QFile filler(QDir(m_folder).filePath(QStringLiteral("remplissage")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray block(1024, ' ');
    QStorageInfo info(m_folder);
    while (true) {
        info.refresh();
        if (info.bytesAvailable() <= leftBytes)
            return true;
        if (filler.write(block.left(int(qMin<qint64>(1024, info.bytesAvailable() - leftBytes)))) <= 0 || !filler.flush())
            return info.bytesAvailable() <= leftBytes + 4096;
    }
}
