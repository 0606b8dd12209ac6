// The settings values, one per key of the settings file.
#include "settings/Settings.h"

#include "platform/Paths.h"

#include <QFileInfo>

namespace {

// A value written relative to nothing ("Eleves\", "Favoris\") names a place in
// the application folder, whatever folder the program was started from.
QString inApplicationFolder(const QString &value, const QString &appDir)
{
    if (value.isEmpty() || value.startsWith(QLatin1Char('\\')) || value.startsWith(QLatin1Char('/')))
        return value;
    // A drive ("D:\Eleves\") is kept as written.
    if (value.size() >= 3 && value.at(0).isLetter() && value.at(1) == QLatin1Char(':')
        && (value.at(2) == QLatin1Char('\\') || value.at(2) == QLatin1Char('/')))
        return value;
    return appDir + QLatin1Char('\\') + value;
}

// A home page may also be a web address written without its scheme: a relative
// value is taken in the application folder only when the page is there.
bool hasScheme(const QString &value)
{
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    if (colon < 1)
        return false;
    for (qsizetype i = 0; i < colon; ++i)
        if (!value.at(i).isLetterOrNumber() && value.at(i) != QLatin1Char('+') && value.at(i) != QLatin1Char('-')
            && value.at(i) != QLatin1Char('.'))
            return false;
    return true;
}

} // namespace

QString Settings::profilesRoot(const QString &appDir) const
{
    if (UsersFolder == QLatin1String("\\Profils\\"))
        return appDir + QStringLiteral("\\Profils\\");
    return inApplicationFolder(UsersFolder, appDir);
}

QString Settings::usersListPath(const QString &appDir) const
{
    return profilesRoot(appDir) + UsersFile;
}

QString Settings::homePageUrl(const QString &appDir) const
{
    if (HomePageFolder == QLatin1String("\\Html\\"))
        return appDir + QStringLiteral("\\Html\\") + HomePageName;
    const QString page = HomePageFolder + HomePageName;
    if (!hasScheme(page)) {
        const QString local = inApplicationFolder(page, appDir);
        if (local != page && QFileInfo::exists(Paths::local(local)))
            return local;
    }
    return page;
}

QString Settings::rubricFilePath(const QString &appDir, const QString &profileFolder) const
{
    if (RubricListFile == QLatin1String("rubriques.txt"))
        return profileFolder + QStringLiteral("\\rubriques.txt");
    return inApplicationFolder(RubricListFile, appDir);
}

QString Settings::favoritesRoot(const QString &appDir, const QString &profileFolder) const
{
    if (FavoritesFolder == QLatin1String("\\Favoris\\"))
        return profileFolder + QStringLiteral("\\Favoris\\");
    return inApplicationFolder(FavoritesFolder, appDir);
}

QString Settings::historyFilePath(const QString &profileFolder) const
{
    return profileFolder + QLatin1Char('\\') + HistoryFile;
}

QString Settings::templatePath(const QString &appDir, int index) const
{
    if (index < 0 || index >= int(TemplateFiles.size()))
        return QString();
    // A template is one file directly in the html folder; a value that is not
    // one plain file name ("..", "a\\b", a control character) names the folder
    // itself, as an empty value does, and so loads nothing.
    const QString &value = TemplateFiles[size_t(index)];
    return appDir + QStringLiteral("\\html\\") + (Paths::isSafeComponent(value) ? value : QString());
}

QString Settings::profileTemplate(const QString &appDir)
{
    return appDir + QStringLiteral("\\Profils\\mod\u00e8le\\");
}
