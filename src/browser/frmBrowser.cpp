#include "browser/frmBrowser.h"

#include "browser/StatusPanels.h"
#include "platform/Twips.h"
#include "platform/WebBrowser.h"
#include "settings/Settings.h"
#include "settings/SettingsLoader.h"
#include "settings/Splash.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

frmBrowser::frmBrowser(const AppPaths &paths, Settings &settings, SettingsLoader &loader,
                       const Registry &registry, QWidget *parent)
    : QMainWindow(parent), m_paths(paths), m_settings(settings), m_loader(loader), m_registry(registry)
{
    setObjectName(QStringLiteral("frmBrowser"));
    setWindowTitle(designCaption());
    buildMenus();
    buildBody();
    m_loader.setView(this);
}

frmBrowser::~frmBrowser()
{
    m_loader.setView(nullptr);
}

void frmBrowser::buildMenus()
{
    auto menu = [this](const QString &name, const QString &caption) {
        QMenu *m = menuBar()->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };
    mnu_File = menu(QStringLiteral("mnu_File"), QStringLiteral("&Fichier"));
    mnu_Edit = menu(QStringLiteral("mnu_Edit"), QStringLiteral("&Edition"));
    mnu_View = menu(QStringLiteral("mnu_View"), QStringLiteral("&Affichage"));
    mnu_Tools = menu(QStringLiteral("mnu_Tools"), QStringLiteral("&Outils"));
    mnuEditeurs = menu(QStringLiteral("mnuEditeurs"), QStringLiteral("Editeurs"));
    mnu_Favorites = menu(QStringLiteral("mnu_Favorites"), QStringLiteral("&Signets"));
    mnu_Moteurs = menu(QStringLiteral("mnu_Moteurs"), QStringLiteral("Moteurs"));
    mnuMethode = menu(QStringLiteral("mnuMethode"), QStringLiteral("M\u00e9thode"));
    mnuActivites = menu(QStringLiteral("mnuActivites"), QStringLiteral("Activit\u00e9s"));
    mnu_Help = menu(QStringLiteral("mnu_Help"), QStringLiteral("&?"));

    auto checkable = [](QMenu *m, const QString &name, const QString &caption, bool checked) {
        QAction *a = m->addAction(caption);
        a->setObjectName(name);
        a->setCheckable(true);
        a->setChecked(checked);
        return a;
    };
    mnu_Workinline = checkable(mnu_File, QStringLiteral("mnu_Workinline"), QStringLiteral("Connexion"), false);
    mnu_WorkOffline = checkable(mnu_File, QStringLiteral("mnu_WorkOffline"), QStringLiteral("D\u00e9connexion"), false);
    mnuPopUp = checkable(mnu_View, QStringLiteral("mnuPopUp"), QStringLiteral("Afficher les banni\u00e8res (pop-up)"), true);
}

void frmBrowser::buildBody()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *addressBand = new QToolBar(this);
    addressBand->setObjectName(QStringLiteral("AddressBand"));
    addressBand->setMovable(false);
    addressBand->addWidget(new QLabel(QStringLiteral(" Adresse "), addressBand));
    cboAddress = new QComboBox(addressBand);
    cboAddress->setObjectName(QStringLiteral("cboAddress"));
    cboAddress->setEditable(true);
    cboAddress->setInsertPolicy(QComboBox::NoInsert);
    cboAddress->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    addressBand->addWidget(cboAddress);
    addToolBar(Qt::TopToolBarArea, addressBand);

    TabStrip1 = new QTabBar(central);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setExpanding(false);
    TabStrip1->setDrawBase(true);
    TabStrip1->addTab(QString());   // tab 1, present at design
    layout->addWidget(TabStrip1);

    m_browserArea = new QWidget(central);
    m_browserArea->setObjectName(QStringLiteral("BrowserArea"));
    m_browserArea->installEventFilter(this);
    layout->addWidget(m_browserArea, 1);

    StatusBar = new StatusPanels(central);
    layout->addWidget(StatusBar);
    ProgressBar = new QProgressBar(StatusBar);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);

    for (QLineEdit **field : {&Text1, &Text2, &Text3}) {
        *field = new QLineEdit(central);
        (*field)->hide();
    }
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2->setObjectName(QStringLiteral("Text2"));
    Text3->setObjectName(QStringLiteral("Text3"));

    setCentralWidget(central);
    createBrowser(0);   // browser 0, present at design
}

