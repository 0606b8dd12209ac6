// The main window, the hub every part of the program talks to: tabs, menus, status bar and profile.
#include "browser/frmBrowser.h"

#include "browser/BrowserCommands.h"
#include "browser/CommandKeys.h"
#include "browser/MainToolBar.h"
#include "browser/MainWindowLayout.h"
#include "browser/MenuOrder.h"
#include "browser/PageCache.h"
#include "browser/PageCommands.h"
#include "browser/StatusPanels.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "platform/WebBrowser.h"
#include "settings/Settings.h"
#include "settings/frmPasse.h"
#include "settings/SettingsLoader.h"
#include "settings/Splash.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QToolBar>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWebEngineNewWindowRequest>

frmBrowser::frmBrowser(const AppPaths &paths, Settings &settings, SettingsLoader &loader,
                       const Registry &registry, QWidget *parent)
    : QMainWindow(parent), m_paths(paths), m_settings(settings), m_loader(loader), m_registry(registry)
{
    setObjectName(QStringLiteral("frmBrowser"));
    m_windows = new WindowRegistry(this);
    m_cache = new PageCache([this] { return ProfileFolder(); }, this);
    connect(m_cache, &PageCache::written, this, &frmBrowser::cacheWritten);
    setWindowTitle(designCaption());
    buildMenus();
    buildBody();
    setMinimumSize(MainWindowLayout::minimumSize());
    m_loader.setView(this);
    registerToolBarCommands();
    m_browserCommands = &BrowserCommands::install(*this);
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
    m_mnu_File = menu(QStringLiteral("mnu_File"), QStringLiteral("&Fichier"));
    m_mnu_Edit = menu(QStringLiteral("mnu_Edit"), QStringLiteral("&Edition"));
    m_mnu_View = menu(QStringLiteral("mnu_View"), QStringLiteral("&Affichage"));
    m_mnu_Tools = menu(QStringLiteral("mnu_Tools"), QStringLiteral("&Outils"));
    m_mnuEditeurs = menu(QStringLiteral("mnuEditeurs"), QStringLiteral("Editeurs"));
    m_mnu_Favorites = menu(QStringLiteral("mnu_Favorites"), QStringLiteral("&Signets"));
    m_mnu_Moteurs = menu(QStringLiteral("mnu_Moteurs"), QStringLiteral("Moteurs"));
    m_mnuMethode = menu(QStringLiteral("mnuMethode"), QStringLiteral("M\u00e9thode"));
    m_mnuActivites = menu(QStringLiteral("mnuActivites"), QStringLiteral("Activit\u00e9s"));
    m_mnu_Help = menu(QStringLiteral("mnu_Help"), QStringLiteral("&?"));

    for (QMenu *m : {m_mnu_File, m_mnu_Edit, m_mnu_View, m_mnu_Tools, m_mnuEditeurs, m_mnu_Help})
        MenuOrder::placeSeparators(m);

    // The window reads these marks. A click on the connection items and on the
    // pop-up rule runs the command their owners register (WindowCommands, ViewMenu);
    // the cache switch is its mark alone.
    auto checkable = [this](QMenu *m, const QString &name, const QString &caption, bool checked,
                            CommandTable::Handler handler = {}) {
        QAction *a = addMenuCommand(m, name, caption, std::move(handler));
        a->setCheckable(true);
        a->setChecked(checked);
        return a;
    };
    m_mnu_Workinline = checkable(m_mnu_File, Keys::mnu_Workinline, QStringLiteral("Connexion"), false);
    m_mnu_WorkOffline = checkable(m_mnu_File, Keys::mnu_WorkOffline, QStringLiteral("D\u00e9connexion"), false);
    m_mnuPopUp = checkable(m_mnu_View, Keys::mnuPopUp, QStringLiteral("Afficher les banni\u00e8res (pop-up)"), true);
    m_mnuCache1 = checkable(m_mnu_Tools, Keys::mnuCache1, QStringLiteral("Ecrire dans  le cache"), false, [] {});
    // The two items show the switches kept as data: toggling one sets its switch,
    // and its check mark follows the switch.
    connect(m_mnuPopUp, &QAction::toggled, this, &frmBrowser::setPopUpsAllowed);
    connect(m_mnuCache1, &QAction::toggled, m_cache, &PageCache::setEnabled);
    connect(m_cache, &PageCache::enabledChanged, m_mnuCache1, &QAction::setChecked);
    addMenuCommand(m_mnu_Tools, Keys::mnuOptions, QStringLiteral("Options du navigateur"), [this] {
        frmPasse::showOptions(*m_windows, m_settings, m_loader, m_paths, profileContext(), this);
    });

    // The tab strip's pop-up menu (shared with the text editor's entries).
    m_mnu_Context = new QMenu(QStringLiteral("mnuContext"), this);
    m_mnu_Context->setObjectName(QStringLiteral("mnu_Context"));
    mnu_Context1 = m_mnu_Context->addAction(QStringLiteral("Fermer la fen\u00eatre active"));
    mnu_Context1->setObjectName(QStringLiteral("mnu_Context1"));
    mnu_Context2 = m_mnu_Context->addAction(QStringLiteral("Fermer toutes les fen\u00eatres"));
    mnu_Context2->setObjectName(QStringLiteral("mnu_Context2"));
    connect(mnu_Context1, &QAction::triggered, this, &frmBrowser::DeleteTab);
    connect(mnu_Context2, &QAction::triggered, this, &frmBrowser::DeleteAllTabs);
}

