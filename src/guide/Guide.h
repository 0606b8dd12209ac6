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
    // before its load step. Returns the engine entries, the part others use.
    static EngineMenus &install(frmBrowser &window, Registry &registry);
};
