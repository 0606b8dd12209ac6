#pragma once

#include "Faults.h"

#include <QString>

#include <memory>

// An existing folder, with everything it holds, put on a small size-limited
// folder (a tmpfs mounted over it) for its lifetime, so that a disk can be
// filled under a program that runs on that folder. At the end the mount goes
// and the folder shows what it held before, unchanged.
class FullFolder {
public:
    // The tmpfs holds what the folder holds and `spareKilobytes` more.
    FullFolder(const QString &folder, int spareKilobytes);
    bool active() const { return m_disk && m_disk->active(); }
    // Fills the folder until at most `leftBytes` are free (a file "remplissage").
    bool fill(qint64 leftBytes) const { return m_disk->fill(leftBytes); }
    // Removes the filling file: the space is free again.
    bool empty() const;

private:
    QString m_folder;
    std::unique_ptr<FullDisk> m_disk;
};
