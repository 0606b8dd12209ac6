#include "LongUse.h"

#include "LoopbackServer.h"
#include "RunningApp.h"

#include "browser/frmBrowser.h"
#include "platform/WebBrowser.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <unistd.h>

namespace LongUse {

namespace {

qint64 pssKb(const QString &pid)
{
    QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The parent of every process, from /proc/<pid>/stat.
QHash<QString, QString> parents()
{
    QHash<QString, QString> out;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs);
    for (const QString &pid : pids) {
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = f.readAll();
        const int close = stat.lastIndexOf(')');
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() > 1)
            out.insert(pid, QString::fromLatin1(fields.at(1)));
    }
    return out;
}

} // namespace

Memory measure()
{
    Memory m;
    const QString self = QString::number(::getpid());
    m.mainKb = pssKb(self);
    const QHash<QString, QString> parent = parents();
    for (auto it = parent.begin(); it != parent.end(); ++it) {
        // A process below this one, at any depth.
        QString up = it.value();
        for (int depth = 0; depth < 8 && !up.isEmpty() && up != QLatin1String("1"); ++depth) {
            if (up == self) {
                m.engineKb += pssKb(it.key());
                ++m.engineProcesses;
                break;
            }
            up = parent.value(up);
        }
    }
    return m;
}

qint64 Figures::lastOneTabKb() const
{
    qint64 least = -1;
    for (int i = qMax(0, int(oneTab.size()) - 3); i < oneTab.size(); ++i)
        least = least < 0 ? oneTab.at(i).totalKb() : qMin(least, oneTab.at(i).totalKb());
    return least;
}

Figures run(RunningApp &app, LoopbackServer &server, int count)
{
    Figures figures;
    frmBrowser *w = app.window();
    figures.before = measure();
    const int tabs = 10;
    int next = 0;
    while (next < count) {
        while (w->TabCount() < tabs)
            w->NewTab(QString(), 2);
        for (int tab = 1; tab <= tabs && next < count; ++tab, ++next) {
            w->ActivateTab(tab);
            WebBrowser *b = w->ActiveBrowser();
            const QString path = QStringLiteral("/page%1").arg(next);
            server.serve(path, "<html><head><title>Page " + QByteArray::number(next) + "</title></head><body><p>"
                                   + QByteArray(2000, 'x') + "</p></body></html>");
            const QString address = server.url(path).toString();
            if (!b || !app.load(b->index(), address))
                return figures;
            ++figures.navigations;
            figures.addresses << address;
        }
        figures.tenTabs << measure();
        while (w->TabCount() > 1) {
            w->ActivateTab(w->TabCount());
            w->DeleteTab();
        }
        // The closed tabs' engine processes end in their own time.
        QDeadlineTimer settle(30000);
        while (!settle.hasExpired() && measure().engineProcesses > figures.before.engineProcesses + 1)
            QTest::qWait(50);
        figures.oneTab << measure();
    }
    return figures;
}

} // namespace LongUse
