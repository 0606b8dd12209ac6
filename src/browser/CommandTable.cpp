// Commands by key, registered by every part of the program and run by the tool bar, menus and tests.
#include "browser/CommandTable.h"

#include <QDebug>

void CommandTable::registerCommand(const QString &key, Handler handler)
{
    m_handlers.insert(key, std::move(handler));
}

bool CommandTable::hasCommand(const QString &key) const
{
    return m_handlers.contains(key);
}

bool CommandTable::runCommand(const QString &key)
{
    const auto it = m_handlers.constFind(key);
    if (it == m_handlers.constEnd() || !*it) {
        if (!m_warned.contains(key)) {
            m_warned.insert(key);
            qWarning().noquote() << "Qorv: no command" << key;
        }
        return false;
    }
    // A copy: the handler may register commands itself.
    const Handler handler = *it;
    handler();
    return true;
}

QStringList CommandTable::keys() const
{
    QStringList all = m_handlers.keys();
    all.sort();
    return all;
}
