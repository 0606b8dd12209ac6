// The check that the browser engine's major version is recent enough.
#include "settings/VersionGate.h"

#include "platform/Registry.h"

QString VersionGate::message()
{
    return QStringLiteral("Le navigateur QORV n\u00e9cessite l'installation de Microsoft Internet Explorer, "
                          "version 5 ou sup\u00e9rieure.");
}

bool VersionGate::passes(const std::optional<QString> &version)
{
    if (!version || version->isEmpty())
        return false;
    const QString major = version->section(QLatin1Char('.'), 0, 0);
    bool ok = false;
    const int value = major.toInt(&ok);
    return ok && value >= 5;
}

std::optional<QString> VersionGate::engineVersion(const Registry &registry)
{
    return registry.GetRegistryString(RegistryRoot::LocalMachine,
                                      QStringLiteral("Software\\Microsoft\\Internet Explorer"),
                                      QStringLiteral("Version"));
}
