#pragma once

#include <QObject>

class Registry;
class frmBrowser;

// The first part of the help menu "&?": "Support technique" (the about box),
// "Aide et mise à jour" and the separator that the guide pages follow.
class HelpMenu : public QObject {
    Q_OBJECT
public:
    HelpMenu(frmBrowser &window, const Registry &registry);

    void mnu_About_Click();   // shows the about box; once it has closed, compares the address text
    void mnuAide_Click();     // the help page, always in a new tab

    static QString helpPage() { return QStringLiteral("/Aide/Aide.htm"); }

private:
    void aboutClosed();

    frmBrowser &m_window;
    const Registry &m_registry;
};
