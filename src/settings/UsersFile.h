#pragma once

#include <QStringList>

// The users file: one user name per line; read item by item (commas and line
// ends separate names, blanks before a name dropped, empty items skipped).
class UsersFile {
public:
    static QStringList read(const QString &path);                        // missing file -> empty list
    static bool write(const QString &path, const QStringList &names);    // whole, CR LF, cp1252
};
