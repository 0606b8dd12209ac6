// Which profile names may become a profile folder.
#include "settings/ProfileNames.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QString canonicalOrClean(const QString &programPath)
{
    const QString local = Paths::local(programPath);
    const QString canonical = QFileInfo(local).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(local) : canonical;
}

} // namespace

QString ProfileNames::refusal(const QString &name, const QString &profilesRoot, const QString &appDir)
{
    if (name.isEmpty())
        return QStringLiteral("Veuillez choisir ou saisir un nom de profil.");
    if (!Paths::isSafeComponent(name))
        return QStringLiteral("Le nom de profil \u00ab %1 \u00bb n'est pas valide : il ne doit contenir "
                              "ni \u00ab / \u00bb, ni \u00ab \\ \u00bb, ni caract\u00e8re de contr\u00f4le, "
                              "et ne peut pas \u00eatre \u00ab . \u00bb ou \u00ab .. \u00bb.").arg(name);
    const QString folder = canonicalOrClean(profilesRoot + name);
    const QString templ = canonicalOrClean(Settings::profileTemplate(appDir));
    if (name.compare(templateName(), Qt::CaseInsensitive) == 0 || folder == templ)
        return QStringLiteral("Le profil \u00ab %1 \u00bb est le mod\u00e8le des nouveaux profils : "
                              "choisissez un autre nom.").arg(name);
    return QString();
}

QString ProfileNames::addRefusal(const QString &name, const QStringList &listed, const QString &profilesRoot,
                                 const QString &appDir)
{
    if (name.isEmpty())
        return QStringLiteral("Veuillez saisir le nom du nouvel utilisateur.");
    if (const QString unsafe = refusal(name, profilesRoot, appDir); !unsafe.isEmpty())
        return unsafe;
    if (std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isSpace(); }))
        return QStringLiteral("Le nom \u00ab %1 \u00bb ne doit pas contenir d'espace.").arg(name);
    if (name != name.toLower())
        return QStringLiteral("Le nom \u00ab %1 \u00bb doit \u00eatre \u00e9crit en minuscules.").arg(name);
    if (name.size() > 10)
        return QStringLiteral("Le nom \u00ab %1 \u00bb d\u00e9passe 10 caract\u00e8res.").arg(name);
    if (name.contains(QLatin1Char(',')))
        return QStringLiteral("Le nom \u00ab %1 \u00bb ne doit pas contenir de virgule.").arg(name);
    if (!TextFile::canEncode(name))
        return QStringLiteral("Le nom \u00ab %1 \u00bb contient un caract\u00e8re que le fichier des "
                              "utilisateurs ne peut pas enregistrer.").arg(name);
    if (listed.contains(name, Qt::CaseInsensitive))
        return QStringLiteral("L'utilisateur \u00ab %1 \u00bb existe d\u00e9j\u00e0.").arg(name);
    // A profile folder already there is kept with its files; a file or a link
    // in its place is not a profile, and nothing is made through it.
    const QFileInfo place(Paths::local(profilesRoot + name));
    if (place.isSymLink() || (place.exists() && !place.isDir()))
        return QStringLiteral("Le nom \u00ab %1 \u00bb est d\u00e9j\u00e0 pris dans le dossier des profils par un "
                              "fichier ou un lien qui n'est pas un profil : choisissez un autre nom.").arg(name);
    return QString();
}