void frmBrowser::placeMenuItem(QMenu *menu, QAction *action)
{
    MenuOrder::place(menu, action);
}

void frmBrowser::unloadWindows()
{
    emit unloading();
    m_windows->unloadAll();
}

QMenu *frmBrowser::addSubmenu(QMenu *parent, const QString &name, const QString &caption)
{
    auto *m = new QMenu(caption, parent);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    placeMenuItem(parent, m->menuAction());
    return m;
}

bool frmBrowser::mayQuit()
{
    bool cancel = false;
    emit quitRequested(&cancel);
    return !cancel;
}

QAction *frmBrowser::addMenuCommand(QMenu *menu, const QString &name, const QString &caption,
                                    CommandTable::Handler handler, MenuClick click)
{
    auto *action = new QAction(caption, menu);
    action->setObjectName(name);
    placeMenuItem(menu, action);
    if (handler)
        registerCommand(name, std::move(handler));
    if (click == MenuClick::Nothing)
        return action;
    connect(action, &QAction::triggered, this, [this, action, name, click] {
        // A click toggles a checkable item's mark; KeepsMark puts it back first.
        if (click == MenuClick::KeepsMark && action->isCheckable())
            action->setChecked(!action->isChecked());
        runCommand(name);
    });
    return action;
}

void frmBrowser::buildBody()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    m_client->installEventFilter(this);
    setCentralWidget(m_client);

    // The cool bar: band 1 the main tool bar, band 2 the address combo captioned "Adresse".
    CoolBar1 = new QWidget(m_client);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    auto *bands = new QVBoxLayout(CoolBar1);
    bands->setContentsMargins(0, 0, 0, 0);
    bands->setSpacing(0);
    m_ToolBarBand = new QToolBar(CoolBar1);
    m_ToolBarBand->setObjectName(QStringLiteral("ToolBarBand"));
    m_ToolBarBand->setMovable(false);
    m_tbToolBar = new MainToolBar(m_ToolBarBand);
    m_ToolBarBand->addWidget(m_tbToolBar);
    bands->addWidget(m_ToolBarBand);
    // The address band is a plain row, not a tool bar: a tool bar pushes what it
    // cannot fit behind its overflow button, and the address bar must always show.
    m_AddressBand = new QWidget(CoolBar1);
    m_AddressBand->setObjectName(QStringLiteral("AddressBand"));
    auto *row = new QHBoxLayout(m_AddressBand);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    m_AddressCaption = new QLabel(QStringLiteral("Adresse"), m_AddressBand);
    m_AddressCaption->setObjectName(QStringLiteral("AddressCaption"));
    m_AddressCaption->setContentsMargins(4, 0, 4, 0);
    row->addWidget(m_AddressCaption);
    m_cboAddress = new QComboBox(m_AddressBand);
    m_cboAddress->setObjectName(QStringLiteral("cboAddress"));
    m_cboAddress->setEditable(true);
    m_cboAddress->setInsertPolicy(QComboBox::NoInsert);
    m_cboAddress->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cboAddress->setMinimumContentsLength(1);
    row->addWidget(m_cboAddress);
    row->addStretch(1);
    bands->addWidget(m_AddressBand);
    // Hiding or showing a band changes the cool bar's height: lay the window out again.
    connect(m_ToolBarBand, &QToolBar::visibilityChanged, this,
            [this] { QTimer::singleShot(0, this, &frmBrowser::ArrangeMainWindow); });
    m_AddressBand->installEventFilter(this);
    connect(m_tbToolBar, &MainToolBar::ButtonClick, this, &frmBrowser::runCommand);
    connect(m_tbToolBar, &MainToolBar::ButtonMenuClick, this, &frmBrowser::runCommand);

    // The favorites pane, hidden at start.
    FavoritesCoolBar = new QLabel(QStringLiteral("Favoris"), m_client);
    FavoritesCoolBar->setObjectName(QStringLiteral("FavoritesCoolBar"));
    QFont paneFont = FavoritesCoolBar->font();
    paneFont.setPointSizeF(9.75);
    paneFont.setBold(true);
    FavoritesCoolBar->setFont(paneFont);
    FavoritesCoolBar->resize(Twips::toPixels(1935), Twips::toPixels(345));
    FavoritesCoolBar->hide();
    cmdCloseFavorites = new QToolButton(m_client);
    cmdCloseFavorites->setObjectName(QStringLiteral("cmdCloseFavorites"));
    cmdCloseFavorites->setText(QStringLiteral("X"));
    QFont xFont(QStringLiteral("Arial"));
    xFont.setPointSizeF(8.25);
    xFont.setBold(true);
    cmdCloseFavorites->setFont(xFont);
    cmdCloseFavorites->resize(Twips::toPixels(300), Twips::toPixels(300));
    cmdCloseFavorites->hide();
    connect(cmdCloseFavorites, &QToolButton::clicked, this, &frmBrowser::ToggleFavoritesPane);
    m_treeFavorites = new QTreeWidget(m_client);
    m_treeFavorites->setObjectName(QStringLiteral("treeFavorites"));
    m_treeFavorites->setHeaderHidden(true);
    m_treeFavorites->resize(Twips::toPixels(3360), m_treeFavorites->height());
    m_treeFavorites->hide();

    m_TabStrip1 = new QTabBar(m_client);
    m_TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    m_TabStrip1->setExpanding(false);
    m_TabStrip1->setDrawBase(true);
    m_TabStrip1->addTab(QString());   // tab 1, present at design
    m_TabStrip1->setFocusPolicy(Qt::StrongFocus);
    m_TabStrip1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_TabStrip1, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        mnu_Context1->setVisible(true);
        mnu_Context2->setVisible(true);
        for (QAction *a : m_mnu_Context->actions())
            if (a != mnu_Context1 && a != mnu_Context2)
                a->setVisible(false);
        m_mnu_Context->popup(m_TabStrip1->mapToGlobal(at));
    });

    // The docked editors' tool bar and its pane-size list, hidden until an
    // editor opens; the editors place the list among their own. The bar's
    // height follows what it holds at the width the layout gives it (its
    // lists may take a second row): lay the window out again when it changes.
    m_Toolbar1 = new QToolBar(m_client);
    m_Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    m_Combo3 = new QComboBox(m_Toolbar1);
    m_Combo3->setObjectName(QStringLiteral("Combo3"));
    m_Combo3->addItems({MainLayout::QuarterPage, MainLayout::HalfPage, MainLayout::ThreeQuarterPage,
                      MainLayout::WholePage, QStringLiteral("fermer")});
    m_Combo3->hide();
    m_Toolbar1->hide();
    m_Toolbar1->installEventFilter(this);

    m_StatusBar = new StatusPanels(m_client);
    ProgressBar = new QProgressBar(m_client);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->hide();

    for (QLineEdit **field : {&m_Text1, &m_Text2, &m_Text3}) {
        *field = new QLineEdit(m_client);
        (*field)->hide();
    }
    m_Text1->setObjectName(QStringLiteral("Text1"));
    m_Text2->setObjectName(QStringLiteral("Text2"));
    m_Text3->setObjectName(QStringLiteral("Text3"));

    m_tabs = new TabModel(*m_TabStrip1, *m_client, m_settings, [this](int index) { return createBrowser(index); },
                          [this] { return m_layout->browserGeometry(); }, TabModel::MaxTabCount, this);
    m_layout = std::make_unique<MainWindowLayout>(
        *this, MainWindowLayout::Widgets{m_client, CoolBar1, m_AddressBand, m_AddressCaption, m_cboAddress, m_tbToolBar,
                                         FavoritesCoolBar, cmdCloseFavorites, m_treeFavorites, m_TabStrip1, m_Toolbar1,
                                         m_Combo3, m_StatusBar, ProgressBar});
    connect(m_tabs, &TabModel::tabOpened, this, [this] { setSessionOp(OpNewTab, QStringLiteral("-Nouvel onglet-")); });
    connect(m_tabs, &TabModel::tabClosed, this,
            [this] { setSessionOp(OpCloseTab, QStringLiteral("-Fermeture d'onglet(s)-")); });
    connect(m_tabs, &TabModel::tabShown, this, [this] {
        m_StatusBar->setPanelText(2, QString());
        ProgressBar->setValue(0);
    });
    connect(m_tabs, &TabModel::tabSwitched, this, &frmBrowser::ArrangeMainWindow);
    connect(m_tabs, &TabModel::addressShown, this, [this](const QString &address) {
        m_cboAddress->setEditText(address);
        if (address.isEmpty())
            setWindowTitle(programCaption());
    });
}

