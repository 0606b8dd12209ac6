// Opening a tab on a local page, against creating a bare web view that loads
// the same page; then the process's memory before and after opening and
// closing 20 tabs.
#include "FixtureApp.h"
#include "app/QorvApplication.h"
#include "browser/frmBrowser.h"
#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"
#include "platform/WebBrowser.h"
#include "platform/WebEngineSetup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>

namespace {

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? -1 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

// Waits for `signal` of `sender`; false after 30 s.
template <typename Sender, typename Signal>
bool waitFor(Sender *sender, Signal signal)
{
    QEventLoop loop;
    QTimer::singleShot(30000, &loop, [&loop] { loop.exit(1); });
    QObject::connect(sender, signal, &loop, [&loop] { loop.exit(0); });
    return loop.exec() == 0;
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

long residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    WebEngineSetup::prepareProcess();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 15;
    QTextStream out(stdout);
    DialogResponder::install([](const DialogCall &call) -> QVariant {
        return call.kind == QLatin1String("Splash") ? QVariant(QStringLiteral("invit\u00e9")) : QVariant(int(vbOK));
    });
    FixtureApp fixture;   // a private copy of the application folder: the program writes into it
    QorvApplication qorv(AppPaths{fixture.appDir()});
    if (!qorv.start())
        return 1;
    frmBrowser *w = qorv.mainWindow();
    waitFor(w->browser(0), &WebBrowser::DocumentComplete);
    const QString page = fixture.path(QStringLiteral("Html/Qorv.htm"));

    auto openTab = [&] {
        QElapsedTimer t;
        t.start();
        w->NewTab(page, 2);
        waitFor(w->ActiveBrowser(), &WebBrowser::DocumentComplete);
        const double ms = t.nsecsElapsed() / 1e6;
        w->DeleteTab();
        settle(20);
        return ms;
    };
    auto bareView = [&] {
        QElapsedTimer t;
        t.start();
        auto *view = new QWebEngineView(w);
        view->setGeometry(w->browser(0)->geometry());
        view->show();
        view->load(QUrl::fromLocalFile(page));
        waitFor(view, &QWebEngineView::loadFinished);
        const double ms = t.nsecsElapsed() / 1e6;
        delete view;
        settle(20);
        return ms;
    };
    openTab();
    bareView();
    QList<double> tabs, bare, ratios;
    for (int i = 0; i < runs; ++i) {
        const double b = bareView();
        const double q = openTab();
        bare << b;
        tabs << q;
        ratios << q / b;
    }
    out << QStringLiteral("new tab on a local page: median %1 ms; bare web view: median %2 ms; median ratio %3 over %4 runs")
               .arg(median(tabs), 0, 'f', 1).arg(median(bare), 0, 'f', 1).arg(median(ratios), 0, 'f', 3).arg(runs)
        << Qt::endl;

    settle(500);
    const long before = residentKiB();
    for (int i = 0; i < 20; ++i) {
        w->NewTab(page, 2);
        waitFor(w->ActiveBrowser(), &WebBrowser::DocumentComplete);
    }
    const long open = residentKiB();
    w->DeleteAllTabs();
    settle(2000);
    const long after = residentKiB();
    out << QStringLiteral("memory (resident, this process): %1 KiB before, %2 KiB with 20 more tabs, %3 KiB after closing them (%4 % of before)")
               .arg(before).arg(open).arg(after).arg(100.0 * after / before, 0, 'f', 1)
        << Qt::endl;
    return 0;
}
