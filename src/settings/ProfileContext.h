#pragma once

#include <QString>

// The profile the run works in, published once by the profile chooser.
struct ProfileContext {
    QString ProfileFolder;   // ProfilesRoot followed by the user name, no closing separator
    QString ProfilesRoot;    // as the setting gives it (ends with "\" when the setting does)
    QString CurrentUser;     // the name as it stood in the chooser's box
};
