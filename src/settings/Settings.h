#pragma once

#include <QString>
#include <array>

// The values of the settings file, one per key, named after their keys.
// Written only by SettingsLoader; everyone else reads them.
struct Settings {
    // [Profils]
    QString AdminPassword;
    QString UsersFolder;
    QString UsersFile;
    QString HistoryFile;
    QString RubricListFile;
    QString FavoritesFolder;
    // [Navigation]
    QString OpenHomePage;
    QString HomePageFolder;
    QString HomePageName;
    QString MultiTabNavigation;
    qint16 TabCaptionSetting = 0;
    qint16 OfflineSetting = 0;
    // [Préférences]
    qint16 CaptionedToolbar = 0;
    qint16 PopUpsAllowed = 0;
    // [Moteurs], indexed 1 to 36 (element 0 unused)
    std::array<QString, 37> EngineCaptions;
    std::array<QString, 37> EngineUrls;
    // [Modèles], indexed 0 to 18
    std::array<QString, 19> TemplateFiles;

    QString SettingsPath;   // the application folder followed by "/QORV.ini"

    // The literals below are compared exactly, case included; any other value is
    // used unchanged, except that a relative folder or file is taken in the
    // application folder (never the working folder). The texts keep the
    // settings' backslashes: they are turned into file-system paths only where
    // they reach the disk.
    QString profilesRoot(const QString &appDir) const;              // ProfilesRoot
    QString usersListPath(const QString &appDir) const;             // ProfilesRoot + UsersFile
    QString homePageUrl(const QString &appDir) const;               // HomePageUrl
    QString rubricFilePath(const QString &appDir, const QString &profileFolder) const;   // RubricFilePath
    QString favoritesRoot(const QString &appDir, const QString &profileFolder) const;    // FavoritesRoot
    QString historyFilePath(const QString &profileFolder) const;    // HistoryFilePath
    QString templatePath(const QString &appDir, int index) const;   // TemplatePath; the html folder for an unsafe name
    bool opensHomePage() const { return OpenHomePage == QLatin1String("oui"); }
    bool multiTab() const { return MultiTabNavigation == QLatin1String("oui"); }

    static QString profileTemplate(const QString &appDir);          // "\Profils\modèle\" under the application folder
};
