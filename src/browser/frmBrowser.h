#pragma once

#include "platform/AppPaths.h"
#include "settings/ProfileContext.h"
#include "settings/SettingsView.h"

#include <QMainWindow>
#include <QMap>
#include <QVector>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTabBar;
class QToolBar;
class Registry;
class SettingsLoader;
class Splash;
class StatusPanels;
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

    // SettingsView
    void setStatusPanel2(const QString &text) override;
    void setConnectionChecks(bool online) override;
    void setPopUpCheck(bool allowed) override;

    // The profile context, kept in the hidden fields Text1, Text2 and Text3.
    QString ProfileFolder() const;
    QString ProfilesRoot() const;
    QString CurrentUser() const;
    ProfileContext profileContext() const;

    // Tabs: tab i (1-based) shows the browser whose index is the tab's Tag.
    WebBrowser *ActiveBrowser() const;
    WebBrowser *browser(int index) const { return brwWebBrowser.value(index, nullptr); }
    int tabTag(int tab) const;
    void SetTabCaption(const QString &LocationName, int brwIndex);
    QString captionFor(const WebBrowser *browser) const;   // the caption rule

    const AppPaths &paths() const { return m_paths; }
    Settings &settings() const { return m_settings; }

    // Members other parts read and write.
    qint16 CurrentTab = 0;
    qint16 TabCount = 0;
    QVector<qint16> FreeBrowserIndices{0};   // element 0 never holds an index
    qint16 BlockFormatsLoaded = 0;
    qint16 HtmlEditorOpen = 0;
    qint16 TextEditorOpen = 0;
    qint16 SessionRowToggle = 0;
    qint16 TextModified = 0;
    bool SuppressAutoComplete = false;
    bool FavoritesPaneShown = false;
    QStringList FontSizes;
    QString PendingUrl;

    QTabBar *TabStrip1 = nullptr;
    QMap<int, WebBrowser *> brwWebBrowser;
    QComboBox *cboAddress = nullptr;
    StatusPanels *StatusBar = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLineEdit *Text3 = nullptr;

    QMenu *mnu_File = nullptr;
    QMenu *mnu_Edit = nullptr;
    QMenu *mnu_View = nullptr;
    QMenu *mnu_Tools = nullptr;
    QMenu *mnuEditeurs = nullptr;
    QMenu *mnu_Favorites = nullptr;
    QMenu *mnu_Moteurs = nullptr;
    QMenu *mnuMethode = nullptr;
    QMenu *mnuActivites = nullptr;
    QMenu *mnu_Help = nullptr;
    QAction *mnu_Workinline = nullptr;
    QAction *mnu_WorkOffline = nullptr;
    QAction *mnuPopUp = nullptr;

signals:
    // The page of browser `index` has completed loading.
    void documentCompleted(int index, const QString &url);

private:
    void buildMenus();
    void buildBody();
    WebBrowser *createBrowser(int index);
    void onDocumentComplete(int index, const QString &url);
    void placeBrowsers();
    bool eventFilter(QObject *watched, QEvent *event) override;

    AppPaths m_paths;
    Settings &m_settings;
    SettingsLoader &m_loader;
    const Registry &m_registry;
    QWidget *m_browserArea = nullptr;
};
