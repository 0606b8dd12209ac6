#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// The main window's layout, computed in twips without touching a widget.
//
// ArrangeMainWindow takes every value the layout reads (the window's scale
// rectangle, the bar heights, the pane sizes, the flags, the pane-size choice
// of the docked editor and the geometry the run starts from) and returns what
// the run sets on each control. The caller applies the result to the widgets,
// converting twips to pixels at the very end, and keeps the geometry in twips
// for the next run (the layout reads back sizes it set itself).
class MainLayout {
public:
    // The pane sizes offered by the editor's pane-size list (Combo3).
    static inline const QString QuarterPage = QStringLiteral("en 1/4 page");
    static inline const QString HalfPage = QStringLiteral("en 1/2 page");
    static inline const QString ThreeQuarterPage = QStringLiteral("en 3/4 page");
    static inline const QString WholePage = QStringLiteral("en 1 page");

    // Left of a browser laid out of view while an editor takes the whole page.
    static constexpr double OutOfViewLeft = 100000;
    // Height of the captioned main tool bar and minimum height of its band.
    static constexpr double CaptionedToolBarHeight = 800;
    // The editor tool bar's height as designed.
    static constexpr double DesignToolbar1Height = 390;

    struct Rect {
        double Left = 0, Top = 0, Width = 0, Height = 0;
        friend bool operator==(const Rect &, const Rect &) = default;
    };

    // What one run did to one control; an empty field was left alone.
    struct Change {
        std::optional<double> Left, Top, Width, Height;
        std::optional<bool> Visible;
        bool moved() const { return Left || Top || Width || Height; }
        Rect appliedTo(Rect r) const;
    };

    // The working rectangle shared by the layout and the progress bar's
    // placement; each run starts from what the previous one left.
    struct State {
        float LayoutLeft = 0, LayoutTop = 0, LayoutWidth = 0;
        qint32 LayoutHeight = 0;
        friend bool operator==(const State &, const State &) = default;
    };

    struct Input {
        double ScaleLeft = 0, ScaleTop = 0, ScaleWidth = 0, ScaleHeight = 0;
        double Width = 0;                 // the window's outer width
        double CoolBarHeight = 0;         // CoolBar1
        double StatusBarTop = 0;          // StatusBar, in client coordinates
        double StatusBarHeight = 0;       // 250, or 0 while it is hidden
        std::array<double, 4> PanelWidths{0, 4000, 1000, 1000};   // status panels 1 to 4
        double TreeWidth = 3360;          // treeFavorites
        double LabelWidth = 1935;         // FavoritesCoolBar
        double LabelHeight = 345;
        // The editor tool bar's height. A bar taller than its design height
        // (the platform's buttons, or lists wrapped onto a second row) takes
        // the difference from the docked editor's height, so that the editor
        // still ends where the page area ends.
        double Toolbar1Height = DesignToolbar1Height;
        // The height of the tab strip's row of tabs. The page is laid 340 twips
        // under the strip's top, the height of the row as designed; a taller row
        // (the platform's tabs) moves the page and the docked editor down by the
        // difference, so that the page never covers the tabs.
        double TabHeaderHeight = 340;
        // Geometry before the run of the controls whose place the run reuses.
        Rect CoolBar1, cboAddress, TabStrip1, ActiveBrowser;
        qint16 FavoritesPaneShown = 0;    // non-zero: the pane is shown
        qint16 HtmlEditorOpen = 0;        // non-zero: the HTML editor is open
        qint16 TextEditorOpen = 0;        // -1 (and only -1): the text editor is open
        qint16 CaptionedToolbar = 0;      // 1: the main tool bar shows captions
        QString Combo3Text;
        State state;
    };

    struct Result {
        Change CoolBar1, cboAddress, FavoritesCoolBar, cmdCloseFavorites, treeFavorites, TabStrip1,
            ActiveBrowser, Toolbar1, DHTMLEdit1, Rtf, ProgressBar;
        std::optional<double> Panel1Width;
        std::optional<bool> Panel1Visible;
        // Captions for tbToolBar's buttons by index, and the heights of the
        // captioned tool bar; empty when the tool bar is not captioned.
        QList<QPair<int, QString>> ToolBarCaptions;
        std::optional<double> ToolBarHeight, Band1MinHeight;
        qint32 ScaleFactor = 0;           // 100, or 0 when the client width rounds to 0
        State state;                      // the working rectangle after the run
    };

    struct ProgressInput {
        double Panel2Left = 0, Panel2Width = 0;
        double StatusBarTop = 0, StatusBarHeight = 0;
        State state;
    };

    struct ProgressResult {
        Change ProgressBar;
        State state;
    };

    static Result ArrangeMainWindow(const Input &in);
    // Lays the progress bar over status panel 2 and shows it. Stops at its
    // first failing step, keeping what the earlier steps did.
    static ProgressResult PlaceProgressBar(const ProgressInput &in);

    // The captions of the captioned main tool bar, by button index.
    static QList<QPair<int, QString>> toolBarCaptions();
};
