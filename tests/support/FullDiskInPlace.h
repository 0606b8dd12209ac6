#pragma once

#include "Faults.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// An existing folder moved, with what it holds, onto a small size-limited
// folder: its contents are set aside, a tmpfs with room for them and
// `spareKilobytes` more is mounted on it, and the contents are put back. For a
// program whose files lie in that folder from its start (its application
// folder, say). Unmounted at the end; the folder then shows what it held before.
class FullDiskInPlace {
public:
    FullDiskInPlace(const QString &folder, int spareKilobytes);
    FullDiskInPlace(const FullDiskInPlace &) = delete;
    FullDiskInPlace &operator=(const FullDiskInPlace &) = delete;
    bool active() const { return m_ready; }
    // Fills the folder until at most `leftBytes` are free (a file "remplissage" at its top).
    bool fill(qint64 leftBytes) const;
    // Takes the filling away again.
    bool unfill() const;
    static QString fillerName() { return QStringLiteral("remplissage"); }

private:
    QString m_folder;
    QTemporaryDir m_aside;
    std::unique_ptr<FullDisk> m_disk;
    bool m_ready = false;
};
