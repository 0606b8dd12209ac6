#pragma once

#include "browser/MainLayout.h"

#include <QRect>
#include <QSize>

class MainToolBar;
class QComboBox;
class QLabel;
class QProgressBar;
class QTabBar;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QWidget;
class StatusPanels;
class frmBrowser;

// Applies the main window's layout (MainLayout, in twips) to its widgets, and
// keeps the geometry that the layout reads back on its next run.
class MainWindowLayout {
public:
    // The widgets it places, all in the window's client area.
    struct Widgets {
        QWidget *client;
        QWidget *coolBar;
        QWidget *addressBand;
        QLabel *addressCaption;
        QComboBox *address;
        MainToolBar *toolBar;
        QLabel *favoritesCaption;
        QToolButton *closeFavorites;
        QTreeWidget *favorites;
        QTabBar *tabStrip;
        QToolBar *editorBar;
        QComboBox *editorShare;
        StatusPanels *statusBar;
        QProgressBar *progressBar;
    };
    // The panes shown, the editors open and the active browser are read from `window`.
    MainWindowLayout(const frmBrowser &window, const Widgets &widgets);

    // The smallest window, in pixels.
    static QSize minimumSize();

    // Lays every pane out (ArrangeMainWindow).
    void arrange();
    // Places the progress bar over status panel 2.
    void placeProgressBar();
    // Where the active browser goes, in pixels of the client area.
    QRect browserGeometry() const;
    // The docked editors' widgets, placed under the page.
    void setEditorWidgets(QWidget *htmlEditor, QWidget *textEditor);
    // Status bar height in twips: 255 at design, 250 or 0 after "Barre d'état".
    void setStatusBarHeight(int twips) { m_statusBarHeight = twips; }

private:
    // The address combo's width in pixels for the layout's width in twips.
    int addressWidth(double layoutWidth) const;

    static constexpr int kAddressMinimumWidth = 2250;   // twips: about 30 characters of an address
    // The smallest window, in twips (800 x 480 pixels at 96 DPI): both tool
    // bars keep every command in sight there, beside the favorites pane too,
    // and a maximized window on a screen of 800 x 600 pixels is that large.
    static constexpr int kMinimumWidth = 12000, kMinimumHeight = 7200;

    const frmBrowser &m_window;
    Widgets m_w;
    QWidget *m_htmlEditor = nullptr;   // DHTMLEdit1
    QWidget *m_textEditor = nullptr;   // Rtf
    // The twips geometry the layout reads back from its own previous run.
    MainLayout::Rect m_coolBar, m_address, m_tabStrip, m_activeBrowser;
    MainLayout::State m_layoutState;
    int m_statusBarHeight = 255;
    bool m_arranging = false;
};
