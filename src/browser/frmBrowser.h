#pragma once

#include "browser/CommandTable.h"
#include "browser/MainWindowLayout.h"
#include "browser/PageCache.h"
#include "browser/TabModel.h"
#include "platform/WindowRegistry.h"
#include "platform/AppPaths.h"
#include "settings/ProfileContext.h"
#include "settings/SettingsView.h"

#include <QMainWindow>
#include <QVector>
#include <array>
#include <memory>

class BrowserCommands;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTabBar;
class QToolButton;
class QTreeWidget;
class MainToolBar;
class QWebEngineNewWindowRequest;
class QToolBar;
class Registry;
class SettingsLoader;
class Splash;
class StatusPanels;
class VisitedAddresses;
class WebBrowser;
struct Settings;

// The main window: the hub every part of the program talks to. It owns the tab
// model, the menus, the status bar and the profile context.
class frmBrowser : public QMainWindow, public SettingsView {
    Q_OBJECT
public:
    static QString designCaption() { return QStringLiteral("Qorv (Qorvena)"); }
    static QString programCaption() { return QStringLiteral("QORV : Qorvena"); }
    static QString emptyPage() { return QStringLiteral("about:<html><head><title></Title></head><body></body></html>"); }

    frmBrowser(const AppPaths &paths, Settings &settings, SettingsLoader &loader,
               const Registry &registry, QWidget *parent = nullptr);
    ~frmBrowser() override;

    // The load step. False when the program must end (the profile chooser said so);
    // the window has then never been shown.
    bool Form_Load();

    // Extension points for the other parts of the program.
    // Commands by key: the tool bar, the menus and the tests run them through runCommand().
    void registerCommand(const QString &key, CommandTable::Handler handler) { m_commands.registerCommand(key, std::move(handler)); }
    bool runCommand(const QString &key) { return m_commands.runCommand(key); }
    CommandTable &commands() { return m_commands; }
    // The program's windows by name (single instances, unloaded in the shutdown's order).
    WindowRegistry &windows() { return *m_windows; }
    // Puts a pop-up menu's entry at its place in `menu` (MenuOrder); the menu bar's
    // items come through addMenuCommand and addSubmenu.
    void placeMenuItem(QMenu *menu, QAction *action);
    // The shutdown's unload of every other window: unloading(), then each window in
    // the registry's order.
    void unloadWindows();
    // Asks every part that may hold unsaved work whether the program may end
    // (quitRequested); false when one of them said no.
    bool mayQuit();
    // Cancels the cache downloads still running; their files stay as they were.
    void stopCacheDownloads() { m_cache->stopDownloads(); }
    // What a click on a menu item does.
    enum class MenuClick {
        RunsCommand,   // runs the command of the item's name
        KeepsMark,     // the same, and a check mark stays as the program's state set it
        Nothing,       // a separator, a heading, a hidden item without a command
    };
    // The one way a menu item is made: `name` put at its place in `menu` (MenuOrder),
    // a click running the command `name`. `handler` is registered as that command;
    // an empty one leaves the command to the part that owns the behaviour, which
    // registers it under the same key.
    QAction *addMenuCommand(QMenu *menu, const QString &name, const QString &caption, CommandTable::Handler handler,
                            MenuClick click = MenuClick::RunsCommand);
    // A submenu `name` (its menuAction too) put at its place in `parent`.
    QMenu *addSubmenu(QMenu *parent, const QString &name, const QString &caption);

    // SettingsView
    void setStatusPanel2(const QString &text) override;
    void setConnectionChecks(bool online) override;
    void setPopUpCheck(bool allowed) override;
    // The pop-up rule: whether a page may open a new window ("Afficher les bannières (pop-up)").
    bool popUpsAllowed() const { return m_popUpsAllowed; }
    void setPopUpsAllowed(bool allowed);

