// Opening a tab on a local page, against creating a bare web view that loads
// the same page; a menu command that opens its page in a new tab, up to that
// tab's DocumentComplete, early and after 50 tabs opened and closed, against a
// bare view on the same page; then the whole browser's memory (the program and
// the engine's processes) before and after opening and closing 20 tabs.
#include "BenchSupport.h"
#include "AppFolder.h"
#include "app/QorvApplication.h"
#include "browser/frmBrowser.h"
#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"
#include "platform/WebBrowser.h"
#include "platform/WebEngineSetup.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QWebEngineView>

using bench::fail;
using bench::goal;
using bench::settle;
using bench::treePssKiB;
using bench::waitFor;

int main(int argc, char *argv[])
{
    WebEngineSetup::prepareProcess();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 15;
    QTextStream out(stdout);
    answerDialogsAsGuest();
    AppFolder fixture;   // a private copy of the application folder: the program writes into it
    QorvApplication qorv(AppPaths{fixture.appDir()});
    frmBrowser *w = qorv.mainWindow();
    WebBrowser *first = w->browser(0);
    if (!qorv.start())
        fail("start-up");
    waitFor(first, &WebBrowser::DocumentComplete, "the home page");
    const QString page = fixture.path(QStringLiteral("Html/Qorv.htm"));
    const QString help = fixture.path(QStringLiteral("Aide/Aide.htm"));
    QAction *helpItem = w->findChild<QAction *>(QStringLiteral("mnuAide"));   // always a new tab
    if (!helpItem)
        fail("the help menu item");
    int opened = 0;

    auto closeTab = [&] {
        w->DeleteTab();
        settle(20);
    };
    auto openTab = [&] {
        QElapsedTimer t;
        t.start();
        w->NewTab(page, 2);
        waitFor(w->ActiveBrowser(), &WebBrowser::DocumentComplete, "a new tab's page");
        const double ms = t.nsecsElapsed() / 1e6;
        ++opened;
        closeTab();
        return ms;
    };
    auto menuTab = [&] {
        QElapsedTimer t;
        t.start();
        helpItem->trigger();
        waitFor(w->ActiveBrowser(), &WebBrowser::DocumentComplete, "the help page's new tab");
        const double ms = t.nsecsElapsed() / 1e6;
        ++opened;
        closeTab();
        return ms;
    };
    auto bareView = [&](const QString &file) {
        QElapsedTimer t;
        t.start();
        auto *view = new QWebEngineView(w);
        view->setGeometry(first->geometry());
        view->show();
        view->load(QUrl::fromLocalFile(file));
        waitFor(view, &QWebEngineView::loadFinished, "the bare view's page");
        const double ms = t.nsecsElapsed() / 1e6;
        delete view;
        settle(20);
        return ms;
    };
    bool allMet = true;

    // The menu command, soon after start-up and once 50 tabs have come and gone.
    auto measureMenu = [&](QList<double> *menuRatios) {
        QList<double> menu;
        for (int i = 0; i < 7; ++i) {
            const double b = bareView(help);
            const double q = menuTab();
            menu << q;
            *menuRatios << q / b;
        }
        return median(menu);
    };
    QList<double> earlyRatios, lateRatios;
    menuTab();   // the first tab opened and closed
    const int earlyCount = opened;
    const double early = measureMenu(&earlyRatios);
    const int lateCount = 50;
    while (opened < lateCount)
        openTab();
    const double late = measureMenu(&lateRatios);
    out << QStringLiteral("menu command to the new tab's DocumentComplete: median %1 ms after %2 tabs (ratio %3 to a bare view),"
                          " %4 ms after %5 (ratio %6); 7 runs each")
               .arg(early, 0, 'f', 1).arg(earlyCount).arg(median(earlyRatios), 0, 'f', 3)
               .arg(late, 0, 'f', 1).arg(lateCount).arg(median(lateRatios), 0, 'f', 3)
        << Qt::endl;
    allMet &= goal(out, QStringLiteral("menu command's new tab within 1.2 times a bare view, after 50 tabs as after 1"),
                   median(earlyRatios) <= 1.2 && median(lateRatios) <= 1.2);

    openTab();
    bareView(page);
    QList<double> tabs, bare, ratios;
    for (int i = 0; i < runs; ++i) {
        const double b = bareView(page);
        const double q = openTab();
        bare << b;
        tabs << q;
        ratios << q / b;
    }
    out << QStringLiteral("new tab on a local page: median %1 ms; bare web view: median %2 ms; median ratio %3 over %4 runs")
               .arg(median(tabs), 0, 'f', 1).arg(median(bare), 0, 'f', 1).arg(median(ratios), 0, 'f', 3).arg(runs)
        << Qt::endl;
    allMet &= goal(out, QStringLiteral("new tab within 1.2 times the bare view"), median(ratios) <= 1.2);

    settle(500);
    const pid_t self = getpid();
    const long before = treePssKiB(self);
    for (int i = 0; i < 20; ++i) {
        w->NewTab(page, 2);
        waitFor(w->ActiveBrowser(), &WebBrowser::DocumentComplete, "one of 20 tabs");
    }
    const long open = treePssKiB(self);
    w->DeleteAllTabs();
    // The engine ends the closed pages' processes in its own time: the lowest figure within 10 s.
    long after = treePssKiB(self);
    for (int i = 0; i < 20 && after > before * 1.1; ++i) {
        settle(500);
        after = std::min(after, treePssKiB(self));
    }
    out << QStringLiteral("memory (proportional set size, the program and the engine's processes): %1 KiB before,"
                          " %2 KiB with 20 more tabs, %3 KiB after closing them (%4 % of before)")
               .arg(before).arg(open).arg(after).arg(100.0 * after / before, 0, 'f', 1)
        << Qt::endl;
    allMet &= goal(out, QStringLiteral("memory back within 10 % after closing 20 tabs"), after <= before * 1.1);
    return allMet ? 0 : 3;
}
