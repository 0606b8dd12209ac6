#pragma once

#include <QObject>

class AddressBar;
class PageCommands;
class ViewMenu;
class frmBrowser;

// The address bar, the page and edit commands and the view menu of one main
// window, put in place together with their menu items.
class BrowserCommands : public QObject {
    Q_OBJECT
public:
    // Builds them on `window` (its menus, bars and address combo must exist) and
    // reads the typed addresses into the address list. A second call only
    // returns those of the first.
    static BrowserCommands &install(frmBrowser &window);
    // Those of `window`; nullptr before install().
    static BrowserCommands *of(const frmBrowser &window);

    AddressBar &addressBar() const { return *m_addressBar; }
    PageCommands &pageCommands() const { return *m_pageCommands; }
    ViewMenu &viewMenu() const { return *m_viewMenu; }

private:
    explicit BrowserCommands(frmBrowser &window);

    ViewMenu *m_viewMenu = nullptr;
    PageCommands *m_pageCommands = nullptr;
    AddressBar *m_addressBar = nullptr;
};