    // The profile context, kept in the hidden fields Text1, Text2 and Text3.
    QString ProfileFolder() const;
    QString ProfilesRoot() const;
    QString CurrentUser() const;
    ProfileContext profileContext() const;

    // The tab model (TabModel): tab i (1-based) shows the browser whose index is the tab's Tag.
    TabModel &tabs() { return *m_tabs; }
    void NewTab(const QString &URL, qint16 intOption) { m_tabs->NewTab(URL, intOption); }
    void DeleteTab() { m_tabs->DeleteTab(); }
    void DeleteAllTabs() { m_tabs->DeleteAllTabs(); }
    void ActivateTab(int tab) { m_tabs->ActivateTab(tab); }
    void ParkBrowser(int index) { m_tabs->ParkBrowser(index); }
    void PreviousTab() { m_tabs->PreviousTab(); }
    void TabStrip1_GotFocus() { m_tabs->TabStrip1_GotFocus(); }   // the tab switch
    bool isParked(int index) const { return m_tabs->isParked(index); }
    // Opens `url` in a new tab when "navigation multi-onglets" is "oui", otherwise in the active tab.
    void Ongle(const QString &url);
    static constexpr int PageOpenedTabLimit = TabModel::PageOpenedTabLimit;

    WebBrowser *ActiveBrowser() const { return m_tabs->ActiveBrowser(); }
    WebBrowser *browser(int index) const { return m_tabs->browser(index); }
    int tabTag(int tab) const { return m_tabs->tabTag(tab); }
    QString tabCaption(int tab) const { return m_tabs->tabCaption(tab); }
    void SetTabCaption(const QString &LocationName, int brwIndex) { m_tabs->SetTabCaption(LocationName, brwIndex); }
    QString captionFor(const WebBrowser *browser) const { return m_tabs->captionFor(browser); }
    qint16 CurrentTab() const { return m_tabs->CurrentTab(); }
    qint16 TabCount() const { return m_tabs->TabCount(); }
    const QVector<qint16> &FreeBrowserIndices() const { return m_tabs->FreeBrowserIndices(); }
    void setSuppressTabSwitch(bool on) { m_tabs->setSuppressTabSwitch(on); }
    qint16 SuppressTabSwitch() const { return m_tabs->SuppressTabSwitch(); }
    // The profile's page cache (PageCache).
    bool DownloadFile(const QString &ssourceUrl, const QString &sLocalFile) { return m_cache->DownloadFile(ssourceUrl, sLocalFile); }
    static bool isCacheFileName(const QString &name) { return PageCache::isCacheFileName(name); }
    QString cacheFolder() const { return m_cache->folder(); }   // ProfileFolder followed by "\Cache\"

    // Lays every pane out (the window's Resize runs it too); MainWindowLayout.
    void ArrangeMainWindow() { if (m_layout) m_layout->arrange(); }
    // Shows or hides the favorites pane, then lays the window out.
    void ToggleFavoritesPane();
    // The docked editors' widgets, placed under the page by the layout.
    void setEditorWidgets(QWidget *htmlEditor, QWidget *textEditor) { m_layout->setEditorWidgets(htmlEditor, textEditor); }
    // Status bar height in twips: 255 at design, 250 or 0 after "Barre d'état".
    void setStatusBarHeight(int twips) { m_layout->setStatusBarHeight(twips); }

    // The history window's store of visited addresses, filled in by the program's assembly.
    void setVisitedAddresses(VisitedAddresses *list) { m_visited = list; }
    VisitedAddresses *visitedAddresses() const { return m_visited; }

    // The cool bar's bands (the "Barres d'outils" items show and hide them) and the main tool bar.
    QToolBar *ToolBarBand() const { return m_ToolBarBand; }
    MainToolBar *tbToolBar() const { return m_tbToolBar; }
    QWidget *AddressBand() const { return m_AddressBand; }
    QLabel *AddressCaption() const { return m_AddressCaption; }
    // The window's own commands (address bar, page commands, view menu), made with it.
    BrowserCommands *browserCommands() const { return m_browserCommands; }

