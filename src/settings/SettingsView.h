#pragma once

#include <QString>

// What loading the settings shows in the main window: the check marks of
// "Connexion", "Déconnexion" and the pop-up item, and status panel 2.
class SettingsView {
public:
    virtual ~SettingsView() = default;
    virtual void setStatusPanel2(const QString &text) = 0;
    virtual void setConnectionChecks(bool online) = 0;   // mnu_Workinline checked when online, mnu_WorkOffline otherwise
    virtual void setPopUpCheck(bool allowed) = 0;        // mnuPopUp
};
