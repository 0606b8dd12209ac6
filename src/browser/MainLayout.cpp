// The main window's layout, worked out in twips from the bar heights, pane sizes and flags.
#include "browser/MainLayout.h"

#include "platform/VbMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Change = MainLayout::Change;
using Rect = MainLayout::Rect;

// A 32-bit integer, to nearest with halves to even; none when it overflows
// (the assignment that needs it is then skipped).
std::optional<qint32> rounded(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    const qint64 r = VbMath::roundHalfEven(v);
    if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(r);
}

void assignRounded(qint32 &target, double v)
{
    if (const auto r = rounded(v))
        target = *r;
}

// Positions are single-precision values on the controls.
double single(double v) { return double(float(v)); }

// Moves a control; `model` (when the run reads the control back) follows.
void move(Change &c, Rect *model, double left, double top, double width,
          std::optional<double> height = std::nullopt)
{
    c.Left = single(left);
    c.Top = single(top);
    c.Width = single(width);
    if (height)
        c.Height = single(*height);
    if (model)
        *model = c.appliedTo(*model);
}

// Left x R \ 100, none when the product overflows.
std::optional<double> scaledLeft(double left, qint32 r)
{
    const auto product = rounded(single(left) * double(r));
    if (!product)
        return std::nullopt;
    return double(VbMath::intDiv(*product, 100));
}

} // namespace

MainLayout::Rect MainLayout::Change::appliedTo(Rect r) const
{
    r.Left = Left.value_or(r.Left);
    r.Top = Top.value_or(r.Top);
    r.Width = Width.value_or(r.Width);
    r.Height = Height.value_or(r.Height);
    return r;
}

QList<QPair<int, QString>> MainLayout::toolBarCaptions()
{
    return {{1, QStringLiteral("Précédent")},  {2, QStringLiteral("Suivant")},
            {4, QStringLiteral("Arrêter")},    {5, QStringLiteral("Actualiser")},
            {6, QStringLiteral("Démarrage")},  {7, QStringLiteral("Rechercher")},
            {8, QStringLiteral("Historique")}, {9, QStringLiteral("Favoris")},
            {11, QStringLiteral("Messagerie")}, {12, QStringLiteral("Imprimer")}};
}

