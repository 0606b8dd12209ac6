#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Writes files whose names come from outside text (a tab caption, a page
// title, a name read from an imported file, a user name) so that the write
// stays in the folder it belongs in. The file is written whole through
// QSaveFile; a refused or failed write leaves everything as it was.
class ConfinedWriter {
public:
    // True when `name` may be written directly in `folder` (program form
    // accepted, "\" included): the name is one safe path component
    // (Paths::isSafeComponent), the folder exists and is no symbolic link, the
    // target is no symbolic link, and the target's canonical parent is the
    // canonical folder.
    static bool allows(const QString &folder, const QString &name);

    // Writes `bytes` as `folder`/`name`. The check of allows() is made before
    // the temporary file is written and again right before it replaces the
    // target. False when refused or when the write fails.
    static bool write(const QString &folder, const QString &name, const QByteArray &bytes);
    // The same for a file written piece by piece: `produce` writes into the
    // temporary file and returns false to give up (nothing is then written).
    static bool write(const QString &folder, const QString &name, const std::function<bool(QIODevice &)> &produce);

    // Writes `bytes` as a new file `folder`/`name`, after the same check as
    // write(). The file is written whole under a temporary name beside it and
    // then given its name, only when no entry of that name is there (a file, a
    // folder, a symbolic link, even a dangling one): the existence test and the
    // naming are one step, so nothing is ever replaced or written through, and
    // a write cut short leaves no file under the name.
    static bool create(const QString &folder, const QString &name, const QByteArray &bytes);
};
