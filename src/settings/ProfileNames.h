#pragma once

#include <QString>
#include <QStringList>

// Which profile names may become a profile folder.
class ProfileNames {
public:
    static QString templateName() { return QStringLiteral("mod\u00e8le"); }

    // "" when `name` may be used as a profile under `profilesRoot`, otherwise the
    // French message that says why not. A name must be one safe path component
    // and must not reach the profile template of `appDir`.
    static QString refusal(const QString &name, const QString &profilesRoot, const QString &appDir);

    // The rule of the add-user dialog: what refusal() asks, and also lower case,
    // no blank, at most 10 characters, no comma (the users file would read two
    // names), not already in `listed` (letter case aside), only characters
    // that the Windows-1252 users file can hold, and no file or symbolic link
    // in the place of its folder under `profilesRoot`.
    static QString addRefusal(const QString &name, const QStringList &listed, const QString &profilesRoot,
                              const QString &appDir);
};
