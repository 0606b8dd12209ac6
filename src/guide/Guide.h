#pragma once

class EngineMenus;
class Registry;
class frmBrowser;

// The research guide's menus: "&Signets", "Moteurs", "Méthode", "Activités"
// and "&?", with the about box behind "Support technique".
class Guide {
public:
    // Fills the window's (empty) guide menus and makes the registry answer the
    // system information program. Called once, after the window is made and
    // before its load step.
    static void install(frmBrowser &window, Registry &registry);
    // The engine entries of the window, for the tool bar's search drop-down.
    static EngineMenus *engineMenus(const frmBrowser &window);
};
