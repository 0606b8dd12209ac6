#pragma once

#include <QObject>

class QAction;
class frmBrowser;

// The notes window, the site-list windows and the rubric list: their menu
// items in "&Outils" and their windows in the main window's registry.
class Notes : public QObject {
    Q_OBJECT
public:
    // Once per window; the part lives as long as the window.
    static void install(frmBrowser &window);

    // "Prise de notes": the page's selection copied, the notes window shown
    // (loaded first when it is not), the operation recorded for the session log.
    static void takeNote(frmBrowser &window);
    // "Base personnelle" (personal) or "Base générale": the site-list window on that list.
    void showSiteList(bool personal);

    // "Base personnelle" and "Base générale": their check marks ask the site-list window for its table.
    QAction *mnuBase1() const { return m_mnuBase1; }
    QAction *mnuBase2() const { return m_mnuBase2; }

private:
    explicit Notes(frmBrowser &window);

    frmBrowser &m_window;
    QAction *m_mnuBase1 = nullptr;
    QAction *m_mnuBase2 = nullptr;
};
