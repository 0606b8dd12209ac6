#include "guide/Guide.h"

#include "browser/frmBrowser.h"
#include "guide/EngineMenus.h"
#include "guide/GuideMenus.h"
#include "guide/HelpMenu.h"
#include "guide/frmAbout.h"

#include <QHash>
#include <QPointer>

namespace {

// The engine entries of each main window (one in the program, one per test).
QHash<const frmBrowser *, QPointer<EngineMenus>> &engines()
{
    static QHash<const frmBrowser *, QPointer<EngineMenus>> all;
    return all;
}

} // namespace

void Guide::install(frmBrowser &window, Registry &registry)
{
    frmAbout::provideSystemInformationPath(registry);
    engines().insert(&window, new EngineMenus(window));
    // The help menu's own items come first, then the glossary and lexicon that GuideMenus appends.
    new HelpMenu(window, registry);
    new GuideMenus(window);
}

EngineMenus *Guide::engineMenus(const frmBrowser &window)
{
    return engines().value(&window);
}
