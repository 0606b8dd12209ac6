#pragma once

#include <QByteArray>
#include <QString>

// Every change the program makes under a favorites root: shortcut files,
// folders, renames, moves and deletions. Each one is confined to the root: the
// folder it touches must lie in the root without a symbolic link in between,
// the name is one plain component, and the check is made again right before
// a file is committed.
class FavoritesWriter {
public:
    // A name from outside (a page title, a name in a bookmark file) made fit to
    // be one file name: path separators and control characters become "_",
    // blanks around it are dropped, a leading "." becomes "_" (the listing hides
    // dot-files) and an over-long name is cut. "" for a name that cannot be one:
    // empty, "." or "..".
    static QString cleanName(const QString &name);
    // The cleaned `name` as the `number`th entry of that name: "name (2)",
    // "name (3)", ... (cut so as to stay one file name); `name` itself for 1.
    static QString numberedName(const QString &name, int number);
    // The address as "URL=" may hold it: no CR, LF or other control character;
    // an address that Windows-1252 cannot hold is written percent-encoded.
    static QString cleanAddress(const QString &address);
    // The bytes of a shortcut file: "[InternetShortcut]" and "URL=" + address, each ended by CR LF.
    static QByteArray shortcutBytes(const QString &address);

    // True when `path` is `root` or lies below it with no symbolic link on the way.
    static bool isInside(const QString &root, const QString &path);

    // Writes `folder`/`name` + ".url" whole, replacing a file of that name.
    static bool writeShortcut(const QString &root, const QString &folder, const QString &name,
                              const QString &address);
    // Writes `folder`/`name` + ".url" as a new file; false, and nothing
    // touched, when an entry of that name (file, folder, symbolic link) is there.
    static bool createShortcut(const QString &root, const QString &folder, const QString &name,
                               const QString &address);
    // `file` is a shortcut file (no symbolic link) whose address is the one
    // shortcutBytes(`address`) would write.
    static bool holdsAddress(const QString &file, const QString &address);
    // The folder `parent`/`name`, created when missing; true when it is there.
    static bool makeFolder(const QString &root, const QString &parent, const QString &name);
    // Renames a shortcut file or a folder within its folder; an existing target is not replaced.
    static bool renameEntry(const QString &root, const QString &path, const QString &newName);
    // Moves a shortcut file or a folder into `folder`; an existing target is not replaced.
    static bool moveEntry(const QString &root, const QString &path, const QString &folder);
    enum class Removed { All, Nothing, Part };
    // Deletes a shortcut file, or a folder with all it holds; never the root
    // itself. A folder is deleted only when its own folder can lose it and it
    // and every folder in it can lose what they hold; otherwise nothing is
    // deleted. Part: a file inside refused its deletion all the same, and what
    // could not be deleted stays in the folder.
    static Removed removeEntry(const QString &root, const QString &path);
};
