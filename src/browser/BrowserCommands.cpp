// Puts the address bar, the page and edit commands and the view menu in place on a main window.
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
    if (BrowserCommands *made = of(window))
        return *made;
    auto *commands = new BrowserCommands(window);
    commands->addressBar().GetTypedURLs();
    return *commands;
}

BrowserCommands *BrowserCommands::of(const frmBrowser &window)
{
    return window.browserCommands();
}
