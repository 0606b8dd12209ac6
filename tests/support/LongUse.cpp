// A long session of tabs opened, navigated and closed on the loopback server, its memory measured.
#include "LongUse.h"

#include "LoopbackServer.h"
#include "ProcessMemory.h"
#include "RunningApp.h"

#include "browser/frmBrowser.h"
#include "platform/WebBrowser.h"

#include <QTest>

#include <unistd.h>

namespace LongUse {

Memory measure()
{
    Memory m;
    const qint64 self = ::getpid();
    m.mainKb = ProcessMemory::pssKiB(self);
    for (qint64 child : ProcessMemory::descendants(self)) {
        m.engineKb += ProcessMemory::pssKiB(child);
        ++m.engineProcesses;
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
