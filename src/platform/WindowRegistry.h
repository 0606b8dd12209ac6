#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

// The program's windows by name: each one a single instance, created on first use,
// kept until it is closed (closing unloads it) and unloaded by the shutdown in one
// fixed order.
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<QWidget *()>;

    explicit WindowRegistry(QObject *parent = nullptr);

    // Every window but the main one, in the order the shutdown unloads them.
    static const QStringList &unloadOrder();

    void registerWindow(const QString &name, Factory factory);
    // A window that its own code makes (the settings windows open one another):
    // from this call it is the instance of `name` while it is shown; its close,
    // which hides it, unloads it.
    void registerOpen(const QString &name, QWidget *instance);
    bool isRegistered(const QString &name) const;
    // The instance, created by its factory on first use; nullptr for an unknown name
    // or a factory that gave none.
    QWidget *window(const QString &name);
    template <class T> T *window(const QString &name) { return qobject_cast<T *>(window(name)); }
    // The instance when loaded, nullptr otherwise; never creates one.
    QWidget *loaded(const QString &name) const;
    template <class T> T *loaded(const QString &name) const { return qobject_cast<T *>(loaded(name)); }
    // Closes the window (its own unload step runs) and destroys it. False when it was not loaded.
    bool unload(const QString &name);
    // Unloads every loaded window in unloadOrder(), then any other in registration order.
    void unloadAll();

signals:
    // Right before a window's unload step, for those who follow the shutdown.
    void unloading(const QString &name);

private:
    struct Entry {
        Factory factory;
        QPointer<QWidget> instance;
        bool whileShown = false;   // registerOpen()
    };
    QHash<QString, Entry> m_entries;
    QStringList m_registered;   // registration order
};
