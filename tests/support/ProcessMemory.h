#pragma once

// The memory of a process and of the processes below it (the web engine's
// zygote, renderer and utility processes), as proportional set size, from /proc.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMultiHash>
#include <QSet>
#include <QString>

#include <cstring>

namespace ProcessMemory {

// The sum of fields of /proc/<pid>/smaps_rollup ("Pss", "Private_Dirty" ...), in KiB; 0 when it cannot be read.
inline qint64 rollupKiB(qint64 pid, const QList<QByteArray> &fields)
{
    QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    qint64 total = 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && fields.contains(line.left(colon)))
            total += line.mid(colon + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return total;
}

// The proportional set size of one process, in KiB; 0 when it cannot be read.
inline qint64 pssKiB(qint64 pid)
{
    return rollupKiB(pid, {"Pss"});
}

// The memory that one process alone maps (its unique set size), in KiB.
inline qint64 privateKiB(qint64 pid)
{
    return rollupKiB(pid, {"Private_Clean", "Private_Dirty"});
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

// `size` of the process and of everything below it, in KiB.
inline qint64 treeKiB(qint64 pid, qint64 (*size)(qint64))
{
    qint64 total = size(pid);
    for (qint64 child : descendants(pid))
        total += size(child);
    return total;
}

inline qint64 treePssKiB(qint64 pid)
{
    return treeKiB(pid, pssKiB);
}

// The proportional set size the process and those below it would have with no
// other program on the machine mapping their pages (other programs' shares of
// a library lower the measured one): every page of memory they hold in RAM,
// counted once however many of them map it. Reads the physical page of each
// resident page (/proc/<pid>/pagemap, which gives them to the superuser only);
// 0 when they cannot be read. Pages of 4 KiB, as on x86-64.
inline qint64 treeAloneKiB(qint64 pid)
{
    QSet<quint64> frames;
    QList<qint64> tree = descendants(pid);
    tree.prepend(pid);
    for (qint64 p : std::as_const(tree)) {
        QFile smaps(QStringLiteral("/proc/%1/smaps").arg(p));
        QFile pagemap(QStringLiteral("/proc/%1/pagemap").arg(p));
        if (!smaps.open(QIODevice::ReadOnly) || !pagemap.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            continue;
        // The ranges that hold resident pages: a range's header line, then its "Rss:" line.
        quint64 start = 0, end = 0;
        for (const QByteArray &line : smaps.readAll().split('\n')) {
            const qsizetype dash = line.indexOf('-');
            const qsizetype blank = line.indexOf(' ');
            if (dash > 0 && blank > dash) {
                bool ok1 = false, ok2 = false;
                const quint64 a = line.left(dash).toULongLong(&ok1, 16);
                const quint64 b = line.mid(dash + 1, blank - dash - 1).toULongLong(&ok2, 16);
                if (ok1 && ok2) {
                    start = a;
                    end = b;
                    continue;
                }
            }
            if (!line.startsWith("Rss:") || line.mid(4).trimmed().split(' ').value(0).toLongLong() == 0 || end <= start)
                continue;
            const qint64 pages = qint64((end - start) / 4096);
            if (!pagemap.seek(qint64(start / 4096) * 8))
                continue;
            const QByteArray entries = pagemap.read(pages * 8);
            for (qsizetype i = 0; i + 8 <= entries.size(); i += 8) {
                quint64 entry;
                std::memcpy(&entry, entries.constData() + i, 8);
                if (entry >> 63) {   // present in RAM
                    const quint64 frame = entry & ((quint64(1) << 55) - 1);
                    if (frame == 0)
                        return 0;   // the physical pages are not given to this user
                    frames.insert(frame);
                }
            }
        }
    }
    return qint64(frames.size()) * 4;
}

} // namespace ProcessMemory