WebBrowser *frmBrowser::createBrowser(int index)
{
    auto *b = new WebBrowser(index, m_client);
    b->stackUnder(m_StatusBar);
    b->setShippedFolders({m_paths.appDir + QStringLiteral("/Html"), m_paths.appDir + QStringLiteral("/Signets"),
                          m_paths.appDir + QStringLiteral("/Aide")});
    connect(b, &WebBrowser::NavigateError, this,
            [this, index](const QString &url, int code) { emit navigateError(index, url, code); });
    connect(b, &WebBrowser::NavigateComplete2, this,
            [this, index](const QString &url) { emit navigateComplete(index, url); });
    connect(b, &WebBrowser::DocumentComplete, this,
            [this, index](const QString &url) { onDocumentComplete(index, url); });
    connect(b, &WebBrowser::NewWindow2, this, &frmBrowser::onNewWindow, Qt::DirectConnection);
    connect(b, &WebBrowser::ProgressChange, this,
            [this, index](int progress, int max) { onProgressChange(index, progress, max); });
    connect(b, &WebBrowser::StatusTextChange, this,
            [this, index](const QString &text) { onStatusTextChange(index, text); });
    connect(b, &WebBrowser::GotFocus, this, [this, index] { emit browserGotFocus(index); });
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
        m_Text1->setText(context->ProfileFolder);
        m_Text2->setText(context->ProfilesRoot);
        m_Text3->setText(context->CurrentUser);
    }

    // The editors mark themselves closed and fill their font and size lists and command tables.
    m_htmlEditorOpen = false;
    m_textEditorOpen = false;
    emit editorsLoading();

    m_tabs->start();

    // The window is not shown yet: its width is provisional, the layout sizes the panels again.
    m_StatusBar->setPanelWidths(StatusPanels::startWidths(Twips::fromPixels(width())));
    m_suppressAutoComplete = false;
    m_favoritesPaneShown = false;

    // Maximized at design; without a window manager, maximizing alone does nothing.
    if (QScreen *sc = screen())
        setGeometry(sc->availableGeometry());
    showMaximized();
    m_tbToolBar->update();
    ArrangeMainWindow();
    repaint();

    WebBrowser *first = ActiveBrowser();
    if (m_settings.opensHomePage()) {
        first->Navigate(m_settings.homePageUrl(m_paths.appDir));
    } else {
        first->Navigate(emptyPage());
    }

    first->show();
    first->raise();
    emit favoritesLoading();   // the favorites tree and its flags
    return true;
}

