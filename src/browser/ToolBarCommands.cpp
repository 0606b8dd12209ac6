// The tool bar commands the main window does not run itself: home, search with its engines, mail.
#include "browser/ToolBarCommands.h"

#include "browser/CommandKeys.h"
#include "browser/MainToolBar.h"
#include "browser/WindowCommands.h"
#include "browser/frmBrowser.h"
#include "platform/Shell.h"
#include "platform/WebBrowser.h"
#include "settings/Settings.h"

#include <QMenu>
#include <QTabBar>

const QList<ToolBarCommands::EngineKey> &ToolBarCommands::engineKeys()
{
    static const QList<EngineKey> keys{
        {QStringLiteral("Google"), 4},
        {QStringLiteral("Yahoo"), 9},
        {QStringLiteral("Nomade"), 7},
        {QStringLiteral("Altavista"), 1},
        {QStringLiteral("Lycos"), 5},
        {QStringLiteral("Voila"), 8},
        {QStringLiteral("Excite"), 2},
        {QStringLiteral("Kartoo"), 11},
        {QStringLiteral("Educasource"), 15},
        {QStringLiteral("Spinoo"), 22},
        {QStringLiteral("Educnet"), 17},
        {QStringLiteral("Educlic"), 16},
    };
    return keys;
}

ToolBarCommands::ToolBarCommands(frmBrowser &window) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("ToolBarCommands"));
    m_window.registerCommand(Keys::Home, [this] {
        m_window.DeleteAllTabs();
        if (WebBrowser *b = m_window.ActiveBrowser())
            b->Navigate(WindowCommands::startPage(m_window.paths().appDir));
    });
    m_window.registerCommand(Keys::Search, [this] {
        m_window.NewTab(searchHome, TabModel::PlainTab);
        m_window.TabStrip1()->setTabText(m_window.CurrentTab() - 1, QStringLiteral("Moteur Google"));
    });
    m_window.registerCommand(Keys::Mel, [] {
        ShellOpenFile(QStringLiteral("Open"), QStringLiteral("mailto:"), QStringLiteral("0"), QStringLiteral("0"), 1);
    });
    for (const EngineKey &e : engineKeys())
        m_window.registerCommand(e.key, [this, command = QStringLiteral("mnu_") + e.key] { m_window.runCommand(command); });
    if (QMenu *list = m_window.tbToolBar()->dropDown(QStringLiteral("Search")))
        connect(list, &QMenu::aboutToShow, this, &ToolBarCommands::refreshEngineCaptions);
}

void ToolBarCommands::refreshEngineCaptions()
{
    const Settings &s = m_window.settings();
    for (const EngineKey &e : engineKeys())
        if (QAction *item = m_window.tbToolBar()->menuItem(e.key))
            item->setText(s.EngineCaptions[e.entry]);
}
