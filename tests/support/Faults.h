#pragma once

#include <QFile>
#include <QString>

// Faults for tests of writes. The permission bits do not stop root, so these
// use what does: the immutable flag and mounts.

// Makes a file or a folder refuse every write for its lifetime: read-only
// permission bits and, where they do not suffice, the immutable flag.
class Unwritable {
public:
    explicit Unwritable(const QString &path);
    ~Unwritable();
    Unwritable(const Unwritable &) = delete;
    Unwritable &operator=(const Unwritable &) = delete;
    bool active() const { return !writable(); }

private:
    bool writable() const;
    bool setImmutable(bool on) const;

    QString m_path;
    QFile::Permissions m_permissions;
    bool m_immutable = false;
};

// A small size-limited folder: a tmpfs of `kilobytes` mounted on an empty
// folder for its lifetime (unmounted at the end, whatever it holds).
class FullDisk {
public:
    FullDisk(const QString &folder, int kilobytes);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;
    bool active() const { return m_mounted; }
    // Fills the folder with a file of blanks until at most `leftBytes` are free.
    bool fill(qint64 leftBytes) const;

private:
    QString m_folder;
    bool m_mounted = false;
};