    const AppPaths &paths() const { return m_paths; }
    // Read-only: only the settings loader and the password dialog write the settings.
    const Settings &settings() const { return m_settings; }
    const Registry &registry() const { return m_registry; }

    // Completion is off for the keystroke that follows Backspace.
    bool SuppressAutoComplete() const { return m_suppressAutoComplete; }
    void setSuppressAutoComplete(bool on) { m_suppressAutoComplete = on; }
    bool FavoritesPaneShown() const { return m_favoritesPaneShown; }
    // Which docked editor is open, as the editors say; the layout docks it under the page.
    void setEditorsOpen(bool html, bool text);
    bool HtmlEditorOpen() const { return m_htmlEditorOpen; }
    bool TextEditorOpen() const { return m_textEditorOpen; }

    // The pending operation labels of the session log, slots 1 to 10 (element 0 unused).
    enum SessionOp { OpClick = 1, OpBack, OpForward, OpCopy, OpCloseTab, OpNewTab, OpBlockedPopUp,
                     OpLocalDocument, OpNoteTaking, OpNavigateError };
    void setSessionOp(SessionOp slot, const QString &label) { m_sessionOps[slot] = label; }
    const std::array<QString, 11> &SessionOps() const { return m_sessionOps; }
    // Empties every slot (the session log, once it has written its row).
    void clearSessionOps() { m_sessionOps = {}; }

    // Controls that other parts read or fill.
    QTabBar *TabStrip1() const { return m_TabStrip1; }
    QComboBox *cboAddress() const { return m_cboAddress; }
    QTreeWidget *treeFavorites() const { return m_treeFavorites; }
    QToolBar *Toolbar1() const { return m_Toolbar1; }   // the docked editors' tool bar
    QComboBox *Combo3() const { return m_Combo3; }   // the editor's share of the height
    StatusPanels *StatusBar() const { return m_StatusBar; }
    // The profile context: ProfileFolder, ProfilesRoot, CurrentUser.
    QLineEdit *Text1() const { return m_Text1; }
    QLineEdit *Text2() const { return m_Text2; }
    QLineEdit *Text3() const { return m_Text3; }

    // The menus other parts place their items in, and the check marks they share.
    QMenu *mnu_File() const { return m_mnu_File; }
    QMenu *mnu_Edit() const { return m_mnu_Edit; }
    QMenu *mnu_View() const { return m_mnu_View; }
    QMenu *mnu_Tools() const { return m_mnu_Tools; }
    QMenu *mnuEditeurs() const { return m_mnuEditeurs; }
    QMenu *mnu_Favorites() const { return m_mnu_Favorites; }
    QMenu *mnu_Moteurs() const { return m_mnu_Moteurs; }
    QMenu *mnuMethode() const { return m_mnuMethode; }
    QMenu *mnuActivites() const { return m_mnuActivites; }
    QMenu *mnu_Help() const { return m_mnu_Help; }
    QMenu *mnu_Context() const { return m_mnu_Context; }   // the pop-up shared by the tab strip and the text editor
    QAction *mnu_Workinline() const { return m_mnu_Workinline; }
    QAction *mnu_WorkOffline() const { return m_mnu_WorkOffline; }
    QAction *mnuPopUp() const { return m_mnuPopUp; }
    QAction *mnuCache1() const { return m_mnuCache1; }

signals:
    // The load step's hooks, at the steps where other parts' work runs: the editors'
    // lists and command tables (after the profile is chosen), the favorites tree
    // (once the first page is started).
    void editorsLoading();
    void favoritesLoading();
    // The visited-address list, read from its file while the first page
    // loaded, is complete (VisitedAddresses::isReading turned false).
    void visitedAddressesRead();
    // Before the shutdown unloads the windows.
    void unloading();
    // The shutdown is about to start ("Quitter", the close box). A part that
    // holds unsaved work asks its save question here and sets *cancel to true
    // when the user cancels; nothing has been unloaded yet, and the program then
    // keeps running. A receiver does nothing when *cancel is already true.
    void quitRequested(bool *cancel);

