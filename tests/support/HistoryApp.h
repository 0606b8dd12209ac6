#pragma once

#include "RunningApp.h"

#include "browser/frmBrowser.h"
#include "guide/History.h"
#include "guide/HistoryStore.h"
#include "guide/frmHistory.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/WebBrowser.h"
#include "settings/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// The program on its own copy of the application folder, with the history part
// installed between the window and its load step, starting on the empty page.
// Local pages are written under a temporary folder.
struct HistoryApp : RunningApp {
    QTemporaryDir pages;

    explicit HistoryApp(const QString &multiTab = QStringLiteral("oui"))
    {
        configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        configure(QStringLiteral("navigation multi-onglets"), multiTab);
        beforeStart = [](QorvApplication &a) { History::install(*a.mainWindow()); };
    }

    // Started, and the empty page's completion recorded.
    bool begin()
    {
        return start() && waitForFirstPage() && QTest::qWaitFor([this] { return store()->sessionRows().size() >= 1; }, 10000);
    }

    frmBrowser *w() const { return window(); }
    frmHistory *h() const { return History::historyWindow(*window()); }
    HistoryStore *store() const { return History::store(*window()); }

    QString page(const QString &name, const QByteArray &body = QByteArray())
    {
        const QString path = pages.filePath(name + QStringLiteral(".htm"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(body.isEmpty() ? "<html><head><title>" + name.toLatin1() + "</title></head><body>" + name.toLatin1()
                                         + "</body></html>"
                                   : body);
        return path;
    }

    // The profile's files, as local paths.
    QString profileFile(const QString &name) const { return Paths::local(w()->ProfileFolder() + QLatin1Char('\\') + name); }
    QString historyFile() const { return Paths::local(w()->settings().historyFilePath(w()->ProfileFolder())); }

    // Loads `address` in browser `index` and waits until its row is written.
    bool loadAndLog(int index, const QString &address)
    {
        const int rows = store()->sessionRows().size();
        return load(index, address) && QTest::qWaitFor([&] { return store()->sessionRows().size() > rows; }, 10000);
    }
};

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A file nobody may change, not even the superuser (who ignores permission bits):
// the immutable attribute. False when the file system does not offer it.
inline bool setImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

// Makes a file unwritable for this process: read-only, and immutable as well when
// the process runs as the superuser. False when that cannot be done here.
inline bool makeUnwritable(const QString &path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    if (::geteuid() == 0 && !setImmutable(path, true))
        return false;
    return !QFileInfo(path).isWritable();
}

inline void makeWritable(const QString &path)
{
    if (::geteuid() == 0)
        setImmutable(path, false);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}
