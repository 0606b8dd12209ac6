#pragma once

// The memory of a process and of the processes below it (the web engine's
// zygote, renderer and utility processes), as proportional set size, from /proc.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMultiHash>
#include <QString>

namespace ProcessMemory {

// The proportional set size of one process, in KiB; 0 when it cannot be read.
inline qint64 pssKiB(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Every process below `pid`, at any depth.
inline QList<qint64> descendants(qint64 pid)
{
    // The parent of every process: the field after the name (in parentheses) of /proc/<pid>/stat.
    QMultiHash<qint64, qint64> children;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs);
    for (const QString &p : pids) {
        QFile f(QStringLiteral("/proc/%1/stat").arg(p));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = f.readAll();
        const QList<QByteArray> rest = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1)
            children.insert(rest.at(1).toLongLong(), p.toLongLong());
    }
    QList<qint64> below;
    QList<qint64> pending{pid};
    while (!pending.isEmpty()) {
        const QList<qint64> next = children.values(pending.takeLast());
        below += next;
        pending += next;
    }
    return below;
}

// The process and everything below it, in KiB.
inline qint64 treePssKiB(qint64 pid)
{
    qint64 total = pssKiB(pid);
    for (qint64 child : descendants(pid))
        total += pssKiB(child);
    return total;
}

} // namespace ProcessMemory
