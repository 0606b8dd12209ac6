#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A private copy of the application folder that the build produced, for tests
// that run the program on it and change its files.
class FixtureApp {
public:
    FixtureApp();
    bool isValid() const { return m_valid; }
    QString appDir() const { return m_dir.path(); }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    bool writeFile(const QString &relative, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relative) const;
    bool remove(const QString &relative) const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};