void frmBrowser::setStatusPanel2(const QString &text) { m_StatusBar->setPanelText(2, text); }

void frmBrowser::setConnectionChecks(bool online)
{
    m_mnu_Workinline->setChecked(online);
    m_mnu_WorkOffline->setChecked(!online);
}

void frmBrowser::setPopUpCheck(bool allowed) { setPopUpsAllowed(allowed); }

void frmBrowser::setPopUpsAllowed(bool allowed)
{
    m_popUpsAllowed = allowed;
    m_mnuPopUp->setChecked(allowed);
}

QString frmBrowser::ProfileFolder() const { return m_Text1->text(); }
QString frmBrowser::ProfilesRoot() const { return m_Text2->text(); }
QString frmBrowser::CurrentUser() const { return m_Text3->text(); }
ProfileContext frmBrowser::profileContext() const { return {ProfileFolder(), ProfilesRoot(), CurrentUser()}; }

void frmBrowser::onDocumentComplete(int index, const QString &url)
{
    if (WebBrowser *b = browser(index))
        SetTabCaption(captionFor(b), index);
    emit documentCompleted(index, url);
    if (!m_cache->enabled())
        return;
    // Only a web page that the engine showed as itself is fetched anew: never
    // the address of an error page (a page's blocked jump carries whatever the
    // page put into it), nor a local page.
    if (WebBrowser *active = ActiveBrowser())
        if (const QString shown = active->ShownWebPageURL(); !shown.isEmpty())
            DownloadFile(shown, cacheFolder() + tabCaption(CurrentTab()));
}

