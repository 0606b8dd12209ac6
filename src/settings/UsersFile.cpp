// The users file: one user name per line, read item by item.
#include "settings/UsersFile.h"

#include "platform/TextFile.h"

QStringList UsersFile::read(const QString &path)
{
    return TextFile::readItems(path);
}

bool UsersFile::write(const QString &path, const QStringList &names)
{
    return TextFile::writeLines(path, names);
}