WebBrowser *frmBrowser::createBrowser(int index)
{
    auto *b = new WebBrowser(index, m_browserArea);
    b->setShippedFolders({m_paths.appDir + QStringLiteral("/Html"), m_paths.appDir + QStringLiteral("/Signets"),
                          m_paths.appDir + QStringLiteral("/Aide")});
    brwWebBrowser.insert(index, b);
    connect(b, &WebBrowser::DocumentComplete, this,
            [this, index](const QString &url) { onDocumentComplete(index, url); });
    return b;
}

bool frmBrowser::Form_Load()
{
    m_loader.InitVariables();
    m_loader.LoadSettings(m_settings.SettingsPath);

    {
        Splash chooser(m_settings, m_loader, m_registry, m_paths.appDir);
        const auto context = chooser.run();
        if (!context)
            return false;
        Text1->setText(context->ProfileFolder);
        Text2->setText(context->ProfilesRoot);
        Text3->setText(context->CurrentUser);
    }

    BlockFormatsLoaded = 0;
    HtmlEditorOpen = 0;
    TextEditorOpen = 0;
    SessionRowToggle = -1;
    FontSizes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                 QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")};

    CurrentTab = 1;
    TabCount = 1;
    TabStrip1->setTabData(0, 0);

    // The window is not shown yet: its width is provisional, the layout sizes the panels again.
    StatusBar->setPanelWidths(StatusPanels::startWidths(Twips::fromPixels(width())));
    SuppressAutoComplete = false;
    FavoritesPaneShown = false;

    // Maximized at design; without a window manager, maximizing alone does nothing.
    if (QScreen *sc = screen())
        setGeometry(sc->availableGeometry());
    showMaximized();
    placeBrowsers();
    repaint();

    WebBrowser *first = browser(tabTag(CurrentTab));
    if (m_settings.opensHomePage()) {
        PendingUrl = m_settings.homePageUrl(m_paths.appDir);
        first->Navigate(PendingUrl);
    } else {
        first->Navigate(emptyPage());
    }

    CurrentTab = 1;
    TabStrip1->setCurrentIndex(0);
    first->show();
    first->raise();
    FreeBrowserIndices = {0};
    TextModified = 0;
    return true;
}

void frmBrowser::setStatusPanel2(const QString &text) { StatusBar->setPanelText(2, text); }

void frmBrowser::setConnectionChecks(bool online)
{
    mnu_Workinline->setChecked(online);
    mnu_WorkOffline->setChecked(!online);
}

void frmBrowser::setPopUpCheck(bool allowed) { mnuPopUp->setChecked(allowed); }

QString frmBrowser::ProfileFolder() const { return Text1->text(); }
QString frmBrowser::ProfilesRoot() const { return Text2->text(); }
QString frmBrowser::CurrentUser() const { return Text3->text(); }
ProfileContext frmBrowser::profileContext() const { return {ProfileFolder(), ProfilesRoot(), CurrentUser()}; }

int frmBrowser::tabTag(int tab) const
{
    if (tab < 1 || tab > TabStrip1->count())
        return -1;
    return TabStrip1->tabData(tab - 1).toInt();
}

WebBrowser *frmBrowser::ActiveBrowser() const { return browser(tabTag(CurrentTab)); }

QString frmBrowser::captionFor(const WebBrowser *b) const
{
    return m_settings.TabCaptionSetting != 0 ? b->LocationURL() : b->LocationName();
}

void frmBrowser::SetTabCaption(const QString &LocationName, int brwIndex)
{
    int tab = 0;
    for (int i = 1; i <= TabStrip1->count(); ++i)
        if (tabTag(i) == brwIndex) {
            tab = i;
            break;
        }
    WebBrowser *b = browser(brwIndex);
    if (tab == 0 || !b)
        return;
    if (b->LocationURL().left(6) == QLatin1String("about:")) {
        cboAddress->setEditText(QString());
        setWindowTitle(programCaption());
        return;
    }
    cboAddress->setEditText(b->LocationURL());
    QString caption = LocationName;
    TabStrip1->setTabText(tab - 1, caption.replace(QLatin1Char('&'), QLatin1String("&&")));
}

void frmBrowser::onDocumentComplete(int index, const QString &url)
{
    if (WebBrowser *b = browser(index))
        SetTabCaption(captionFor(b), index);
    emit documentCompleted(index, url);
}

void frmBrowser::placeBrowsers()
{
    const QRect area = m_browserArea->rect();
    for (WebBrowser *b : std::as_const(brwWebBrowser))
        b->setGeometry(area);
    StatusBar->setPanelWidths(StatusPanels::startWidths(Twips::fromPixels(StatusBar->width())));
    ProgressBar->setGeometry(StatusBar->panel(2)->geometry());
}

bool frmBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_browserArea && event->type() == QEvent::Resize)
        placeBrowsers();
    return QMainWindow::eventFilter(watched, event);
}
