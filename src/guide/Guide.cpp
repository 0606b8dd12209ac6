// Installs the research guide's menus and the about box.
#include "guide/Guide.h"

#include "browser/frmBrowser.h"
#include "guide/EngineMenus.h"
#include "guide/GuideMenus.h"
#include "guide/HelpMenu.h"
#include "guide/frmAbout.h"

EngineMenus &Guide::install(frmBrowser &window, Registry &registry)
{
    frmAbout::provideSystemInformationPath(registry);
    auto *engines = new EngineMenus(window);
    // The help menu's own items come first, then the glossary and lexicon that GuideMenus appends.
    new HelpMenu(window, registry);
    new GuideMenus(window);
    return *engines;
}
