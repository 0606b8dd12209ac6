#pragma once

#include <QString>

class IniFile;

// The profile-string primitives the rest of the program calls. Each read has a
// fixed buffer: a longer value is cut to the buffer's length minus one.
// Nothing here shows a message; a failure gives "" (or the default) or false.

// One key of the file, at most 511 characters; "" when anything is missing.
QString ReadIniKey(const QString &section, const QString &key, const QString &file);
// The same read on a file already read once (IniFile::snapshot).
QString ReadIniKey(const QString &section, const QString &key, const IniFile &file);
// The same with a default, at most 2,047 characters.
QString ReadIniKeyWithDefault(const QString &section, const QString &key, const QString &defaultValue,
                              const QString &file);
// One key of any INI-format file, at most 4,095 characters. The file comes first.
QString ReadProfileString(const QString &file, const QString &section, const QString &key,
                          const QString &defaultValue = QString());

bool WriteIniKey(const QString &section, const QString &key, const QString &value, const QString &file);
bool DeleteIniKey(const QString &section, const QString &key, const QString &file);
bool DeleteIniSection(const QString &section, const QString &file);

// Takes the text before the first NUL off the list and returns it. Without a
// NUL it returns "" and leaves the list as it was.
QString PopNullSeparatedItem(QString &list);

// True for an existing ordinary file that is not hidden; false for "" and for a folder.
bool PathExists(const QString &path);

// The section names (or the key names of one section) in file order, each
// followed by a NUL, ready for PopNullSeparatedItem.
QString GetSectionNames(const QString &file);
QString GetKeyNames(const QString &section, const QString &file);

// The error routine of the typed-address reader: does nothing.
void HandleError(const QString &procedureName);
