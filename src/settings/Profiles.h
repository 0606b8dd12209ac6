#pragma once

#include <QString>

// Profile folders on disk: made from the profile template, and deleted.
// `profilesRoot` is the root as the settings give it (it may end with "\");
// the folder of a user is the root followed by the name, with no separator
// added. Both refuse any name that ProfileNames::refusal refuses and any folder
// that is not a direct child of the canonical root.
class Profiles {
public:
    // Makes the folder with "Cache" and "Favoris", then copies every *.mdb and
    // *.txt file of the template and the contents of its "Cache" and "Favoris"
    // folders, subfolders included. A file already there is kept as it is, so
    // an existing profile loses nothing. True when every step succeeded (a
    // missing template is not a failure: there is nothing to copy).
    static bool create(const QString &profilesRoot, const QString &name, const QString &appDir);

    // Deletes the folder with everything in it. Never the root, never the
    // template, never a folder reached through a symbolic link. True when the
    // folder is gone (or was never there).
    static bool remove(const QString &profilesRoot, const QString &name, const QString &appDir);
};
