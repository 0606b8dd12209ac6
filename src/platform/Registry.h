#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users };

struct RegistryValue {
    enum Type { Text, Dword } type = Text;
    QString text;
    quint32 dword = 0;
};

// A read-only, emulated registry. Its store is an INI-format file with one
// section per key path and one line per value:
//     [HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\TypedURLs]
//     url1=http://www.example.org/
//     Compte=dword:0000002a
// Key paths and value names match without regard to case. A value may also be
// answered by code (a provider), which takes precedence over the store.
class Registry {
public:
    // Installs the engine version provider (see linkedEngineVersion()).
    explicit Registry(const QString &storeFile);

    // One text value, cut at its first NUL; nothing when the key or the value is
    // missing or the value is not text.
    std::optional<QString> GetRegistryString(RegistryRoot root, const QString &subKey,
                                             const QString &valueName) const;
    // The value with its type; nothing when the key or the value is missing.
    std::optional<RegistryValue> value(RegistryRoot root, const QString &subKey,
                                       const QString &valueName) const;

    using Provider = std::function<std::optional<RegistryValue>()>;
    void setProvider(RegistryRoot root, const QString &subKey, const QString &valueName, Provider provider);
    void removeProvider(RegistryRoot root, const QString &subKey, const QString &valueName);

    static QString rootName(RegistryRoot root);   // "HKEY_CURRENT_USER", ...
    // The version of the linked web engine, e.g. "108.0.5359.220". It answers
    // HKEY_LOCAL_MACHINE\Software\Microsoft\Internet Explorer, "Version".
    static QString linkedEngineVersion();

private:
    static QString providerKey(RegistryRoot root, const QString &subKey, const QString &valueName);

    QString m_storeFile;
    QHash<QString, Provider> m_providers;
};
