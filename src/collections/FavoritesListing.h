#pragma once

#include <QString>
#include <QStringList>

// How the favorites are read from the disk: one folder at a time, its
// sub-folders and its shortcut files, each list sorted by name in French order
// without regard to case. Hidden entries, system files and symbolic links are
// left out, so a link that loops back up the tree is never followed.
class FavoritesListing {
public:
    struct Folder {
        QStringList folders;     // the sub-folders as full paths, without a closing separator
        QStringList shortcuts;   // the names of the files that match "*.url", the extension in any case
    };
    // Both lists of the folder, read in one pass.
    static Folder list(const QString &folder);
    // A shortcut's text in the tree: its file name without a final ".url" (in any case).
    static QString shortcutText(const QString &fileName);
    // The folder can be listed.
    static bool isListable(const QString &folder);
};
