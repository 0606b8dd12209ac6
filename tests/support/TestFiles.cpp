// Test helpers for files: snapshots of a folder and their differences, writing, reading, removing.
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QMap<QString, QByteArray> snapshot(const QString &dir)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QByteArray bytes;
        // Links are tested first because isDir() looks at the target: a link to a folder would
        // otherwise be recorded as a folder.
        if (info.isSymLink())
            bytes = "<lien> " + QFile::encodeName(info.symLinkTarget());
        else if (info.isDir())
            bytes = "<dossier>";
        else {
            // A file that cannot be opened is still listed, with empty bytes.
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                bytes = f.readAll();
        }
        out.insert(QDir(dir).relativeFilePath(path), bytes);
    }
    return out;
}

QStringList changedEntries(const QMap<QString, QByteArray> &before, const QMap<QString, QByteArray> &after)
{
    QStringList changed;
    // Gone and changed entries come first in path order, then the new ones. From {a: 1, b: 2} to
    // {b: 3, c: 4} the result names a as parti, b as changé and c as nouveau.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()))
            changed << it.key() + QStringLiteral(" (parti)");
        else if (after.value(it.key()) != it.value())
            changed << it.key() + QStringLiteral(" (chang\u00e9)");
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            changed << it.key() + QStringLiteral(" (nouveau)");
    return changed;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A short write counts as failure, not only a failed open.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool removeEntry(const QString &path)
{
    const QFileInfo info(path);
    // The link test must come before the others: a broken link does not "exist", so the line below
    // would report success and leave it in place, and a link to a folder must be removed as a
    // link.
    if (info.isSymLink() || info.isFile())
        return QFile::remove(path);
    // A path that is already absent counts as removed, so clean-up can be repeated.
    return !info.exists() || QDir(path).removeRecursively();
}
