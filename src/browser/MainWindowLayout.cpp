// Puts the main window's widgets where the twips layout (MainLayout) says.
#include "browser/MainWindowLayout.h"

#include "browser/MainToolBar.h"
#include "browser/StatusPanels.h"
#include "browser/frmBrowser.h"
#include "platform/Twips.h"
#include "platform/WebBrowser.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {
QRect pixels(const MainLayout::Rect &r)
{
    return QRect(Twips::toPixels(int(std::lround(r.Left))), Twips::toPixels(int(std::lround(r.Top))),
                 std::max(0, Twips::toPixels(int(std::lround(r.Width)))),
                 std::max(0, Twips::toPixels(int(std::lround(r.Height)))));
}

// Moves `w` as `c` says, from `model` (the twips the layout keeps for it) or
// else from the widget's own geometry.
void apply(QWidget *w, const MainLayout::Change &c, MainLayout::Rect *model = nullptr)
{
    if (!w)
        return;
    if (c.moved()) {
        const QRect now = w->geometry();
        MainLayout::Rect base = model ? *model
                                      : MainLayout::Rect{double(Twips::fromPixels(now.x())), double(Twips::fromPixels(now.y())),
                                                         double(Twips::fromPixels(now.width())),
                                                         double(Twips::fromPixels(now.height()))};
        // A height the run does not give stays the widget's own.
        if (!c.Height && !model)
            base.Height = Twips::fromPixels(now.height());
        const MainLayout::Rect moved = c.appliedTo(base);
        if (model)
            *model = moved;
        QRect r = pixels(moved);
        if (!c.Height)
            r.setHeight(now.height());
        w->setGeometry(r);
    }
    if (c.Visible)
        w->setVisible(*c.Visible);
}
}

MainWindowLayout::MainWindowLayout(const frmBrowser &window, const Widgets &widgets)
    : m_window(window), m_w(widgets)
{
}

QSize MainWindowLayout::minimumSize()
{
    return QSize(Twips::toPixels(kMinimumWidth), Twips::toPixels(kMinimumHeight));
}

QRect MainWindowLayout::browserGeometry() const
{
    return pixels(m_activeBrowser);
}

void MainWindowLayout::setEditorWidgets(QWidget *htmlEditor, QWidget *textEditor)
{
    m_htmlEditor = htmlEditor;
    m_textEditor = textEditor;
    for (QWidget *w : {htmlEditor, textEditor})
        if (w) {
            w->setParent(m_w.client);
            w->hide();
        }
}

int MainWindowLayout::addressWidth(double layoutWidth) const
{
    // The width the layout gives, within what the band leaves beside its
    // caption, and never under a width that still shows an address.
    const int usable = Twips::toPixels(kAddressMinimumWidth);
    const QMargins m = m_w.addressBand->layout()->contentsMargins();
    const int room = m_w.coolBar->width() - m_w.addressCaption->sizeHint().width() - m.left() - m.right();
    const int wanted = Twips::toPixels(int(std::lround(layoutWidth)));
    return std::max(usable, std::min(wanted, room));
}

