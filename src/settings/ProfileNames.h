#pragma once

#include <QString>

// Which profile names may become a profile folder.
class ProfileNames {
public:
    static QString templateName() { return QStringLiteral("mod\u00e8le"); }

    // "" when `name` may be used as a profile under `profilesRoot`, otherwise the
    // French message that says why not. A name must be one safe path component
    // and must not reach the profile template of `appDir`.
    static QString refusal(const QString &name, const QString &profilesRoot, const QString &appDir);
};
