#pragma once

#include <QLockFile>
#include <QString>

// Programs that share a folder (two workstations on one profile on a file
// server) take turns to rewrite a file they both read and write whole: each
// holds the lock file "<file>.lock" beside it from its read of the file to its
// write, so that neither writes over what the other wrote in between. A lock
// left by a program that ended without removing it is taken over once it is
// stale (its program is gone from this computer, or it is older than half a
// minute).
class FileTurn {
public:
    // Waits up to `waitMs` for the turn on the local file `localPath`. A turn
    // that cannot be had by then (a program that hangs holding it, a folder
    // where no lock file can be made) is not waited for any longer: the caller
    // goes on without it, and held() is false.
    explicit FileTurn(const QString &localPath, int waitMs = 5000);
    ~FileTurn();
    FileTurn(const FileTurn &) = delete;
    FileTurn &operator=(const FileTurn &) = delete;
    bool held() const { return m_held; }

private:
    QLockFile m_lock;
    QString m_path;
    bool m_held = false;
};
