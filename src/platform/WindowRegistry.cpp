// The registry of the program's single-instance windows and their shutdown order.
#include "platform/WindowRegistry.h"

#include <QDebug>

WindowRegistry::WindowRegistry(QObject *parent) : QObject(parent) {}

const QStringList &WindowRegistry::unloadOrder()
{
    static const QStringList order{
        QStringLiteral("frmAbout"), QStringLiteral("frmEnotes"), QStringLiteral("frmFavoris"),
        QStringLiteral("frmFavs"), QStringLiteral("frmFind"), QStringLiteral("frmHistory"),
        QStringLiteral("FrmIni"), QStringLiteral("frmListe"), QStringLiteral("frmMod"),
        QStringLiteral("frmOpen"), QStringLiteral("frmPasse"), QStringLiteral("frmRub"),
        QStringLiteral("frmUrl"), QStringLiteral("frmUtil"), QStringLiteral("InsertTableDlg"),
        QStringLiteral("Splash")};
    return order;
}

void WindowRegistry::registerWindow(const QString &name, Factory factory)
{
    if (!m_entries.contains(name))
        m_registered.append(name);
    m_entries[name].factory = std::move(factory);
}

void WindowRegistry::registerOpen(const QString &name, QWidget *instance)
{
    if (!m_entries.contains(name))
        m_registered.append(name);
    Entry &entry = m_entries[name];
    entry.instance = instance;
    entry.whileShown = true;
}

bool WindowRegistry::isRegistered(const QString &name) const
{
    return m_entries.contains(name);
}

QWidget *WindowRegistry::window(const QString &name)
{
    auto it = m_entries.find(name);
    if (it == m_entries.end()) {
        qWarning().noquote() << "Qorv: no window" << name;
        return nullptr;
    }
    if (!it->instance && it->factory) {
        QWidget *created = it->factory();
        // The factory may have looked the registry up again: find the entry anew.
        m_entries[name].instance = created;
        return created;
    }
    return loaded(name);
}

QWidget *WindowRegistry::loaded(const QString &name) const
{
    const auto it = m_entries.constFind(name);
    if (it == m_entries.constEnd())
        return nullptr;
    if (it->whileShown && it->instance && !it->instance->isVisible())
        return nullptr;
    return it->instance.data();
}

bool WindowRegistry::unload(const QString &name)
{
    QPointer<QWidget> w = loaded(name);
    if (!w)
        return false;
    emit unloading(name);
    w->close();   // its own unload step; a window that deletes itself on close is gone now
    delete w.data();
    return true;
}

void WindowRegistry::unloadAll()
{
    for (const QString &name : unloadOrder())
        unload(name);
    for (const QString &name : std::as_const(m_registered))
        if (!unloadOrder().contains(name))
            unload(name);
}
