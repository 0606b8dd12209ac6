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

void BrowserCommands::install(frmBrowser &window)
{
    if (of(window))
        return;
    auto *commands = new BrowserCommands(window);
    commands->addressBar().GetTypedURLs();
}

BrowserCommands *BrowserCommands::of(const frmBrowser &window)
{
    return window.findChild<BrowserCommands *>(QString(), Qt::FindDirectChildrenOnly);
}
