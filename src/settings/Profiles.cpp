// Profile folders on disk: made from the profile template and deleted, always under the root.
#include "settings/Profiles.h"

#include "platform/Paths.h"
#include "settings/ProfileNames.h"
#include "settings/Settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

bool makeFolder(const QString &path)
{
    return QFileInfo(path).isDir() || QDir().mkdir(path);
}

// Copies one file unless the target exists already.
bool copyFile(const QString &from, const QString &to)
{
    return QFileInfo::exists(to) || QFile::copy(from, to);
}

// The contents of `from` into the existing folder `to`, subfolders included.
bool copyContents(const QString &from, const QString &to)
{
    if (!QFileInfo(from).isDir())
        return true;
    bool ok = true;
    const QDir source(from);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + QLatin1Char('/') + source.relativeFilePath(src);
        // A file may come before its folder's own entry: make the folder as needed.
        const QString folder = it.fileInfo().isDir() ? dst : QFileInfo(dst).path();
        ok = QDir().mkpath(folder) && (it.fileInfo().isDir() || copyFile(src, dst)) && ok;
    }
    return ok;
}

bool acceptable(const QString &profilesRoot, const QString &name, const QString &appDir)
{
    return ProfileNames::refusal(name, profilesRoot, appDir).isEmpty()
        && Paths::isDirectChildOf(profilesRoot + name, profilesRoot);
}

} // namespace

bool Profiles::create(const QString &profilesRoot, const QString &name, const QString &appDir)
{
    if (!acceptable(profilesRoot, name, appDir))
        return false;
    const QString folder = Paths::local(profilesRoot + name);
    if (QFileInfo(folder).isSymLink())
        return false;
    if (!makeFolder(folder))
        return false;
    bool ok = makeFolder(folder + QStringLiteral("/Cache"));
    ok = makeFolder(folder + QStringLiteral("/Favoris")) && ok;

    const QString templ = Paths::local(Settings::profileTemplate(appDir));
    const QDir templateDir(templ);
    const QStringList files = templateDir.entryList({QStringLiteral("*.mdb"), QStringLiteral("*.txt")},
                                                    QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QString &file : files)
        ok = copyFile(templateDir.filePath(file), folder + QLatin1Char('/') + file) && ok;
    ok = copyContents(templateDir.filePath(QStringLiteral("Cache")), folder + QStringLiteral("/Cache")) && ok;
    ok = copyContents(templateDir.filePath(QStringLiteral("Favoris")), folder + QStringLiteral("/Favoris")) && ok;
    return ok;
}

bool Profiles::remove(const QString &profilesRoot, const QString &name, const QString &appDir)
{
    if (!acceptable(profilesRoot, name, appDir))
        return false;
    const QString folder = Paths::local(profilesRoot + name);
    const QFileInfo info(folder);
    if (info.isSymLink())
        return false;
    if (!info.exists())
        return true;
    if (!info.isDir())
        return false;
    const QString canonical = info.canonicalFilePath();
    const QString root = QFileInfo(Paths::local(profilesRoot)).canonicalFilePath();
    if (canonical.isEmpty() || root.isEmpty() || canonical == root)
        return false;
    return QDir(canonical).removeRecursively();
}
