#include "settings/ProfileNames.h"

#include "platform/Paths.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>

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
