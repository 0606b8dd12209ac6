// What the editor tool bar's keys do in the text editor, and the buttons showing the selection.
#include "editors/EditorToolBarCommands.h"

#include "browser/frmBrowser.h"
#include "editors/EditorColorDialog.h"
#include "editors/EditorDock.h"
#include "editors/EditorKeys.h"
#include "editors/EditorToolBar.h"
#include "editors/TextEditor.h"
#include "editors/TextEditorCommands.h"
#include "platform/PrintDialogs.h"

#include <QAction>
#include <QTextDocument>

namespace {
constexpr int IndentTwips = 150;
}

EditorToolBarCommands::EditorToolBarCommands(EditorDock &dock, EditorToolBar &bar, TextEditorCommands &text)
    : QObject(&dock), m_dock(dock), m_bar(bar), m_text(text)
{
    setObjectName(QStringLiteral("EditorToolBarCommands"));
    frmBrowser &window = dock.window();
    auto command = [&window](const QString &key) { return [&window, key] { window.runCommand(key); }; };
    auto snapshotThen = [this](auto change) {
        return [this, change] {
            m_text.PushTextUndo();
            change(Rtf());
        };
    };
    dock.setTextAction(QStringLiteral("Nouveau"), command(Keys::FileNew));
    dock.setTextAction(QStringLiteral("Ouvrir"), command(Keys::FileOpen));
    dock.setTextAction(QStringLiteral("Enregistrer"), command(Keys::FileSaveAs));
    dock.setTextAction(QStringLiteral("Couper"), [this] { m_text.Cut(); });
    dock.setTextAction(QStringLiteral("Copier"), [this] { m_text.Copy(); });
    dock.setTextAction(QStringLiteral("Coller"), [this] { m_text.Paste(); });
    dock.setTextAction(QStringLiteral("Bold"), [this] {
        m_text.PushTextUndo();
        Rtf()->setSelBold(Rtf()->SelBold() != TextEditor::Tri::True);
        showState(QStringLiteral("Bold"), int(Rtf()->SelBold()));
    });
    dock.setTextAction(QStringLiteral("Italic"), [this] {
        m_text.PushTextUndo();
        Rtf()->setSelItalic(Rtf()->SelItalic() != TextEditor::Tri::True);
        showState(QStringLiteral("Italic"), int(Rtf()->SelItalic()));
    });
    dock.setTextAction(QStringLiteral("Underline"), [this] {
        m_text.PushTextUndo();
        Rtf()->setSelUnderline(Rtf()->SelUnderline() != TextEditor::Tri::True);
        showState(QStringLiteral("Underline"), int(Rtf()->SelUnderline()));
    });
    // The text editor has bullets only: "Numbers" is "Bullets".
    dock.setTextAction(QStringLiteral("Numbers"), [this] { bullets(); });
    dock.setTextAction(QStringLiteral("Bullets"), [this] { bullets(); });
    dock.setTextAction(QStringLiteral("Outdent"), snapshotThen([](TextEditor *t) { t->setSelIndent(-IndentTwips); }));
    dock.setTextAction(QStringLiteral("Indent"), snapshotThen([](TextEditor *t) { t->setSelIndent(IndentTwips); }));
    dock.setTextAction(QStringLiteral("LeftJustify"), snapshotThen([](TextEditor *t) { t->setSelAlignment(0); }));
    dock.setTextAction(QStringLiteral("Center"), [this] { Rtf()->setSelAlignment(2); });
    dock.setTextAction(QStringLiteral("RightJustify"), snapshotThen([](TextEditor *t) { t->setSelAlignment(1); }));
    dock.setTextAction(QStringLiteral("Color"), [this] { colourCommand(); });
    dock.setTextAction(QStringLiteral("color1"), [this] { colourCommand(); });
    dock.setTextAction(QStringLiteral("Print"), [this] { printCommand(); });
}

TextEditor *EditorToolBarCommands::Rtf() const
{
    return m_text.Rtf();
}

void EditorToolBarCommands::showState(const QString &key, int tri)
{
    QAction *button = m_bar.button(key);
    if (!button)
        return;
    const auto state = TextEditor::Tri(tri);
    button->setChecked(state == TextEditor::Tri::True);
    button->setProperty("mixed", state == TextEditor::Tri::Mixed);
}

void EditorToolBarCommands::bullets()
{
    m_text.PushTextUndo();
    TextEditor *rtf = Rtf();
    if (rtf->SelBullet() != TextEditor::Tri::True) {
        rtf->setSelBullet(true);
    } else {
        rtf->setSelBullet(false);
        rtf->setSelHangingIndent(0);
    }
    showState(QStringLiteral("Bullets"), int(rtf->SelBullet()));
}

void EditorToolBarCommands::colourCommand()
{
    m_text.PushTextUndo();
    const auto chosen = EditorColorDialog::choose(m_dock.dialogColor, &m_dock.window());
    if (!chosen)
        return;
    m_dock.dialogColor = *chosen;
    m_bar.setSwatch(*chosen);
    Rtf()->setSelColor(m_bar.swatch());
}

void EditorToolBarCommands::printCommand()
{
    if (!PrintDialogs::print(printer(), &m_dock.window()))
        return;
    TextEditor *rtf = Rtf();
    QTextDocument page;
    page.setDefaultFont(rtf->document()->defaultFont());
    page.setPlainText(rtf->SelLength() == 0 ? rtf->Text() : rtf->SelText());
    // One job, finished at once.
    page.print(&printer());
}
