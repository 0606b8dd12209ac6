// The read-only emulated registry: an INI-format store, and values answered by code.
#include "platform/Registry.h"

#include "platform/IniFile.h"

#include <QtWebEngineCore/qtwebenginecoreglobal.h>

Registry::Registry(const QString &storeFile)
    : m_storeFile(storeFile)
{
    setProvider(RegistryRoot::LocalMachine, QStringLiteral("Software\\Microsoft\\Internet Explorer"),
                QStringLiteral("Version"), [] {
                    return std::optional<RegistryValue>(RegistryValue{RegistryValue::Text, linkedEngineVersion(), 0});
                });
}

std::optional<QString> Registry::GetRegistryString(RegistryRoot root, const QString &subKey,
                                                   const QString &valueName) const
{
    const auto v = value(root, subKey, valueName);
    if (!v || v->type != RegistryValue::Text)
        return std::nullopt;
    return v->text.section(QChar(QChar::Null), 0, 0);
}

std::optional<RegistryValue> Registry::value(RegistryRoot root, const QString &subKey,
                                             const QString &valueName) const
{
    const auto provider = m_providers.constFind(providerKey(root, subKey, valueName));
    if (provider != m_providers.cend())
        return (*provider)();

    const auto stored = IniFile(m_storeFile).value(rootName(root) + QLatin1Char('\\') + subKey, valueName);
    if (!stored)
        return std::nullopt;
    static const QString dwordPrefix = QStringLiteral("dword:");
    if (stored->startsWith(dwordPrefix, Qt::CaseInsensitive)) {
        RegistryValue v;
        v.type = RegistryValue::Dword;
        v.dword = stored->mid(dwordPrefix.size()).toUInt(nullptr, 16);
        return v;
    }
    return RegistryValue{RegistryValue::Text, *stored, 0};
}

void Registry::setProvider(RegistryRoot root, const QString &subKey, const QString &valueName, Provider provider)
{
    m_providers.insert(providerKey(root, subKey, valueName), std::move(provider));
}

void Registry::removeProvider(RegistryRoot root, const QString &subKey, const QString &valueName)
{
    m_providers.remove(providerKey(root, subKey, valueName));
}

QString Registry::rootName(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case RegistryRoot::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case RegistryRoot::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case RegistryRoot::Users:
        return QStringLiteral("HKEY_USERS");
    }
    return QString();
}

QString Registry::linkedEngineVersion()
{
    return QString::fromLatin1(qWebEngineChromiumVersion());
}

QString Registry::providerKey(RegistryRoot root, const QString &subKey, const QString &valueName)
{
    return rootName(root) + QLatin1Char('\\') + subKey.toCaseFolded() + QChar(QChar::Null)
        + valueName.toCaseFolded();
}
