#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class EditorDock;

// The HTML editor's pop-up menu: eleven fixed items, then an element group
// when the selection can be positioned and a table group when the caret is in
// a table. The list is built at each right click; the item chosen is run by
// its position in the list last shown.
class HtmlContextMenu : public QObject {
    Q_OBJECT
public:
    explicit HtmlContextMenu(EditorDock &dock);

    struct List {
        QStringList texts;   // "" is a separator
        QList<int> states;   // 0 normal, 2 greyed
    };
    // The state the list is built from, read at the right click.
    struct Flags {
        bool CanPositionElement = false;
        bool ElementPositioned = false;
        bool InTable = false;
    };
    // The list for these flags; `status` answers the editor's command states.
    static List build(const Flags &flags, const std::function<int(int)> &status);
    // The command an item runs (0: none, -1: close the editor).
    static int commandAt(const Flags &flags, int itemIndex);

    bool CanPositionElement = false;
    bool ElementPositioned = false;
    bool InTable = false;
    qint32 ContextBaseCount = 10;
    qint32 ContextImageCount = 0;
    qint32 ContextTableCount = 0;

    void ShowContextMenu();
    void ContextMenuAction(int itemIndex);

private:
    EditorDock &m_dock;
};
