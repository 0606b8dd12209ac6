#pragma once

#include <QByteArray>
#include <QObject>

#include <array>

class EditorDock;
class EditorMenus;
class EditorToolBar;
class QAction;
class TextEditor;

// What belongs to the text editor `Rtf` itself: its change flag `TextModified`,
// the swatch that follows the selection's colour, its right-button menu (the
// window's `mnu_Context` with five entries of its own), the four undo snapshots
// `TextTS` (newest) to `TextTS4` (oldest) with the undo position held in the
// check marks of `FormatSub(0)`..`FormatSub(3)`, the clipboard entries and the
// font name and size lists `Combo1` and `Combo2`.
class TextEditorCommands : public QObject {
    Q_OBJECT
public:
    TextEditorCommands(EditorDock &dock, EditorMenus &menus, EditorToolBar &bar);

    TextEditor *Rtf() const;

    void PushTextUndo();
    // "Annuler": restores the snapshot at the undo position and moves the position on.
    void Undo();
    // -1 when no item is checked.
    int undoPosition() const;
    const std::array<QByteArray, 4> &snapshots() const { return m_snapshots; }

    void Cut();
    void Copy();
    void Paste();
    void closeEditor();   // "Fermer l'éditeur texte"
    void Combo1_Click();
    void Combo2_Click();
    // The selection's colour on the swatch (a selection of several colours leaves it).
    void SelChange();
    // Empties the text (an empty text counts as unchanged).
    void clearText();
    void setTextModified(bool modified);
    bool textModified() const;

    QAction *mnuAnnuler = nullptr;
    QAction *mnuCouper = nullptr;
    QAction *mnuCopier = nullptr;
    QAction *mnuColler = nullptr;
    QAction *mnuFermText = nullptr;

private:
    void showContextMenu(const QPoint &at);

    EditorDock &m_dock;
    EditorMenus &m_menus;
    EditorToolBar &m_bar;
    std::array<QByteArray, 4> m_snapshots;   // TextTS, TextTS2, TextTS3, TextTS4
};
