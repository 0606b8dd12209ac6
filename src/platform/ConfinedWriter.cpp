// Writes files named from outside text so that each write stays inside the folder it belongs in.
#include "platform/ConfinedWriter.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString folderPath(const QString &folder)
{
    QString path = Paths::local(folder);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Six letters or digits, as QSaveFile puts after the name of its temporary file.
QString randomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString out;
    for (int i = 0; i < 6; ++i)
        out += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return out;
}

// Gives the file `from` the name `to` in one step, never replacing an entry
// of that name (a file, a folder, a symbolic link, even a dangling one).
bool nameWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;   // the name taken included
    // A file system without that rename (some network shares): a second name
    // for the file, which never replaces either, then the temporary one removed.
    if (::link(source.constData(), target.constData()) != 0)
        return false;
    ::unlink(source.constData());
    return true;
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
    const QString path = QDir(folderPath(folder)).filePath(name);
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
        return false;
    // Written whole under a temporary name beside it, then given its name in
    // one step: a write cut short (a full disk, the program killed) never
    // leaves a short or empty file under the name.
    QFile file;
    QString temporary;
    for (int attempt = 0; attempt < 16 && !file.isOpen(); ++attempt) {
        temporary = path + QLatin1Char('.') + randomSuffix();
        file.setFileName(temporary);
        // NewOnly opens with O_CREAT | O_EXCL: nothing there is followed or replaced.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !QFileInfo(temporary).exists()
            && !QFileInfo(temporary).isSymLink())
            return false;
    }
    if (!file.isOpen())
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    // The folder or the name may have been taken while the file was written.
    if (written && file.error() == QFileDevice::NoError && allows(folder, name) && nameWithoutReplacing(temporary, path))
        return true;
    QFile::remove(temporary);
    return false;
}
