#pragma once

class frmBrowser;

// The notes window, the site-list windows and the rubric list: their menu
// items in "&Outils" and their windows in the main window's registry.
class Notes {
public:
    static void install(frmBrowser &window);

    // "Prise de notes": the page's selection copied, the notes window shown
    // (loaded first when it is not), the operation recorded for the session log.
    static void takeNote(frmBrowser &window);
    // "Base personnelle" (personal) or "Base générale": the site-list window on that list.
    static void showSiteList(frmBrowser &window, bool personal);
};
