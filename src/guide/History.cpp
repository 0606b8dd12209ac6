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

    QMenu *tools = window.mnu_Tools;
    window.addMenuCommand(tools, QStringLiteral("mnu_EditViewHistory"), QStringLiteral("Consulter l'historique"),
                          [history] { history->mnu_EditViewHistory_Click(); });
    window.addMenuCommand(tools, QStringLiteral("mnuHistoryHtml"), QStringLiteral("Afficher l'historique en html"),
                          [&window, history] { HistoryPages::showHistoryPage(window, *history); });
    window.addMenuCommand(tools, QStringLiteral("mnu_Session"), QStringLiteral("Editer le d\u00e9tail de la session"),
                          [&window, history] { HistoryPages::showSessionPage(window, *history, HistoryPages::EditPage); });
}

frmHistory *History::historyWindow(const frmBrowser &window)
{
    return window.findChild<frmHistory *>(QStringLiteral("frmHistory"), Qt::FindDirectChildrenOnly);
}