MainLayout::Result MainLayout::ArrangeMainWindow(const Input &in)
{
    Result out;
    State &st = out.state;
    st = in.state;

    const double SL = in.ScaleLeft, ST = in.ScaleTop, SW = in.ScaleWidth, SH = in.ScaleHeight;
    const double FW = in.Width, CBH = in.CoolBarHeight, SBH = in.StatusBarHeight;
    const double TW = in.TreeWidth, LW = in.LabelWidth, LH = in.LabelHeight, T1H = in.Toolbar1Height;
    const bool P = in.FavoritesPaneShown != 0;
    const bool htmlOpen = in.HtmlEditorOpen != 0;
    const bool textOpen = in.TextEditorOpen == -1;
    const QString &choice = in.Combo3Text;
    const double taller = std::max(0.0, T1H - DesignToolbar1Height);   // taken from the editor

    // The two controls the run reads back after moving them.
    Rect tabStrip = in.TabStrip1;
    Rect browser = in.ActiveBrowser;

    // 1. Scale factor: a failed division (client width rounding to 0) leaves 0.
    const auto hundredTimes = rounded(SW * 100), whole = rounded(SW);
    if (hundredTimes && whole && *whole != 0) {
        const qint64 r = VbMath::intDiv(*hundredTimes, *whole);
        if (r >= std::numeric_limits<qint32>::min() && r <= std::numeric_limits<qint32>::max())
            out.ScaleFactor = qint32(r);
    }
    const qint32 R = out.ScaleFactor;

    // 2. Captioned tool bar, again at every run.
    if (in.CaptionedToolbar == 1) {
        out.ToolBarCaptions = toolBarCaptions();
        out.ToolBarHeight = CaptionedToolBarHeight;
        out.Band1MinHeight = CaptionedToolBarHeight;
    }

    // 3 and 4. Cool bar and address combo span the client width; no height given.
    if (const auto left = scaledLeft(in.CoolBar1.Left, R))
        move(out.CoolBar1, nullptr, *left, in.CoolBar1.Top, SW);
    if (const auto left = scaledLeft(in.cboAddress.Left, R))
        move(out.cboAddress, nullptr, *left, in.cboAddress.Top, SW - 1300);

    // 5. Favorites pane.
    if (P) {
        out.FavoritesCoolBar.Top = single(CBH + ST + 30);
        out.FavoritesCoolBar.Left = single(SL + 60);
        out.cmdCloseFavorites.Top = single(CBH + ST + 20);
        out.cmdCloseFavorites.Left = single(TW - 350);
        st.LayoutTop = float(CBH + ST + LH);
        assignRounded(st.LayoutHeight, SH - CBH - LH - SBH);
        if (st.LayoutHeight <= 0) {
            out.treeFavorites.Visible = false;
        } else {
            move(out.treeFavorites, nullptr, 20, st.LayoutTop, TW, st.LayoutHeight);
            out.treeFavorites.Visible = true;
        }
    }

    // 6. Tab strip, under the cool bar, over the outer width, but never past
    // the client's right edge: the outer width (and, beside the favorites
    // pane, the label's width taken for the tree's) would put the end of the
    // strip and its scroll arrows out of sight.
    st.LayoutLeft = float(P ? TW + SL : SL);
    st.LayoutTop = float(CBH + ST);
    st.LayoutWidth = float(std::min(P ? FW - LW - 500 : FW, SL + SW - double(st.LayoutLeft)));
    assignRounded(st.LayoutHeight, SH - CBH - SBH);
    if (st.LayoutHeight > 0 && st.LayoutWidth > 0) {
        move(out.TabStrip1, &tabStrip, st.LayoutLeft, st.LayoutTop, st.LayoutWidth, st.LayoutHeight);
        out.TabStrip1.Visible = true;
    } else {
        out.TabStrip1.Visible = false;
    }

    // 7. Browser area, inside the tab strip as it now stands.
    st.LayoutLeft = float(tabStrip.Left + 40);
    const double below = std::max(0.0, in.TabHeaderHeight - 340);   // the row of tabs past its design height
    st.LayoutTop = float(tabStrip.Top + 340 + below);
    assignRounded(st.LayoutHeight, tabStrip.Height - 400 - below);
    st.LayoutWidth = float(P ? SW - TW : tabStrip.Width - 120);
    out.Toolbar1.Left = single(P ? TW + SL + 50 : SL + 50);

    // 8. Active browser: the HTML editor's share, or the whole area.
    if (st.LayoutHeight > 0 && st.LayoutWidth > 0) {
        const double h = st.LayoutHeight;
        if (htmlOpen) {
            if (choice == WholePage)
                move(out.ActiveBrowser, &browser, OutOfViewLeft, st.LayoutTop, st.LayoutWidth, h);
            if (choice == ThreeQuarterPage)
                move(out.ActiveBrowser, &browser, st.LayoutLeft, st.LayoutTop, st.LayoutWidth, h / 4);
            if (choice == HalfPage)
                move(out.ActiveBrowser, &browser, st.LayoutLeft, st.LayoutTop, st.LayoutWidth, h / 2);
            if (choice == QuarterPage)
                move(out.ActiveBrowser, &browser, st.LayoutLeft, st.LayoutTop, st.LayoutWidth, h * 0.75);
            out.DHTMLEdit1.Visible = true;
        } else {
            move(out.ActiveBrowser, &browser, st.LayoutLeft, st.LayoutTop, st.LayoutWidth, h);
            out.DHTMLEdit1.Visible = false;
        }
        out.ActiveBrowser.Visible = true;
    } else {
        out.ActiveBrowser.Visible = false;
    }

    // 9. Text editor, under the browser. Its tool bar spans the editor's
    // width from its own left, as the HTML editor's does, whichever editor
    // opened first.
    if (textOpen) {
        st.LayoutLeft = float(P ? TW + SL : SL);
        out.Toolbar1.Left = single(st.LayoutLeft + 50.0);
        out.Toolbar1.Width = single(st.LayoutWidth - 50.0);
        out.Toolbar1.Visible = true;
        const double h = st.LayoutHeight;
        if (choice == WholePage) {
            st.LayoutTop = float(CBH + ST + T1H + 40);
            out.Toolbar1.Top = single(CBH + ST);
            move(out.ActiveBrowser, &browser, OutOfViewLeft, st.LayoutTop, st.LayoutWidth, h);
            assignRounded(st.LayoutHeight, h - taller);
        }
        // The browser keeps the top share; the editor tool bar and the editor follow it.
        const auto share = [&](double browserHeight) {
            move(out.ActiveBrowser, &browser, st.LayoutLeft, st.LayoutTop, st.LayoutWidth, browserHeight);
            const double BH = browser.Height;
            st.LayoutTop = float(CBH + ST + T1H + BH + 400 + below);
            out.Toolbar1.Top = single(CBH + ST + BH + 380 + below);
            return BH;
        };
        if (choice == ThreeQuarterPage)
            assignRounded(st.LayoutHeight, share(h / 4) * 2.8 - taller);
        if (choice == HalfPage)
            assignRounded(st.LayoutHeight, share(h / 2) - 400 - taller);
        if (choice == QuarterPage)
            assignRounded(st.LayoutHeight, share(h * 0.75) / 3.9 - taller);
        if (st.LayoutHeight <= 0) {
            out.Rtf.Visible = false;
        } else {
            move(out.Rtf, nullptr, st.LayoutLeft, st.LayoutTop, st.LayoutWidth, st.LayoutHeight);
            out.Rtf.Visible = true;
        }
    } else {
        out.Rtf.Visible = false;
    }

    // 10. HTML editor, under the browser, with the editor tool bar over it.
    if (htmlOpen) {
        const double BH = browser.Height;
        if (P) {
            st.LayoutLeft = float(TW + SL);
            st.LayoutWidth = float(SW - TW);
        } else {
            st.LayoutLeft = float(SL + 80);
        }
        st.LayoutTop = float(CBH + ST + BH + 370 + below);
        move(out.Toolbar1, nullptr, st.LayoutLeft, st.LayoutTop, st.LayoutWidth);
        out.Toolbar1.Visible = true;
        st.LayoutTop = float(CBH + ST + BH + T1H + 400 + below);
        if (choice == WholePage) {
            st.LayoutTop = float(CBH + ST + T1H + 40);
            out.Toolbar1.Top = single(CBH + ST);
            assignRounded(st.LayoutHeight, BH - taller);
        }
        if (choice == ThreeQuarterPage)
            assignRounded(st.LayoutHeight, BH * 2.8 - taller);
        if (choice == HalfPage)
            assignRounded(st.LayoutHeight, BH - 400 - taller);
        if (choice == QuarterPage)
            assignRounded(st.LayoutHeight, BH / 3.9 - taller);
        if (st.LayoutHeight <= 0) {
            out.DHTMLEdit1.Visible = false;
        } else {
            if (!P)
                st.LayoutLeft = float(SL + 40);
            move(out.DHTMLEdit1, nullptr, st.LayoutLeft, st.LayoutTop, st.LayoutWidth, st.LayoutHeight);
            out.DHTMLEdit1.Visible = true;
        }
    }

    // 11. Status panel 1 takes what panels 2 to 4 leave, or hides.
    st.LayoutWidth = float(SW - (in.PanelWidths[1] + in.PanelWidths[2] + in.PanelWidths[3]));
    if (st.LayoutWidth > 0) {
        out.Panel1Width = st.LayoutWidth;
        out.Panel1Visible = true;
    } else {
        out.Panel1Visible = false;
    }

    // 12. Progress bar over panel 2; a hidden panel 1 takes no room.
    ProgressInput progress;
    progress.Panel2Left = *out.Panel1Visible ? *out.Panel1Width : 0;
    progress.Panel2Width = in.PanelWidths[1];
    progress.StatusBarTop = in.StatusBarTop;
    progress.StatusBarHeight = SBH;
    progress.state = st;
    const ProgressResult placed = PlaceProgressBar(progress);
    out.ProgressBar = placed.ProgressBar;
    st = placed.state;
    return out;
}

MainLayout::ProgressResult MainLayout::PlaceProgressBar(const ProgressInput &in)
{
    ProgressResult out;
    State &st = out.state;
    st = in.state;
    st.LayoutLeft = float(in.Panel2Left + 10);
    st.LayoutTop = float(in.StatusBarTop);
    st.LayoutWidth = float(in.Panel2Width);
    const auto height = rounded(in.StatusBarHeight);
    if (!height)
        return out;
    st.LayoutHeight = *height;
    move(out.ProgressBar, nullptr, st.LayoutLeft, st.LayoutTop, st.LayoutWidth, st.LayoutHeight);
    out.ProgressBar.Visible = true;
    return out;
}
