// The profile-string reads and writes the program calls, with their fixed buffer lengths.
#include "platform/ProfileStrings.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QFileInfo>

namespace {

QString readKey(const IniFile &file, const QString &section, const QString &key,
                const QString &defaultValue, qsizetype bufferSize)
{
    return file.value(section, key).value_or(defaultValue).left(bufferSize - 1);
}

QString readKey(const QString &file, const QString &section, const QString &key,
                const QString &defaultValue, qsizetype bufferSize)
{
    return readKey(IniFile(file), section, key, defaultValue, bufferSize);
}

QString nullSeparated(const QStringList &names)
{
    QString list;
    for (const QString &name : names)
        list += name + QChar(QChar::Null);
    return list;
}

} // namespace

QString ReadIniKey(const QString &section, const QString &key, const QString &file)
{
    return readKey(file, section, key, QString(), 512);
}

QString ReadIniKey(const QString &section, const QString &key, const IniFile &file)
{
    return readKey(file, section, key, QString(), 512);
}

QString ReadIniKeyWithDefault(const QString &section, const QString &key, const QString &defaultValue,
                              const QString &file)
{
    return readKey(file, section, key, defaultValue, 2048);
}

QString ReadProfileString(const QString &file, const QString &section, const QString &key,
                          const QString &defaultValue)
{
    return readKey(file, section, key, defaultValue, 4096);
}

bool WriteIniKey(const QString &section, const QString &key, const QString &value, const QString &file)
{
    return IniFile(file).writeValue(section, key, value);
}

bool DeleteIniKey(const QString &section, const QString &key, const QString &file)
{
    return IniFile(file).removeKey(section, key);
}

bool DeleteIniSection(const QString &section, const QString &file)
{
    return IniFile(file).removeSection(section);
}

QString PopNullSeparatedItem(QString &list)
{
    const qsizetype nul = list.indexOf(QChar(QChar::Null));
    if (nul < 0)
        return QString();
    const QString item = list.left(nul);
    list.remove(0, nul + 1);
    return item;
}

bool PathExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(Paths::local(path));
    return info.isFile() && !info.isHidden();
}

QString GetSectionNames(const QString &file)
{
    return nullSeparated(IniFile(file).sectionNames());
}

QString GetKeyNames(const QString &section, const QString &file)
{
    return nullSeparated(IniFile(file).keyNames(section));
}

void HandleError(const QString &procedureName)
{
    Q_UNUSED(procedureName);
}
