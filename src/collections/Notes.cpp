// Installs the notes, site-list and rubric windows and their items in the tools menu.
#include "collections/Notes.h"

#include "browser/BrowserCommands.h"
#include "browser/PageCommands.h"
#include "browser/frmBrowser.h"
#include "collections/CollectionKeys.h"
#include "collections/frmEnotes.h"
#include "collections/frmFavs.h"
#include "collections/frmListe.h"
#include "collections/frmRub.h"
#include "platform/WaitCursor.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace {

void bringForward(QWidget *w)
{
    if (!w)
        return;
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace

void Notes::install(frmBrowser &window)
{
    if (!window.windows().isRegistered(QStringLiteral("frmEnotes")))   // installed once per window
        new Notes(window);
}

Notes::Notes(frmBrowser &window) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("Notes"));
    WindowRegistry &windows = window.windows();
    windows.registerWindow(QStringLiteral("frmEnotes"), [&window] { return new frmEnotes(window); });
    windows.registerWindow(QStringLiteral("frmFavs"), [&window, this] { return new frmFavs(window, *this); });
    windows.registerWindow(QStringLiteral("frmListe"), [&window] { return new frmListe(window); });
    windows.registerWindow(QStringLiteral("frmRub"), [&window] { return new frmRub(window); });

    QMenu *tools = window.mnu_Tools();
    window.addMenuCommand(tools, Keys::mnu_Enotes, QStringLiteral("Prise de notes"),
                          [&window] { takeNote(window); });
    QMenu *sites = window.addSubmenu(tools, QStringLiteral("mnu_sites"), QStringLiteral("Liste de sites web"));
    auto list = [&](const QString &name, const QString &caption, bool personal) {
        QAction *item = window.addMenuCommand(sites, name, caption, [this, personal] { showSiteList(personal); });
        item->setCheckable(true);
        return item;
    };
    m_mnuBase1 = list(Keys::mnuBase1, QStringLiteral("Base personnelle"), true);
    m_mnuBase2 = list(Keys::mnuBase2, QStringLiteral("Base g\u00e9n\u00e9rale"), false);
}

void Notes::takeNote(frmBrowser &window)
{
    QGuiApplication::clipboard()->clear();
    WaitCursor wait;
    // The copy command puts the page's selection on the clipboard before it returns.
    if (window.commands().hasCommand(Keys::mnu_EditCopy))
        window.runCommand(Keys::mnu_EditCopy);
    else if (BrowserCommands *commands = BrowserCommands::of(window))
        commands->pageCommands().mnu_EditCopy->trigger();
    bringForward(window.windows().window(QStringLiteral("frmEnotes")));
    window.setSessionOp(frmBrowser::OpNoteTaking, QStringLiteral("-Prise de notes-"));
}

void Notes::showSiteList(bool personal)
{
    // The item asked for is the one checked: the other list's mark is cleared.
    m_mnuBase1->setChecked(personal);
    m_mnuBase2->setChecked(!personal);
    WaitCursor wait;
    bringForward(m_window.windows().window(QStringLiteral("frmFavs")));
}
