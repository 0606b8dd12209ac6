// A private, writable copy of the built application folder, for tests that change its files.
#include "AppFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

bool AppFolder::copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QFileInfo info = it.fileInfo();
        const QString rel = QDir(from).relativeFilePath(src);
        const QString dst = to + QLatin1Char('/') + rel;
        if (info.isDir()) {
            if (!QDir().mkpath(dst))
                return false;
        } else if (info.isExecutable() && !rel.contains(QLatin1Char('/'))) {
            continue;   // the program itself stays in the build folder
        } else {
            QDir().mkpath(QFileInfo(dst).path());
            if (!QFile::copy(src, dst))
                return false;
            QFile(dst).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
    }
    return true;
}

AppFolder::AppFolder()
{
    m_valid = m_dir.isValid() && copyTree(QStringLiteral(QORV_BUILT_APP_DIR), m_dir.path());
}

bool AppFolder::writeFile(const QString &relative, const QByteArray &bytes) const
{
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray AppFolder::readFile(const QString &relative) const
{
    QFile f(path(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool AppFolder::remove(const QString &relative) const
{
    return QFile::remove(path(relative));
}
