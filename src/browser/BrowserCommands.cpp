#include "browser/BrowserCommands.h"

#include "browser/AddressBar.h"
#include "browser/PageCommands.h"
#include "browser/ViewMenu.h"
#include "browser/frmBrowser.h"

BrowserCommands::BrowserCommands(frmBrowser &window)
    : QObject(&window),
      m_viewMenu(new ViewMenu(window)),
      m_pageCommands(new PageCommands(window)),
      m_addressBar(new AddressBar(window))
{
    setObjectName(QStringLiteral("BrowserCommands"));
}

BrowserCommands &BrowserCommands::install(frmBrowser &window)
{
    if (!window.m_browserCommands) {
        window.m_browserCommands = new BrowserCommands(window);
        window.m_browserCommands->addressBar().GetTypedURLs();
    }
    return *window.m_browserCommands;
}

BrowserCommands *BrowserCommands::of(const frmBrowser &window)
{
    return window.m_browserCommands;
}
