#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class EditorDock;
class EditorMenus;
class EditorToolBar;
class HtmlEditing;
class QAction;
class QColor;

// The HTML editor's command layer: the tables binding the editing menu items
// and the keyed tool bar buttons to editing command numbers, the items'
// handlers (registered as the HTML actions of their keys in the dock), the
// font and size lists and the colour swatch, the refresh of the tool bar from
// the editor's command states, and the one-time load of the block formats
// into "Format".
class HtmlEditorCommands : public QObject {
    Q_OBJECT
public:
    HtmlEditorCommands(EditorDock &dock, EditorMenus &menus, EditorToolBar &bar);

    std::array<qint32, 9> EditCommands{};
    std::array<qint32, 2> InsertCommands{};
    std::array<qint32, 12> TableCommands{};
    std::array<QString, 21> ToolbarKeys;     // 1..20
    std::array<qint32, 21> ToolbarCommands{}; // 1..20

    void InitMenuCommands();
    void InitToolbarCommands();
    void SetMenuStateFromStatus(QAction *item, int command);
    void UpdateInsertMenuState();
    void UpdateFontCombos();
    void DisableEditorToolbar();
    // Ends what DisableEditorToolbar began, whatever came of the dialog or the
    // writing: the bar shows again the states the editor last reported for the
    // caret's place (a document that is still loading shows its own when ready).
    void RestoreEditorToolbar();
    // "#RRGGBB" of a colour held as red + green * 256 + blue * 65536; "" with the HTML editor closed.
    QString ColorToHtml(quint32 color) const;
    static quint32 colorValue(const QColor &color);

    // Handlers of the editor's events.
    void DocumentComplete();
    void DisplayChanged();
    void Format_Click();
    void Table_Click();
    // Shows the insert-table dialog, modal, owned by the main window.
    void showInsertTable();

private:
    HtmlEditing *editor() const;
    void registerActions();
    void colourCommand();

    EditorDock &m_dock;
    EditorMenus &m_menus;
    EditorToolBar &m_bar;
};
