#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// Commands by key. Every part of the program registers its commands here when it
// installs; the tool bar, the menus and the tests run them by key.
class CommandTable {
public:
    using Handler = std::function<void()>;

    // A second registration of the same key replaces the first.
    void registerCommand(const QString &key, Handler handler);
    bool hasCommand(const QString &key) const;
    // Runs the command of `key`. An unknown key does nothing and logs one warning
    // (once per key); the result says whether a command ran.
    bool runCommand(const QString &key);
    QStringList keys() const;

private:
    QHash<QString, Handler> m_handlers;
    QSet<QString> m_warned;
};
