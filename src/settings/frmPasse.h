#pragma once

#include "platform/AppPaths.h"
#include "settings/ProfileContext.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class SettingsLoader;
class WindowRegistry;
struct Settings;

// The password asked before the settings editor opens. When no password is
// configured yet, the administrator chooses one here, typed twice; it is kept
// in the settings file as a salted hash (AdminPassword). Modeless; it deletes
// itself when closed. It and the editor it opens are in `windows` while shown.
class frmPasse : public QDialog {
    Q_OBJECT
public:
    frmPasse(WindowRegistry &windows, Settings &settings, SettingsLoader &loader, const AppPaths &paths,
             const ProfileContext &published, QWidget *mainWindow);

    // "Options du navigateur": brings the open settings editor or password
    // dialog forward, or shows a new password dialog. Returns the window shown.
    static QWidget *showOptions(WindowRegistry &windows, Settings &settings, SettingsLoader &loader,
                                const AppPaths &paths, const ProfileContext &published, QWidget *mainWindow);

    // True when no password is configured: the dialog asks for a new one.
    bool choosing() const { return m_choosing; }

    void ComdOK_Click();
    void ComdAnnuler_Click();

    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;   // the new password once more; only while choosing
    QPushButton *ComdOK = nullptr;
    QPushButton *ComdAnnuler = nullptr;

private:
    void openEditor();

    WindowRegistry &m_windows;
    Settings &m_settings;
    SettingsLoader &m_loader;
    AppPaths m_paths;
    ProfileContext m_published;
    QWidget *m_mainWindow;
    bool m_choosing;
};
