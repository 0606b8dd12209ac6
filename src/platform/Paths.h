#pragma once

#include <QString>

// The file-system boundary. The program builds its paths the way its settings
// write them ("\Profils\", "\Html\"); these helpers turn them into local paths
// and check names that come from outside before they are joined to a folder.
class Paths {
public:
    // '\' becomes '/', doubled separators are collapsed. When the path does not
    // exist as written, it is looked up component by component without regard
    // to case (first match in name order); components that do not exist are kept
    // as written. A relative path stays relative.
    static QString local(const QString &programPath);
    // The same, with a relative path resolved against baseDir.
    static QString local(const QString &programPath, const QString &baseDir);

    // A name from outside (profile, favorite, cache name) that may become one
    // path component: not empty, not "." or "..", no '/', '\' or control character.
    static bool isSafeComponent(const QString &name);

    // True when the canonical folder of `child` is the canonical `parent`. An
    // existing child (or a symbolic link) is canonicalised itself, so a link that
    // leads elsewhere is not a child; a child that does not exist yet is judged
    // by its canonicalised parent folder.
    static bool isDirectChildOf(const QString &child, const QString &parent);
};