void MainWindowLayout::arrange()
{
    if (m_arranging)
        return;
    m_arranging = true;
    MainLayout::Input in;
    in.ScaleWidth = Twips::fromPixels(m_w.client->width());
    in.ScaleHeight = Twips::fromPixels(m_w.client->height());
    in.Width = Twips::fromPixels(m_window.frameGeometry().width());
    in.CoolBarHeight = Twips::fromPixels(m_w.coolBar->sizeHint().height());
    in.StatusBarHeight = m_statusBarHeight;
    in.StatusBarTop = in.ScaleTop + in.ScaleHeight - m_statusBarHeight;
    for (int i = 0; i < 4; ++i)
        in.PanelWidths[i] = m_w.statusBar->panelWidth(i + 1);
    in.TreeWidth = Twips::fromPixels(m_w.favorites->width());
    in.LabelWidth = Twips::fromPixels(m_w.favoritesCaption->width());
    in.LabelHeight = Twips::fromPixels(m_w.favoritesCaption->height());
    in.Toolbar1Height = Twips::fromPixels(m_w.editorBar->height());
    in.TabHeaderHeight = Twips::fromPixels(m_w.tabStrip->sizeHint().height());
    m_coolBar.Height = in.CoolBarHeight;
    in.CoolBar1 = m_coolBar;
    in.cboAddress = m_address;
    in.TabStrip1 = m_tabStrip;
    in.ActiveBrowser = m_activeBrowser;
    in.FavoritesPaneShown = m_window.FavoritesPaneShown() ? -1 : 0;
    in.HtmlEditorOpen = m_window.HtmlEditorOpen() ? -1 : 0;
    in.TextEditorOpen = m_window.TextEditorOpen() ? -1 : 0;
    in.CaptionedToolbar = m_window.settings().CaptionedToolbar;
    in.Combo3Text = m_w.editorShare->currentText();
    in.state = m_layoutState;

    const MainLayout::Result r = MainLayout::ArrangeMainWindow(in);
    m_layoutState = r.state;

    if (!r.ToolBarCaptions.isEmpty()) {
        m_w.toolBar->setCaptioned(true);
        if (r.ToolBarHeight)
            m_w.toolBar->setMinimumHeight(Twips::toPixels(int(*r.ToolBarHeight)));
    }
    // The cool bar keeps the height its bands give it.
    if (r.CoolBar1.moved()) {
        m_coolBar = r.CoolBar1.appliedTo(m_coolBar);
        QRect g = pixels(m_coolBar);
        g.setHeight(m_w.coolBar->sizeHint().height());
        m_w.coolBar->setGeometry(g);
    }
    if (r.cboAddress.Width)
        m_w.address->setFixedWidth(addressWidth(*r.cboAddress.Width));
    m_address = r.cboAddress.appliedTo(m_address);

    apply(m_w.favoritesCaption, r.FavoritesCoolBar);
    apply(m_w.closeFavorites, r.cmdCloseFavorites);
    apply(m_w.favorites, r.treeFavorites);
    if (r.TabStrip1.moved()) {
        m_tabStrip = r.TabStrip1.appliedTo(m_tabStrip);
        QRect g = pixels(m_tabStrip);
        g.setHeight(m_w.tabStrip->sizeHint().height());
        m_w.tabStrip->setGeometry(g);
    }
    if (r.TabStrip1.Visible)
        m_w.tabStrip->setVisible(*r.TabStrip1.Visible);
    if (WebBrowser *active = m_window.ActiveBrowser())
        apply(active, r.ActiveBrowser, &m_activeBrowser);
    else
        m_activeBrowser = r.ActiveBrowser.appliedTo(m_activeBrowser);
    apply(m_w.editorBar, r.Toolbar1);
    apply(m_htmlEditor, r.DHTMLEdit1);
    apply(m_textEditor, r.Rtf);

    m_w.statusBar->setGeometry(0, m_w.client->height() - Twips::toPixels(m_statusBarHeight), m_w.client->width(),
                               Twips::toPixels(m_statusBarHeight));
    if (r.Panel1Width)
        m_w.statusBar->setPanelWidth(1, int(*r.Panel1Width));
    if (r.Panel1Visible)
        m_w.statusBar->setPanelVisible(1, *r.Panel1Visible);
    apply(m_w.progressBar, r.ProgressBar);   // the layout ends by placing the progress bar
    m_w.progressBar->raise();
    m_arranging = false;
}

void MainWindowLayout::placeProgressBar()
{
    MainLayout::ProgressInput in;
    in.Panel2Left = m_w.statusBar->panelLeft(2);
    in.Panel2Width = m_w.statusBar->panelWidth(2);
    in.StatusBarHeight = m_statusBarHeight;
    in.StatusBarTop = Twips::fromPixels(m_w.client->height()) - m_statusBarHeight;
    in.state = m_layoutState;
    const MainLayout::ProgressResult r = MainLayout::PlaceProgressBar(in);
    m_layoutState = r.state;
    apply(m_w.progressBar, r.ProgressBar);
    m_w.progressBar->raise();
}
