#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The one helper for every text file the program reads or writes: Windows-1252
// text, lines ended by CR LF on writing, CR LF, LF or CR accepted on reading.
// Every path is a path as the program builds it (it may hold '\'); it is
// converted with Paths::local.
class TextFile {
public:
    static QString decode(const QByteArray &bytes);
    // A character that Windows-1252 cannot hold becomes '?'.
    static QByteArray encode(const QString &text);
    // A character that Windows-1252 cannot hold becomes "&#N;" (its code point).
    static QByteArray encodeHtml(const QString &text);
    static bool canEncode(const QString &text);

    // The whole file, decoded; nothing when it is missing or unreadable.
    static std::optional<QString> read(const QString &path);

    // CR LF, LF and CR each end a line; a last line without a line end counts;
    // a final line end gives no empty last element.
    static QStringList splitLines(const QString &text);

    // Item reader (users file, rubric file): commas and line ends separate items,
    // blanks before an item are dropped, empty items are skipped. Missing file: {}.
    static QStringList readItems(const QString &path);
    // Line reader (history file): one entry per line, up to the first empty line.
    // Missing file: {}.
    static QStringList readLines(const QString &path);

    // Each line followed by CR LF, written whole through QSaveFile.
    static bool writeLines(const QString &path, const QStringList &lines);
    // The text as it is (the caller's line ends), written whole through QSaveFile.
    static bool writeText(const QString &path, const QString &text, bool html = false);
    // Bytes already encoded, written whole through QSaveFile (the old file stays
    // on failure; a replace held up by another workstation reading the file on a
    // network share is tried again for a moment). A file the program names itself in its own folders is never
    // written through a symbolic link in place of the file (a failed write); a
    // link in place of a folder of the path is followed.
    static bool writeBytes(const QString &path, const QByteArray &bytes);
    // The same for a file the user chose in a dialog: a local path, taken as
    // it is (a '\\' there is part of a file's name), written where a symbolic
    // link in place of the file leads, as any other program would.
    static bool writeChosenFile(const QString &localPath, const QByteArray &bytes);
};
