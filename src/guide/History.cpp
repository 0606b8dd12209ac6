#include "guide/History.h"

#include "browser/frmBrowser.h"
#include "guide/HistoryPages.h"
#include "guide/SessionLog.h"
#include "guide/frmHistory.h"

#include <QAction>
#include <QMenu>

void History::install(frmBrowser &window)
{
    if (historyWindow(window))
        return;   // installed once per window
    auto *history = new frmHistory(window);
    new SessionLog(window, *history);
    window.setVisitedAddresses(history);

    // At the top of "&Outils", in this order, before what the menu already holds.
    QMenu *tools = window.mnu_Tools;
    QAction *before = tools->actions().value(0, nullptr);
    auto add = [&](const QString &name, const QString &caption, auto handler) {
        auto *action = new QAction(caption, tools);
        action->setObjectName(name);
        tools->insertAction(before, action);
        QObject::connect(action, &QAction::triggered, history, handler);
    };
    add(QStringLiteral("mnu_EditViewHistory"), QStringLiteral("Consulter l'historique"),
        [history] { history->mnu_EditViewHistory_Click(); });
    add(QStringLiteral("mnuHistoryHtml"), QStringLiteral("Afficher l'historique en html"),
        [&window, history] { HistoryPages::showHistoryPage(window, *history); });
    add(QStringLiteral("mnu_Session"), QStringLiteral("Editer le d\u00e9tail de la session"),
        [&window, history] { HistoryPages::showSessionPage(window, *history, HistoryPages::EditPage); });
}

frmHistory *History::historyWindow(const frmBrowser &window)
{
    return window.findChild<frmHistory *>(QStringLiteral("frmHistory"), Qt::FindDirectChildrenOnly);
}
