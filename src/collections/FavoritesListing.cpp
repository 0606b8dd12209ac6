// Reads the favorites from the disk one folder at a time, in French name order, links left out.
#include "collections/FavoritesListing.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QLocale>

#include <algorithm>

namespace {

void sortFrench(QStringList &names)
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    if (names.size() < 2)
        return;
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
}

} // namespace

FavoritesListing::Folder FavoritesListing::list(const QString &folder)
{
    Folder out;
    // Hidden entries are left out by leaving QDir::Hidden out, system files
    // (devices, sockets, dangling links) by leaving QDir::System out.
    QDirIterator it(folder, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (it.fileInfo().isDir())
            out.folders << name;
        else if (name.endsWith(QLatin1String(".url"), Qt::CaseInsensitive))
            out.shortcuts << name;
    }
    sortFrench(out.folders);
    sortFrench(out.shortcuts);
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (QString &name : out.folders)
        name.prepend(base);
    return out;
}

QString FavoritesListing::shortcutText(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".url"), Qt::CaseInsensitive))
        return fileName.chopped(4);
    return fileName;
}

bool FavoritesListing::isListable(const QString &folder)
{
    const QDir dir(folder);
    return !folder.isEmpty() && dir.exists() && dir.isReadable();
}
