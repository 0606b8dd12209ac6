// Reads the settings file into the settings values; shows the connection state and the pop-up rule.
#include "settings/SettingsLoader.h"

#include "platform/Connection.h"
#include "platform/IniFile.h"
#include "platform/ProfileStrings.h"
#include "platform/VbMath.h"
#include "settings/SettingsView.h"

namespace {

const QString kProfils = QStringLiteral("Profils");
const QString kNavigation = QStringLiteral("Navigation");
const QString kPreferences = QStringLiteral("Pr\u00e9f\u00e9rences");
const QString kMoteurs = QStringLiteral("Moteurs");
const QString kModeles = QStringLiteral("Mod\u00e8les");

// The keys of section "Modèles", in reading order: TemplateFiles(0..18).
const char *const kTemplateKeys[19] = {
    "Fiche vierge", "Fiche documentaire", "Fiche analyse de sites", "Fiche bibliographie",
    "Grille d'\u00e9valuation d\u00e9taill\u00e9e", "Grille d'\u00e9valuation simplifi\u00e9e",
    "Grille d\u00e9coder un site", "Page web type Qorv", "Page web type rubriques",
    "Page web type tableau", "Fiche personnalis\u00e9e 1", "Fiche personnalis\u00e9e 2",
    "Fiche personnalis\u00e9e 3", "Grille personnalis\u00e9e 1", "Grille personnalis\u00e9e 2",
    "Grille personnalis\u00e9e 3", "Page personnalis\u00e9e 1", "Page personnalis\u00e9e 2",
    "Page personnalis\u00e9e 3",
};

// An integer value keeps what it held when its text does not convert.
void readInteger(qint16 &target, const QString &section, const QString &key, const IniFile &path)
{
    if (const auto v = VbMath::parseInt16(ReadIniKey(section, key, path)))
        target = *v;
}

} // namespace

SettingsLoader::SettingsLoader(Settings &settings, Connection &connection, const QString &appDir)
    : m_settings(settings), m_connection(connection), m_appDir(appDir)
{
}

void SettingsLoader::status(const QString &text)
{
    if (m_view)
        m_view->setStatusPanel2(text);
}

void SettingsLoader::InitVariables()
{
    status(QStringLiteral("Initialisation des variables"));
    m_settings.SettingsPath = m_appDir + QStringLiteral("/QORV.ini");
    m_settings.OfflineSetting = 0;
    m_settings.PopUpsAllowed = 1;
}

void SettingsLoader::LoadSettings(const QString &path)
{
    Settings &s = m_settings;
    status(QStringLiteral("Veuillez patienter pendant la r\u00e9-initialisation du fichier ini.."));
    // Every key is read from one reading of the file.
    const IniFile file = IniFile::snapshot(path);

    s.AdminPassword = ReadIniKey(kProfils, QStringLiteral("Mot de passe"), file);
    s.UsersFolder = ReadIniKey(kProfils, QStringLiteral("Dossier utilisateurs"), file);
    s.UsersFile = ReadIniKey(kProfils, QStringLiteral("Fichier utilisateurs"), file);
    s.HistoryFile = ReadIniKey(kProfils, QStringLiteral("historique"), file);
    s.RubricListFile = ReadIniKey(kProfils, QStringLiteral("liste de rubriques"), file);
    s.FavoritesFolder = ReadIniKey(kProfils, QStringLiteral("favoris"), file);
    s.OpenHomePage = ReadIniKey(kNavigation, QStringLiteral("page d'accueil"), file);
    s.HomePageFolder = ReadIniKey(kNavigation, QStringLiteral("chemin de la page d'accueil"), file);
    s.HomePageName = ReadIniKey(kNavigation, QStringLiteral("nom de la page d'accueil"), file);
    s.MultiTabNavigation = ReadIniKey(kNavigation, QStringLiteral("navigation multi-onglets"), file);
    readInteger(s.TabCaptionSetting, kNavigation, QStringLiteral("titre ou url de la page"), file);
    readInteger(s.OfflineSetting, kNavigation, QStringLiteral("hors ligne"), file);
    readInteger(s.CaptionedToolbar, kPreferences, QStringLiteral("Barre de navigation l\u00e9gend\u00e9e"), file);
    readInteger(s.PopUpsAllowed, kPreferences, QStringLiteral("banni\u00e8res (pop-ups)"), file);
    for (int k = 1; k <= 36; ++k)
        s.EngineCaptions[k] = ReadIniKey(kMoteurs, QStringLiteral("Menu%1").arg(k), file);
    for (int k = 1; k <= 36; ++k)
        s.EngineUrls[k] = ReadIniKey(kMoteurs, QStringLiteral("Url%1").arg(k), file);
    for (int i = 0; i < 19; ++i)
        s.TemplateFiles[i] = ReadIniKey(kModeles, QString::fromUtf8(kTemplateKeys[i]), file);

    m_connection.GetConnectionState();
    const bool online = m_connection.ConnectionState.compare(QLatin1String("Offline"), Qt::CaseInsensitive) != 0;
    if (m_view)
        m_view->setConnectionChecks(online);
    status(online ? QStringLiteral("En ligne") : QStringLiteral("Hors ligne"));

    if (s.PopUpsAllowed == 1) {
        if (m_view)
            m_view->setPopUpCheck(true);
        status(QStringLiteral("Banni\u00e8res (pop-up) autoris\u00e9es"));
    } else {
        s.PopUpsAllowed = 0;
        if (m_view)
            m_view->setPopUpCheck(false);
        status(QStringLiteral("Banni\u00e8res (pop-up) bloqu\u00e9es"));
    }
}
