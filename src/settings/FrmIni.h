#pragma once

#include "platform/AppPaths.h"
#include "settings/ProfileContext.h"

#include <QDialog>
#include <QStringList>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class SettingsLoader;
class WindowRegistry;
struct Settings;

// The settings editor: the settings file as a tree of sections and key=value
// entries, edited through a right-click menu and written at every change; the
// users list, with the creation (frmUtil) and the deletion of users.
// Modeless; it deletes itself when closed. Once loaded, it and its add-user
// dialog are in `windows` while shown.
class FrmIni : public QDialog {
    Q_OBJECT
public:
    // `published` is the profile context the chooser published at start-up: its
    // ProfilesRoot is where new profiles are made. The users file, the preview
    // and the deletion follow the current "Dossier utilisateurs".
    FrmIni(WindowRegistry &windows, Settings &settings, SettingsLoader &loader, const AppPaths &paths,
           const ProfileContext &published, QWidget *parent = nullptr);
    ~FrmIni() override;

    // The add-user dialog while it is shown, otherwise nullptr.
    QWidget *addUserDialog() const;
    // Places a window in the middle of its screen.
    static void centreOnScreen(QWidget *window);

    // The load step: false when the settings file is missing (the message has
    // been shown and the editor is closing).
    bool Load();

    // The section names of an INI-format file in file order: every line whose
    // first character is '[' and last character is ']', nothing trimmed.
    static QStringList GetSectionNames(const QString &fileName);
    // The key names of one section in file order, as many as a 2,048-character
    // list holds whole.
    static QStringList GetKeyNames(const QString &section, const QString &fileName);
    void LoadIniTree(const QString &file);

    // 0 no node, 1 the root, 2 a section, 3 a key.
    static int nodeKind(const QTreeWidgetItem *node);
    QTreeWidgetItem *selectedNode() const { return m_node; }

    // Handlers.
    void tv_MouseUp(Qt::MouseButton button, const QPoint &pos);
    void MnuAddKey_Click();
    void MnuModifyKey_Click();
    void MnuDeleteKey_Click();
    void MnuAddSection_Click();
    void MnuDeleteSection_Click();
    // The end of a label edit on a key node.
    void tv_AfterLabelEdit(QTreeWidgetItem *node, const QString &newText);
    // The text a label edit starts from.
    QString labelEditStart(const QTreeWidgetItem *node) const;
    void List1_MouseDown();
    void CmdAjouter_Click();
    void CmdOK_Click();
    void CmdAnnuler_Click();

    // What the add-user dialog works on.
    // The root computed from the current "Dossier utilisateurs" (users file, preview, deletion).
    QString profilesRoot() const;
    // The root the chooser published at start-up (where a new profile's folder is made).
    QString publishedRoot() const;
    QString usersListPath() const;
    const QString &appDir() const { return m_paths.appDir; }
    QStringList users() const;
    // Appends the name to the list and rewrites the users file; when the file
    // cannot be written the list stays as it was and the result is false.
    bool appendUser(const QString &name);

    QListWidget *List1 = nullptr;
    QPushButton *CmdAjouter = nullptr;
    QTreeWidget *tv = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdAnnuler = nullptr;
    QLabel *inistatus = nullptr;
    QMenu *MnuMouse = nullptr;
    QAction *MnuAddKey = nullptr;
    QAction *MnuModifyKey = nullptr;
    QAction *MnuDeleteKey = nullptr;
    QAction *MnuAddSection = nullptr;
    QAction *MnuDeleteSection = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString settingsPath() const;
    // Shows on the status line that an edit was not written, or takes that back.
    void reportWrite(bool written);

    WindowRegistry &m_windows;
    Settings &m_settings;
    SettingsLoader &m_loader;
    AppPaths m_paths;
    ProfileContext m_published;
    QTreeWidgetItem *m_node = nullptr;   // the node of the last mouse release; reset by every rebuild
    int m_kind = 0;
};
