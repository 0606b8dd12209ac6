// The view menu: the page's text size, its source, the pop-up rule and the three bars.
#include "browser/ViewMenu.h"

#include "browser/CommandKeys.h"
#include "browser/StatusPanels.h"
#include "browser/frmBrowser.h"
#include "platform/MsgBox.h"
#include "platform/WebBrowser.h"

#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

namespace {

// Each browser keeps the text size it was given, so that it survives the
// engine's reset of the zoom when a new site loads.
const char *const kTextSizeProperty = "qorvTextSizeLevel";
const int kMediumLevel = 2;

} // namespace

ViewMenu::ViewMenu(frmBrowser &window)
    : QObject(&window), m_window(window)
{
    QMenu *view = m_window.mnu_View();
    auto checkable = [this](QMenu *menu, const QString &name, const QString &caption, bool checked,
                            CommandTable::Handler handler) {
        QAction *a = m_window.addMenuCommand(menu, name, caption, std::move(handler));
        a->setCheckable(true);
        a->setChecked(checked);
        return a;
    };

    mnuTaille = m_window.addSubmenu(view, QStringLiteral("mnuTaille"), QStringLiteral("Taille du texte"));
    // Clicking the checked size unchecks it and leaves none checked.
    m_sizes = new QActionGroup(this);
    m_sizes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const QStringList captions{QStringLiteral("La plus grande"), QStringLiteral("Plus grande"), QStringLiteral("Moyenne"),
                               QStringLiteral("Plus petite"), QStringLiteral("La plus petite")};
    for (int i = 0; i < 5; ++i) {
        QAction *a = checkable(mnuTaille, QStringLiteral("mnuTaille%1").arg(i + 1), captions.at(i),
                               4 - i == kMediumLevel, [this, level = 4 - i] { setTextSize(level); });
        m_sizes->addAction(a);
        mnuTailleItems[i] = a;
    }

    mnu_Source = m_window.addMenuCommand(view, Keys::mnu_Source, QStringLiteral("Afficher la source"),
                                         [this] { ViewSource(); });

    // The pop-up rule's item is the window's (the settings loader sets its mark); its click runs this.
    m_window.registerCommand(Keys::mnuPopUp, [this] { popUpToggled(m_window.popUpsAllowed()); });

    mnu_barres = m_window.addSubmenu(m_window.mnu_Tools(), QStringLiteral("mnu_barres"), QStringLiteral("Barres d'outils"));
    mnu_Icones = checkable(mnu_barres, Keys::mnu_Icones, QStringLiteral("Barre d'ic\u00f4nes"), true,
                           [this] { m_window.ToolBarBand()->setVisible(mnu_Icones->isChecked()); });
    mnu_Adresse = checkable(mnu_barres, Keys::mnu_Adresse, QStringLiteral("Barre d'adresse"), true,
                            [this] { showAddressBar(mnu_Adresse->isChecked()); });
    mnu_Etat = checkable(mnu_barres, Keys::mnu_Etat, QStringLiteral("Barre d'\u00e9tat"), true,
                         [this] { showStatusBar(mnu_Etat->isChecked()); });

    connect(&m_window, &frmBrowser::documentCompleted, this,
            [this](int index) { applyTextSize(m_window.browser(index)); });
}

qreal ViewMenu::zoomFactor(int level)
{
    static constexpr std::array<qreal, 5> factors{0.75, 0.9, 1.0, 1.25, 1.5};
    return factors[qBound(0, level, 4)];
}

int ViewMenu::textSizeLevel(const WebBrowser *browser)
{
    const QVariant level = browser ? browser->property(kTextSizeProperty) : QVariant();
    return level.isValid() ? level.toInt() : kMediumLevel;
}

void ViewMenu::setTextSize(int level)
{
    if (WebBrowser *b = m_window.ActiveBrowser()) {
        b->setProperty(kTextSizeProperty, level);
        applyTextSize(b);
    }
}

void ViewMenu::applyTextSize(WebBrowser *browser)
{
    if (!browser || !browser->property(kTextSizeProperty).isValid())
        return;
    const qreal factor = zoomFactor(textSizeLevel(browser));
    if (!qFuzzyCompare(browser->zoomFactor(), factor))
        browser->setZoomFactor(factor);
}

void ViewMenu::ViewSource()
{
    MsgBox(QStringLiteral("La page va s'afficher en code Html dans le Bloc-notes et pourra \u00eatre modifi\u00e9e ou "
                          "sauvegard\u00e9e en cliquant sur le menu 'Fichier/Enregistrer sous.'"),
           vbOKOnly, QStringLiteral("Information"));
    QComboBox *bar = m_window.cboAddress();
    const QString remembered = bar->currentText();
    // The target is built from the remembered text, whatever the bar shows meanwhile.
    const QString target = QStringLiteral("view-source:") + remembered;
    bar->setEditText(target);
    if (WebBrowser *b = m_window.ActiveBrowser())
        b->Navigate(target);
    bar->setEditText(remembered);
}

void ViewMenu::popUpToggled(bool allowed)
{
    m_window.StatusBar()->setPanelText(2, allowed ? QStringLiteral("Banni\u00e8res (pop-up) autoris\u00e9es")
                                                : QStringLiteral("Banni\u00e8res (pop-up) bloqu\u00e9es"));
}

void ViewMenu::showAddressBar(bool shown)
{
    m_window.cboAddress()->setVisible(shown);
    m_window.AddressCaption()->setText(shown ? QStringLiteral("Adresse") : QString());
    m_window.AddressBand()->setVisible(shown);
}

void ViewMenu::showStatusBar(bool shown)
{
    if (shown) {
        m_window.setStatusBarHeight(250);
        m_window.StatusBar()->show();
    } else {
        m_window.StatusBar()->hide();
        m_window.setStatusBarHeight(0);
    }
    m_window.ArrangeMainWindow();
}
