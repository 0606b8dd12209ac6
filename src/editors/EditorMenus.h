#pragma once

#include <QObject>
#include <QVector>

class EditorDock;
class QAction;
class QMenu;

// The items of the menu "Editeurs", each named and placed as the window's
// menu order says. Every item but "Ouvrir un éditeur " starts disabled.
// A click runs the window's command of the item's objectName: the opening
// and closing commands, the document commands "FileNew", "FileOpen",
// "FileSave", "FileSaveAs" (registered by the editors' documents), and the
// editing items, whose command is the item's key in the dock
// (EditorDock::ButtonClick): "EditSub(3)", "ViewSub(0)", "InsertSub(1)",
// "InsertButton", "FormatSub(4)", "TableSub(2)".
class EditorMenus : public QObject {
    Q_OBJECT
public:
    explicit EditorMenus(EditorDock &dock);

    static QString indexed(const char *name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

    QMenu *mnuEd = nullptr;            // "Ouvrir un éditeur "
    QAction *mnuEditeur = nullptr;     // "Editeur Html"
    QAction *mnuEdiTxt = nullptr;      // "Editeur Texte"
    QAction *mnuEditeurClose = nullptr;
    QAction *FileNew = nullptr;
    QAction *FileOpen = nullptr;
    QAction *FileSave = nullptr;
    QAction *FileSaveAs = nullptr;
    QVector<QAction *> EditSub;        // 0..9
    QVector<QAction *> ViewSub;        // 0..1
    QMenu *mnuInserer = nullptr;
    QVector<QAction *> InsertSub;      // 0..1
    QAction *InsertButton = nullptr;
    QMenu *Format = nullptr;
    QVector<QAction *> FormatSub;      // 0..15
    QMenu *Table = nullptr;
    QVector<QAction *> TableSub;       // 0..11

private:
    EditorDock &m_dock;
};
