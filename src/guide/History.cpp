// Installs the history: its store, its window, the session log and the tools menu commands.
#include "guide/History.h"

#include "browser/frmBrowser.h"
#include "guide/GuideKeys.h"
#include "guide/HistoryPages.h"
#include "guide/HistoryStore.h"
#include "guide/SessionLog.h"
#include "guide/frmHistory.h"

#include <QMenu>

namespace {
const QString kWindow = QStringLiteral("frmHistory");
}

HistoryStore &History::install(frmBrowser &window)
{
    if (HistoryStore *installed = store(window))
        return *installed;
    auto *history = new HistoryStore(window);
    new SessionLog(window, *history);
    window.setVisitedAddresses(history);
    // The favorites tree's build at start-up is the history window's first use:
    // the file is read meanwhile, while the first page loads.
    QObject::connect(&window, &frmBrowser::favoritesLoading, history, &HistoryStore::loadSoon);
    window.windows().registerWindow(kWindow, [&window, history] { return new frmHistory(window, *history); });

    QMenu *tools = window.mnu_Tools();
    window.addMenuCommand(tools, Keys::mnu_EditViewHistory, QStringLiteral("Consulter l'historique"),
                          [&window] { historyWindow(window)->mnu_EditViewHistory_Click(); });
    window.addMenuCommand(tools, Keys::mnuHistoryHtml, QStringLiteral("Afficher l'historique en html"),
                          [&window, history] { HistoryPages::showHistoryPage(window, *history); });
    window.addMenuCommand(tools, Keys::mnu_Session, QStringLiteral("Editer le d\u00e9tail de la session"),
                          [&window, history] { HistoryPages::showSessionPage(window, *history, HistoryPages::EditPage); });
    return *history;
}

HistoryStore *History::store(frmBrowser &window)
{
    return dynamic_cast<HistoryStore *>(window.visitedAddresses());
}

frmHistory *History::historyWindow(frmBrowser &window)
{
    return window.windows().window<frmHistory>(kWindow);
}