    // Events of the browsers, for the parts that follow them (the session log).
    // For one load: navigateComplete once the page is reached, documentCompleted at the
    // end; a load that ends on the engine's error page gives navigateError first.
    void navigateError(int index, const QString &url, int statusCode);
    void navigateComplete(int index, const QString &url);
    void documentCompleted(int index, const QString &url);
    void browserGotFocus(int index);
    // A cache write has ended: ok is false when nothing was written (the fetch
    // failed, or the file or its folder was a symbolic link and was refused).
    void cacheWritten(const QString &localFile, bool ok);

private:
    void buildMenus();
    void buildBody();
    WebBrowser *createBrowser(int index);
    void onDocumentComplete(int index, const QString &url);
    void onNewWindow(QWebEngineNewWindowRequest &request);
    void onProgressChange(int index, int progress, int progressMax);
    void onStatusTextChange(int index, const QString &text);
    void registerToolBarCommands();
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool m_suppressAutoComplete = false;
    bool m_popUpsAllowed = true;
    bool m_favoritesPaneShown = false;
    bool m_htmlEditorOpen = false;
    bool m_textEditorOpen = false;
    std::array<QString, 11> m_sessionOps;

    // The controls and menus behind the accessors above.
    QTabBar *m_TabStrip1 = nullptr;
    QComboBox *m_cboAddress = nullptr;
    QTreeWidget *m_treeFavorites = nullptr;
    QToolBar *m_Toolbar1 = nullptr;
    QComboBox *m_Combo3 = nullptr;
    StatusPanels *m_StatusBar = nullptr;
    QLineEdit *m_Text1 = nullptr;
    QLineEdit *m_Text2 = nullptr;
    QLineEdit *m_Text3 = nullptr;
    QMenu *m_mnu_File = nullptr;
    QMenu *m_mnu_Edit = nullptr;
    QMenu *m_mnu_View = nullptr;
    QMenu *m_mnu_Tools = nullptr;
    QMenu *m_mnuEditeurs = nullptr;
    QMenu *m_mnu_Favorites = nullptr;
    QMenu *m_mnu_Moteurs = nullptr;
    QMenu *m_mnuMethode = nullptr;
    QMenu *m_mnuActivites = nullptr;
    QMenu *m_mnu_Help = nullptr;
    QMenu *m_mnu_Context = nullptr;
    QAction *m_mnu_Workinline = nullptr;
    QAction *m_mnu_WorkOffline = nullptr;
    QAction *m_mnuPopUp = nullptr;
    QAction *m_mnuCache1 = nullptr;

    // The cool bar's two bands: the main tool bar, and the address combo captioned "Adresse".
    QWidget *CoolBar1 = nullptr;
    QToolBar *m_ToolBarBand = nullptr;
    MainToolBar *m_tbToolBar = nullptr;
    QWidget *m_AddressBand = nullptr;
    QLabel *m_AddressCaption = nullptr;
    QLabel *FavoritesCoolBar = nullptr;
    QToolButton *cmdCloseFavorites = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QAction *mnu_Context1 = nullptr;
    QAction *mnu_Context2 = nullptr;

    BrowserCommands *m_browserCommands = nullptr;
    AppPaths m_paths;
    CommandTable m_commands;
    WindowRegistry *m_windows = nullptr;
    Settings &m_settings;
    SettingsLoader &m_loader;
    const Registry &m_registry;
    QWidget *m_client = nullptr;   // the window's client area, laid out in twips
    std::unique_ptr<MainWindowLayout> m_layout;
    PageCache *m_cache = nullptr;
    VisitedAddresses *m_visited = nullptr;
    TabModel *m_tabs = nullptr;
};
