#include "platform/ConfinedWriter.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString folderPath(const QString &folder)
{
    QString path = Paths::local(folder);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

bool ConfinedWriter::allows(const QString &folder, const QString &name)
{
    if (!Paths::isSafeComponent(name))
        return false;
    const QString dir = folderPath(folder);
    if (dir.isEmpty())
        return false;
    const QFileInfo folderInfo(dir);
    if (folderInfo.isSymLink() || !folderInfo.isDir())
        return false;
    const QString canonicalFolder = folderInfo.canonicalFilePath();
    if (canonicalFolder.isEmpty())
        return false;
    const QFileInfo target(QDir(dir).filePath(name));
    if (target.isSymLink() || (target.exists() && !target.isFile()))
        return false;
    // Judged through the folder as it stands now: the target's own parent, made canonical.
    const QString parent = QFileInfo(QFileInfo(target.absoluteFilePath()).absolutePath()).canonicalFilePath();
    return parent == canonicalFolder && target.fileName() == name;
}

bool ConfinedWriter::write(const QString &folder, const QString &name, const QByteArray &bytes)
{
    return write(folder, name, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); });
}

bool ConfinedWriter::write(const QString &folder, const QString &name, const std::function<bool(QIODevice &)> &produce)
{
    if (!allows(folder, name))
        return false;
    QSaveFile file(QDir(folderPath(folder)).filePath(name));
    // Flushed before the commit, which does not see a failure of the last buffered write.
    if (!file.open(QIODevice::WriteOnly) || !produce(file) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    // The folder or the target may have been replaced while the file was written.
    if (!allows(folder, name)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool ConfinedWriter::create(const QString &folder, const QString &name, const QByteArray &bytes)
{
    if (!allows(folder, name))
        return false;
    // NewOnly opens with O_CREAT | O_EXCL: an entry already there, a symbolic
    // link included, makes the open fail instead of being followed or replaced.
    const QString path = QDir(folderPath(folder)).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        // The file this call created, never an older one. (QFile::remove on the
        // open file would give up when closing it fails again.)
        QFile::remove(path);
        return false;
    }
    return true;
}
