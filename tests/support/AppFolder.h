#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A private copy of the application folder that the build produced, for tests
// that run the program on it and change its files.
class AppFolder {
public:
    AppFolder();
    bool isValid() const { return m_valid; }
    QString appDir() const { return m_dir.path(); }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    bool writeFile(const QString &relative, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relative) const;
    bool remove(const QString &relative) const;

    // Copies the folder `from` into `to`, every file writable by its owner (the
    // program files at the top of `from` left out).
    static bool copyTree(const QString &from, const QString &to);

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};
