#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// An INI-format file read and written by the rules of the profile-string
// services (QSettings follows other rules): section and key names matched
// without regard to case, first match wins, blanks around names and values
// dropped, one pair of matching quotes around a value stripped. The file is
// read again on every call, so a read always sees the last write. A write
// changes only the lines concerned and keeps every other byte of the file;
// writes of programs that share the file take turns (FileTurn), so that none
// loses another's change.
class IniFile {
public:
    explicit IniFile(const QString &path);   // a program path, converted with Paths::local

    bool exists() const;
    // The whole value; nothing when the file, the section or the key is missing.
    std::optional<QString> value(const QString &section, const QString &key) const;
    // Section names in file order, each once, spelled as first written.
    QStringList sectionNames() const;
    // Key names of the (first) section in file order, one per key line, a
    // repeated key as often as it is written, leaving out comment lines, lines
    // without '=' and empty names.
    QStringList keyNames(const QString &section) const;

    // Creates the file, the section and the key as needed. New and changed lines
    // end with CR LF; a character Windows-1252 lacks is written as '?'. Refuses
    // (false) CR, LF and NUL in any argument.
    bool writeValue(const QString &section, const QString &key, const QString &value);
    // Removes the first line of the key in the first section of that name; a
    // repeat of the key stays (true when written, or when there was nothing to remove).
    bool removeKey(const QString &section, const QString &key);
    // Removes the first section of that name with all its lines; a repeat of it stays.
    bool removeSection(const QString &section);

    // Reads the file once: every later read through the returned object answers
    // from that reading, for a series of reads in a row such as loading the
    // settings. A write through it goes to the file and ends the snapshot.
    static IniFile snapshot(const QString &path);

private:
    struct Contents;
    QString m_path;
    std::shared_ptr<const Contents> m_snapshot;
};
