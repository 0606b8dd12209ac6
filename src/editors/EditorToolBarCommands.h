#pragma once

#include "platform/LazyPrinter.h"

#include <QObject>
#include <QPrinter>

class EditorDock;
class EditorToolBar;
class QAction;
class TextEditor;
class TextEditorCommands;

// The editor tool bar's keys in the text editor: each one the text action of
// its key in the dock (EditorDock::ButtonClick runs it while the text editor
// is open), also the swatch `color1`. Formatting keys take an undo snapshot
// first ("Center" takes none) and show the selection's state on their button
// afterwards: released, pressed, or mixed (unchecked, with the property
// "mixed" set).
class EditorToolBarCommands : public QObject {
    Q_OBJECT
public:
    EditorToolBarCommands(EditorDock &dock, EditorToolBar &bar, TextEditorCommands &text);

    // The printer the text is printed on (a test may make it write a PDF
    // file), made when first used.
    QPrinter &printer() { return m_printer.get(); }

    void colourCommand();
    void printCommand();

private:
    TextEditor *Rtf() const;
    void showState(const QString &key, int tri);
    void bullets();

    EditorDock &m_dock;
    EditorToolBar &m_bar;
    TextEditorCommands &m_text;
    LazyPrinter m_printer;
};
