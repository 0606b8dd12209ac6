#pragma once

#include "platform/BookmarkFile.h"

#include <QString>
#include <optional>

// Moves favorites between a folder tree of shortcut files and a bookmark file.
class FavoritesBookmarks {
public:
    struct Import {
        int folders = 0;     // folders made or already there
        int shortcuts = 0;   // shortcut files written
        int present = 0;     // bookmarks already there: their shortcut file holds the same address
        int skipped = 0;     // "place:" and "javascript:" entries, which are not pages
        int separators = 0;  // separators, which a folder cannot hold
        int refused = 0;     // links without an address, files and folders that could not be written
    };

    // Reads the bookmark file into `root` (created when missing): its folders
    // become folders, its links shortcut files. Nothing that is there is
    // replaced, deleted or written through: a folder of the same name takes the
    // entries of the file's folder, and a name already taken by another entry
    // gets a number, "name (2).url", "name (3)", ...; so do two bookmarks whose
    // titles give one file name. A bookmark whose shortcut file is there
    // already (a second import) is not written again. Each shortcut file is
    // written whole before it takes its name. Nothing when the file cannot be
    // read or the root cannot be made.
    static std::optional<Import> importFile(const QString &file, const QString &root);
    // Writes every folder and shortcut of `root` into the bookmark file.
    static bool exportFile(const QString &root, const QString &file);
    // The folders and shortcuts of `root` as a bookmark tree, in the favorites tree's order.
    static BookmarkNode readFolder(const QString &root);
};
