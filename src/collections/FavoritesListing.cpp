#include "collections/FavoritesListing.h"

#include <QCollator>
#include <QDir>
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

QStringList entries(const QString &folder, QDir::Filters filters, const QStringList &patterns = {})
{
    QDir dir(folder);
    if (!patterns.isEmpty())
        dir.setNameFilters(patterns);
    QStringList names = dir.entryList(filters | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Unsorted);
    sortFrench(names);
    return names;
}

} // namespace

QStringList FavoritesListing::subFolders(const QString &folder)
{
    QStringList names = entries(folder, QDir::Dirs);
    QString base = folder;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    for (QString &name : names)
        name.prepend(base);
    return names;
}

QStringList FavoritesListing::shortcutFiles(const QString &folder)
{
    return entries(folder, QDir::Files, {QStringLiteral("*.url")});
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
