// The first items of the help menu: the about box and the help page.
#include "guide/HelpMenu.h"

#include "browser/frmBrowser.h"
#include "guide/GuideKeys.h"
#include "guide/frmAbout.h"
#include "platform/WebBrowser.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

HelpMenu::HelpMenu(frmBrowser &window, const Registry &registry)
    : QObject(&window), m_window(window), m_registry(registry)
{
    setObjectName(QStringLiteral("HelpMenu"));
    window.windows().registerWindow(QStringLiteral("frmAbout"), [this] {
        auto *box = new frmAbout(m_window, m_registry);
        connect(box, &QDialog::finished, this, &HelpMenu::aboutClosed);
        return box;
    });
    QMenu *menu = window.mnu_Help();
    if (!menu)
        return;
    window.addMenuCommand(menu, Keys::mnu_About, QStringLiteral("Support technique"),
                          [this] { mnu_About_Click(); });
    window.addMenuCommand(menu, Keys::mnuAide, QStringLiteral("Aide et mise \u00e0 jour"),
                          [this] { mnuAide_Click(); });
    QAction *line = window.addMenuCommand(menu, Keys::mnu_break, QString(), {}, frmBrowser::MenuClick::Nothing);
    line->setSeparator(true);
}

void HelpMenu::mnu_About_Click()
{
    WindowRegistry &windows = m_window.windows();
    if (QWidget *open = windows.loaded(QStringLiteral("frmAbout"))) {
        open->raise();
        open->activateWindow();
        return;
    }
    // Modal for the whole program, without waiting here: the comparison runs
    // when the box closes, whichever way it is closed.
    windows.window(QStringLiteral("frmAbout"))->show();
}

void HelpMenu::aboutClosed()
{
    // As Enter in the address bar: the active tab goes to the text as it stands.
    const QString text = m_window.cboAddress()->currentText();
    if (text != frmAbout::SupportSiteAddress)
        return;
    if (WebBrowser *b = m_window.ActiveBrowser())
        b->Navigate(text);
    m_window.setSuppressAutoComplete(false);
}

void HelpMenu::mnuAide_Click()
{
    m_window.NewTab(m_window.paths().appDir + helpPage(), TabModel::PlainTab);
}