void frmBrowser::onNewWindow(QWebEngineNewWindowRequest &request)
{
    const bool pagesOwn = !request.isUserInitiated();
    if (!m_popUpsAllowed || (pagesOwn && !m_tabs->pageMayOpenTab())) {
        setSessionOp(OpBlockedPopUp, QStringLiteral("Lien dans nouvelle fen\u00eatre"));
        return;
    }
    if (WebBrowser *b = m_tabs->openPopUpTab(pagesOwn))
        request.openIn(b->page());
    ActivateTab(CurrentTab());
}

void frmBrowser::onProgressChange(int index, int progress, int progressMax)
{
    WebBrowser *active = ActiveBrowser();
    if (!active || !active->Busy() || index != active->index())
        return;
    if (progress == -1) {
        ProgressBar->setValue(0);
        ProgressBar->hide();
    }
    if (progress <= 0 || progressMax <= 0)
        return;
    const double percent = double(progress) * 100.0 / double(progressMax);
    if (percent < 100.0) {
        ProgressBar->setValue(int(percent));
        ProgressBar->show();
        ProgressBar->raise();
        m_layout->placeProgressBar();
    } else {
        ProgressBar->hide();
    }
}

void frmBrowser::onStatusTextChange(int index, const QString &text)
{
    if (WebBrowser *active = ActiveBrowser(); active && index == active->index())
        m_StatusBar->setPanelText(1, text);
}

