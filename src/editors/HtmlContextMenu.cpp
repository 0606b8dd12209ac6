// The HTML editor's right-click menu, built at each click from the kind of selection.
#include "editors/HtmlContextMenu.h"

#include "browser/CommandKeys.h"
#include "browser/frmBrowser.h"
#include "editors/EditorDock.h"
#include "platform/Decmd.h"
#include "platform/HtmlEditing.h"

using namespace Decmd;

namespace {
constexpr int kBase = 10;
}

HtmlContextMenu::HtmlContextMenu(EditorDock &dock)
    : QObject(&dock), m_dock(dock)
{
    setObjectName(QStringLiteral("HtmlContextMenu"));
    connect(&dock, &EditorDock::htmlEditorMade, this, [this](HtmlEditing *edit) {
        connect(edit, &HtmlEditing::ShowContextMenu, this, &HtmlContextMenu::ShowContextMenu);
        connect(edit, &HtmlEditing::ContextMenuAction, this, &HtmlContextMenu::ContextMenuAction);
    });
}

HtmlContextMenu::List HtmlContextMenu::build(const Flags &flags, const std::function<int(int)> &status)
{
    const int image = flags.CanPositionElement ? 2 : 0;
    const int table = flags.InTable ? 7 : 0;
    List list;
    const int count = kBase + image + table + 1;
    for (int i = 0; i < count; ++i) {
        list.texts << QString();
        list.states << 0;
    }
    const char16_t *const fixed[] = {u"Annuler", u"R\u00e9tablir", u"", u"Couper", u"Copier", u"Coller",
                                     u"Selectionner tout", u"", u"Polices", u"", u"Fermer l'\u00e9diteur Html"};
    for (int i = 0; i <= kBase; ++i)
        list.texts[i] = QString::fromUtf16(fixed[i]);
    const std::pair<int, int> greyed[] = {{3, CUT}, {4, COPY}, {5, PASTE}, {6, SELECTALL}, {8, FONT}};
    for (const auto &[position, command] : greyed)
        list.states[position] = status(command) < ENABLED ? 2 : 0;
    list.states[10] = list.states[8];
    if (flags.CanPositionElement)
        list.texts[kBase + 2] = flags.ElementPositioned ? QStringLiteral("Image non d\u00e9pla\u00e7able")
                                                        : QStringLiteral("Image d\u00e9pla\u00e7able");
    if (flags.InTable) {
        const int b = kBase + image;
        list.texts[b + 2] = QStringLiteral("Ins\u00e9rer une ligne");
        list.texts[b + 3] = QStringLiteral("Ins\u00e9rer une colonne");
        list.texts[b + 5] = QStringLiteral("Supprimer une ligne");
        list.texts[b + 6] = QStringLiteral("Supprimer une colonne");
    }
    return list;
}

int HtmlContextMenu::commandAt(const Flags &flags, int itemIndex)
{
    switch (itemIndex) {
    case 0: return UNDO;
    case 1: return REDO;
    case 3: return CUT;
    case 4: return COPY;
    case 5: return PASTE;
    case 6: return SELECTALL;
    case 8: return FONT;
    case 10: return -1;
    default: break;
    }
    if (flags.CanPositionElement && itemIndex == kBase + 2)
        return MAKE_ABSOLUTE;
    if (flags.InTable) {
        const int b = kBase + (flags.CanPositionElement ? 2 : 0);
        if (itemIndex == b + 2) return INSERTROW;
        if (itemIndex == b + 3) return INSERTCOL;
        if (itemIndex == b + 5) return DELETEROWS;
        if (itemIndex == b + 6) return DELETECOLS;
    }
    return 0;
}

void HtmlContextMenu::ShowContextMenu()
{
    if (!m_dock.HtmlEditorOpen())
        return;
    HtmlEditing *edit = m_dock.DHTMLEdit1();
    CanPositionElement = edit->QueryStatus(MAKE_ABSOLUTE) >= ENABLED;
    ElementPositioned = edit->QueryStatus(SEND_TO_BACK) >= ENABLED;
    InTable = edit->QueryStatus(INSERTROW) >= ENABLED;
    ContextBaseCount = kBase;
    ContextImageCount = CanPositionElement ? 2 : 0;
    ContextTableCount = InTable ? 7 : 0;
    const List list = build({CanPositionElement, ElementPositioned, InTable},
                            [edit](int command) { return edit->QueryStatus(command); });
    edit->SetContextMenu(list.texts, list.states);
}

void HtmlContextMenu::ContextMenuAction(int itemIndex)
{
    if (!m_dock.HtmlEditorOpen())
        return;
    const int command = commandAt({CanPositionElement, ElementPositioned, InTable}, itemIndex);
    if (command == -1)
        m_dock.window().runCommand(Keys::mnuEditeurClose);
    else if (command == FONT)
        m_dock.DHTMLEdit1()->ExecCommand(FONT, PROMPTUSER);
    else if (command != 0)
        m_dock.DHTMLEdit1()->ExecCommand(command, DODEFAULT);
}
