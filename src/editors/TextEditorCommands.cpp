// The text editor's own commands: change flag, undo snapshots, pop-up menu, clipboard, font lists.
#include "editors/TextEditorCommands.h"

#include "browser/CommandKeys.h"
#include "browser/frmBrowser.h"
#include "editors/EditorDock.h"
#include "editors/EditorMenus.h"
#include "editors/EditorToolBar.h"
#include "editors/TextEditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>

TextEditorCommands::TextEditorCommands(EditorDock &dock, EditorMenus &menus, EditorToolBar &bar)
    : QObject(&dock), m_dock(dock), m_menus(menus), m_bar(bar)
{
    setObjectName(QStringLiteral("TextEditorCommands"));
    frmBrowser &window = dock.window();
    TextEditor *rtf = Rtf();
    if (!rtf)
        return;

    QMenu *menu = window.mnu_Context();
    auto entry = [&](const QString &name, const QString &caption, void (TextEditorCommands::*slot)()) {
        auto *a = new QAction(caption, menu);
        a->setObjectName(name);
        a->setVisible(false);
        connect(a, &QAction::triggered, this, slot);
        window.placeMenuItem(menu, a);
        return a;
    };
    mnuAnnuler = entry(QStringLiteral("mnuAnnuler"), QStringLiteral("Annuler"), &TextEditorCommands::Undo);
    mnuCouper = entry(QStringLiteral("mnuCouper"), QStringLiteral("Couper"), &TextEditorCommands::Cut);
    mnuCopier = entry(QStringLiteral("mnuCopier"), QStringLiteral("Copier"), &TextEditorCommands::Copy);
    mnuColler = entry(QStringLiteral("mnuColler"), QStringLiteral("Coller"), &TextEditorCommands::Paste);
    mnuFermText = entry(QStringLiteral("mnuFermText"), QStringLiteral("Fermer l'\u00e9diteur texte"), &TextEditorCommands::closeEditor);

    connect(rtf, &TextEditor::rightButtonPressed, this, &TextEditorCommands::showContextMenu);
    // An empty text has nothing to save.
    connect(rtf, &QTextEdit::textChanged, this, [this, rtf] { setTextModified(!rtf->document()->isEmpty()); });
    connect(rtf, &QTextEdit::cursorPositionChanged, this, &TextEditorCommands::SelChange);
    connect(rtf, &QTextEdit::selectionChanged, this, &TextEditorCommands::SelChange);

    dock.setTextAction(QStringLiteral("Combo1"), [this] { Combo1_Click(); });
    dock.setTextAction(QStringLiteral("Combo2"), [this] { Combo2_Click(); });
}

TextEditor *TextEditorCommands::Rtf() const
{
    return qobject_cast<TextEditor *>(m_dock.Rtf());
}

void TextEditorCommands::setTextModified(bool modified)
{
    m_dock.TextModified = modified ? -1 : 0;
}

bool TextEditorCommands::textModified() const
{
    return m_dock.TextModified != 0;
}

void TextEditorCommands::clearText()
{
    Rtf()->clear();
}

void TextEditorCommands::showContextMenu(const QPoint &at)
{
    // The shared menu shows the text editor's five entries, not the tab strip's.
    const QList<QAction *> mine{mnuAnnuler, mnuCouper, mnuCopier, mnuColler, mnuFermText};
    QMenu *menu = m_dock.window().mnu_Context();
    for (QAction *a : menu->actions())
        a->setVisible(mine.contains(a));
    menu->popup(at);
}

void TextEditorCommands::closeEditor()
{
    m_dock.window().runCommand(Keys::mnuEditeurClose);
}

void TextEditorCommands::PushTextUndo()
{
    m_snapshots[3] = m_snapshots[2];
    m_snapshots[2] = m_snapshots[1];
    m_snapshots[1] = m_snapshots[0];
    m_snapshots[0] = Rtf()->TextRTF();
}

int TextEditorCommands::undoPosition() const
{
    for (int i = 0; i < 4; ++i)
        if (m_menus.FormatSub.value(i) && m_menus.FormatSub[i]->isChecked())
            return i;
    return -1;
}

void TextEditorCommands::Undo()
{
    const int position = undoPosition();
    if (position < 0)
        return;
    const int next = (position + 1) % 4;
    for (int i = 0; i < 4; ++i)
        m_menus.FormatSub[i]->setChecked(i == next);
    TextEditor *rtf = Rtf();
    rtf->setTextRTF(QByteArray());
    rtf->setTextRTF(m_snapshots[position]);
}

void TextEditorCommands::Cut()
{
    PushTextUndo();
    // Nothing selected: the clipboard keeps what it holds.
    if (Rtf()->SelLength() == 0)
        return;
    Copy();
    Rtf()->setSelText(QString());
}

void TextEditorCommands::Copy()
{
    TextEditor *rtf = Rtf();
    if (rtf->SelLength() == 0)
        return;
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(rtf->SelText());
}

void TextEditorCommands::Paste()
{
    PushTextUndo();
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return;
    Rtf()->setSelText(data->text());
}

void TextEditorCommands::Combo1_Click()
{
    PushTextUndo();
    Rtf()->setSelFontName(m_bar.Combo1->currentText());
}

void TextEditorCommands::Combo2_Click()
{
    PushTextUndo();
    bool ok = false;
    const double size = m_bar.Combo2->currentText().trimmed().toDouble(&ok);
    if (ok)
        Rtf()->setSelFontSize(size);
}

void TextEditorCommands::SelChange()
{
    if (const auto colour = Rtf()->SelColor())
        m_bar.setSwatch(*colour);
}
