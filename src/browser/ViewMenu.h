#pragma once

#include <QObject>
#include <array>

class QAction;
class QActionGroup;
class QMenu;
class WebBrowser;
class frmBrowser;

// What the main window shows: the text size of the active page, its source,
// the pop-up rule, and the three bars ("&Affichage" and "Barres d'outils").
class ViewMenu : public QObject {
    Q_OBJECT
public:
    explicit ViewMenu(frmBrowser &window);

    // The zoom factor of text size level 0 ("La plus petite") to 4 ("La plus
    // grande"); level 2, "Moyenne", is the engine's default of 1.
    static qreal zoomFactor(int level);
    // The level a browser was last given ("Moyenne" when it never was).
    static int textSizeLevel(const WebBrowser *browser);

    // Zooms the active tab's page to `level`; the tab keeps it across loads.
    void setTextSize(int level);
    void ViewSource();

    QMenu *mnuTaille = nullptr;
    std::array<QAction *, 5> mnuTailleItems{};   // mnuTaille1 ("La plus grande") to mnuTaille5
    QAction *mnu_Source = nullptr;
    QMenu *mnu_barres = nullptr;
    QAction *mnu_Icones = nullptr;
    QAction *mnu_Adresse = nullptr;
    QAction *mnu_Etat = nullptr;

private:
    void applyTextSize(WebBrowser *browser);
    void popUpToggled(bool allowed);
    void showAddressBar(bool shown);
    void showStatusBar(bool shown);

    frmBrowser &m_window;
    QActionGroup *m_sizes = nullptr;
};
