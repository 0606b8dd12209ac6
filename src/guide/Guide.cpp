#include "guide/Guide.h"

#include "browser/frmBrowser.h"
#include "guide/EngineMenus.h"
#include "guide/GuideMenus.h"
#include "guide/HelpMenu.h"
#include "guide/frmAbout.h"

void Guide::install(frmBrowser &window, Registry &registry)
{
    frmAbout::provideSystemInformationPath(registry);
    new EngineMenus(window);
    // The help menu's own items come first, then the glossary and lexicon that GuideMenus appends.
    new HelpMenu(window, registry);
    new GuideMenus(window);
}

EngineMenus *Guide::engineMenus(const frmBrowser &window)
{
    return window.findChild<EngineMenus *>(QString(), Qt::FindDirectChildrenOnly);
}