bool frmBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        ArrangeMainWindow();
    if (watched == m_AddressBand && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        QTimer::singleShot(0, this, &frmBrowser::ArrangeMainWindow);
    if (watched == m_Toolbar1 && event->type() == QEvent::Resize
        && static_cast<QResizeEvent *>(event)->oldSize().height() != m_Toolbar1->height())
        QTimer::singleShot(0, this, &frmBrowser::ArrangeMainWindow);
    return QMainWindow::eventFilter(watched, event);
}

void frmBrowser::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    ArrangeMainWindow();
}

void frmBrowser::ToggleFavoritesPane()
{
    m_favoritesPaneShown = !m_favoritesPaneShown;
    cmdCloseFavorites->setVisible(m_favoritesPaneShown);
    FavoritesCoolBar->setVisible(m_favoritesPaneShown);
    FavoritesCoolBar->setEnabled(m_favoritesPaneShown);
    m_treeFavorites->setVisible(m_favoritesPaneShown);
    m_treeFavorites->setEnabled(m_favoritesPaneShown);
    if (QAction *entry = m_tbToolBar->menuItem(QStringLiteral("Consulter")))
        entry->setText(m_favoritesPaneShown ? QStringLiteral("Fermer les favoris") : QStringLiteral("Consulter les favoris"));
    ArrangeMainWindow();
}

void frmBrowser::setEditorsOpen(bool html, bool text)
{
    m_htmlEditorOpen = html;
    m_textEditorOpen = text;
}

void frmBrowser::registerToolBarCommands()
{
    registerCommand(Keys::Back, [this] {
        if (WebBrowser *active = ActiveBrowser())
            active->GoBack();
        setSessionOp(OpBack, QStringLiteral("-Pr\u00e9c\u00e9dent-"));
    });
    registerCommand(Keys::Forward, [this] {
        if (WebBrowser *active = ActiveBrowser())
            active->GoForward();
        setSessionOp(OpForward, QStringLiteral("-Suivant-"));
    });
    registerCommand(Keys::Refresh, [this] {
        if (WebBrowser *active = ActiveBrowser())
            active->Refresh();
    });
    registerCommand(Keys::History, [this] { runCommand(Keys::mnu_EditViewHistory); });
    registerCommand(Keys::Print, [this] { runCommand(Keys::mnu_Print); });
    registerCommand(Keys::Stop, [this] {
        m_StatusBar->setPanelText(2, QString());
        if (WebBrowser *active = ActiveBrowser()) {
            active->Stop();
            setWindowTitle(active->LocationName() + QStringLiteral(" - ") + programCaption());
        }
    });
    registerCommand(Keys::Arreter1, [this] {
        if (WebBrowser *active = ActiveBrowser())
            active->Stop();
    });
    registerCommand(Keys::Actualiser1, [this] {
        if (WebBrowser *active = ActiveBrowser())
            active->Refresh();
    });
    auto everyTab = [this](void (WebBrowser::*step)()) {
        for (int i = 1; i <= m_TabStrip1->count(); ++i)
            if (WebBrowser *b = browser(tabTag(i)))
                (b->*step)();
    };
    registerCommand(Keys::Arreter2, [everyTab] { everyTab(&WebBrowser::Stop); });
    registerCommand(Keys::Actualiser2, [everyTab] { everyTab(&WebBrowser::Refresh); });
    registerCommand(Keys::Consulter, [this] {
        WaitCursor wait;
        ToggleFavoritesPane();
    });
}

void frmBrowser::Ongle(const QString &url)
{
    if (m_settings.multiTab())
        NewTab(url, TabModel::PlainTab);
    else if (WebBrowser *b = ActiveBrowser())
        b->Navigate(url);
}
