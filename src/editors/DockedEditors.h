#pragma once

#include <QObject>
#include <QString>

class EditorDock;
class EditorMenus;
class EditorToolBar;
class HtmlEditorCommands;

// Opening and closing the docked editors, the pane-size list `Combo3` and
// UpdateEditorMenus, which makes the menus, the tool bar and status panel 2
// match the open editor. Commands of the window: "mnuEditeur", "mnuEdiTxt",
// "mnuEditeurClose" and "UpdateEditorMenus".
class DockedEditors : public QObject {
    Q_OBJECT
public:
    DockedEditors(EditorDock &dock, EditorMenus &menus, EditorToolBar &bar, HtmlEditorCommands &html);

    // The text of each Combo3 entry and its item number.
    static const QList<QPair<QString, int>> &paneSizes();
    static QString closeChoice() { return QStringLiteral("fermer"); }

    void openTextEditor();
    void openHtmlEditor();
    // "Dans l'éditeur Html" of the cache readers: the HTML editor docked, then its "Ouvrir".
    void openFileInHtmlEditor();
    // The save question of each open editor, before the program ends.
    bool mayQuit() const;
    // Closes the open editor; false (and the editor stays open) when its save
    // question says a save failed or was cancelled.
    bool closeEditor();
    void Combo3_Click();
    void UpdateEditorMenus();

private:
    void dockHtmlEditor();
    void fillTextLists();
    void setPaneSize(const QString &text);
    void setOpenCommands(bool editorOpen);

    EditorDock &m_dock;
    EditorMenus &m_menus;
    EditorToolBar &m_bar;
    HtmlEditorCommands &m_html;
    QString m_lastSize;   // the last size applied, for a closing that does not happen
};
