#include "settings/Settings.h"

QString Settings::profilesRoot(const QString &appDir) const
{
    if (UsersFolder == QLatin1String("\\Profils\\"))
        return appDir + QStringLiteral("\\Profils\\");
    return UsersFolder;
}

QString Settings::usersListPath(const QString &appDir) const
{
    return profilesRoot(appDir) + UsersFile;
}

QString Settings::homePageUrl(const QString &appDir) const
{
    if (HomePageFolder == QLatin1String("\\Html\\"))
        return appDir + QStringLiteral("\\Html\\") + HomePageName;
    return HomePageFolder + HomePageName;
}

QString Settings::rubricFilePath(const QString &profileFolder) const
{
    if (RubricListFile == QLatin1String("rubriques.txt"))
        return profileFolder + QStringLiteral("\\rubriques.txt");
    return RubricListFile;
}

QString Settings::favoritesRoot(const QString &profileFolder) const
{
    if (FavoritesFolder == QLatin1String("\\Favoris\\"))
        return profileFolder + QStringLiteral("\\Favoris\\");
    return FavoritesFolder;
}

QString Settings::historyFilePath(const QString &profileFolder) const
{
    return profileFolder + QLatin1Char('\\') + HistoryFile;
}

QString Settings::templatePath(const QString &appDir, int index) const
{
    if (index < 0 || index >= int(TemplateFiles.size()))
        return QString();
    return appDir + QStringLiteral("\\html\\") + TemplateFiles[index];
}

QString Settings::profileTemplate(const QString &appDir)
{
    return appDir + QStringLiteral("\\Profils\\mod\u00e8le\\");
}
