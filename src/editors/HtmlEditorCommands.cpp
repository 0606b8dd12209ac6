// The HTML editor's commands: menu items and tool bar buttons bound to editing commands and states.
#include "editors/HtmlEditorCommands.h"

#include "browser/frmBrowser.h"
#include "editors/EditorColorDialog.h"
#include "editors/EditorDock.h"
#include "editors/EditorKeys.h"
#include "editors/EditorMenus.h"
#include "editors/EditorToolBar.h"
#include "platform/Decmd.h"
#include "platform/HtmlEditing.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>

using namespace Decmd;

namespace {

// Key of each tool bar button with the command whose state it shows.
const std::array<std::pair<const char *, int>, 20> kToolbarTable{{
    {"Bold", BOLD},           {"Italic", ITALIC},        {"Underline", UNDERLINE},
    {"Numbers", ORDERLIST},   {"Bullets", UNORDERLIST},  {"Outdent", OUTDENT},
    {"Indent", INDENT},       {"LeftJustify", JUSTIFYLEFT}, {"Center", JUSTIFYCENTER},
    {"RightJustify", JUSTIFYRIGHT}, {"Color", SETFORECOLOR}, {"Nouveau", REMOVEFORMAT},
    {"Ouvrir", REMOVEFORMAT}, {"Enregistrer", REMOVEFORMAT}, {"Couper", CUT},
    {"Copier", COPY},         {"Coller", PASTE},         {"Tableau", INSERTTABLE},
    {"Image", IMAGE},         {"Lien", HYPERLINK},
}};

}

HtmlEditorCommands::HtmlEditorCommands(EditorDock &dock, EditorMenus &menus, EditorToolBar &bar)
    : QObject(&dock), m_dock(dock), m_menus(menus), m_bar(bar)
{
    setObjectName(QStringLiteral("HtmlEditorCommands"));
    connect(&dock, &EditorDock::htmlEditorMade, this, [this](HtmlEditing *edit) {
        connect(edit, &HtmlEditing::DocumentComplete, this, &HtmlEditorCommands::DocumentComplete);
        connect(edit, &HtmlEditing::DisplayChanged, this, &HtmlEditorCommands::DisplayChanged);
    });
    // The click of a menu that has items runs when it opens.
    connect(m_menus.Format, &QMenu::aboutToShow, this, &HtmlEditorCommands::Format_Click);
    connect(m_menus.Table, &QMenu::aboutToShow, this, &HtmlEditorCommands::Table_Click);
    connect(m_menus.mnuInserer, &QMenu::aboutToShow, this, &HtmlEditorCommands::UpdateInsertMenuState);
    registerActions();
}

HtmlEditing *HtmlEditorCommands::editor() const
{
    return m_dock.DHTMLEdit1();
}

void HtmlEditorCommands::InitMenuCommands()
{
    EditCommands = {UNDO, REDO, 0, CUT, COPY, PASTE, SELECTALL, 0, FINDTEXT};
    InsertCommands = {IMAGE, HYPERLINK};
    TableCommands = {INSERTTABLE, 0, INSERTROW, INSERTCOL, INSERTCELL, 0,
                     DELETEROWS, DELETECOLS, DELETECELLS, 0, MERGECELLS, SPLITCELL};
}

void HtmlEditorCommands::InitToolbarCommands()
{
    if (!m_dock.HtmlEditorOpen())
        return;
    for (int i = 1; i <= 20; ++i) {
        ToolbarKeys[i] = QLatin1String(kToolbarTable[i - 1].first);
        ToolbarCommands[i] = kToolbarTable[i - 1].second;
    }
}

void HtmlEditorCommands::SetMenuStateFromStatus(QAction *item, int command)
{
    if (!m_dock.HtmlEditorOpen() || command == 0 || !item)
        return;
    item->setEnabled(editor()->QueryStatus(command) >= ENABLED);
}

void HtmlEditorCommands::UpdateInsertMenuState()
{
    for (int i = 0; i < 2; ++i)
        SetMenuStateFromStatus(m_menus.InsertSub[i], InsertCommands[i]);
}

void HtmlEditorCommands::UpdateFontCombos()
{
    if (!m_dock.HtmlEditorOpen())
        return;
    HtmlEditing *edit = editor();
    QComboBox *names = m_bar.FontCombo;
    QComboBox *sizes = m_bar.FontSizeCombo;
    const QSignalBlocker quiet1(names);
    const QSignalBlocker quiet2(sizes);
    const int n = edit->QueryStatus(GETFONTNAME);
    if (n == ENABLED || n == LATCHED) {
        names->setEditText(edit->ExecCommand(GETFONTNAME, DONTPROMPTUSER).toString());
        names->setEnabled(true);
    } else {
        names->setEditText(QString());
        names->setEnabled(n == NINCHED);
    }
    // A status the editor does not report takes the font name's.
    int z = edit->QueryStatus(GETFONTSIZE);
    if (z == NOTSUPPORTED)
        z = n;
    if (z == ENABLED || z == LATCHED) {
        bool ok = false;
        int size = edit->ExecCommand(GETFONTSIZE, DONTPROMPTUSER).toInt(&ok);
        if (!ok)
            size = 0;
        sizes->setEditText(size <= 0 ? QString() : QString::number(size));
        sizes->setEnabled(true);
    } else {
        sizes->setEditText(QString());
        sizes->setEnabled(z == NINCHED);
    }
}

void HtmlEditorCommands::DisableEditorToolbar()
{
    if (!m_dock.HtmlEditorOpen())
        return;
    // The lists keep their entries: only what they show is emptied.
    for (QComboBox *c : {m_bar.FontCombo, m_bar.FontSizeCombo}) {
        const QSignalBlocker quiet(c);
        c->setEditText(QString());
        c->setEnabled(false);
    }
    // Printing stays possible while an editor is open.
    for (const QString &key : EditorToolBar::keys())
        if (key != QLatin1String("Print"))
            m_bar.button(key)->setEnabled(false);
    QCoreApplication::processEvents();
}

void HtmlEditorCommands::RestoreEditorToolbar()
{
    if (editor()->isReady())
        DisplayChanged();
}

quint32 HtmlEditorCommands::colorValue(const QColor &color)
{
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}

QString HtmlEditorCommands::ColorToHtml(quint32 color) const
{
    if (!m_dock.HtmlEditorOpen())
        return QString();
    const QString h = QString::number(color, 16).toUpper().rightJustified(6, QLatin1Char('0'));
    // Red is the low byte: the last two digits come first, then digits 3 and 4, then the first two.
    return QLatin1Char('#') + h.right(2) + h.mid(2, 2) + h.left(2);
}

void HtmlEditorCommands::DocumentComplete()
{
    if (!m_dock.BlockFormatsLoaded) {
        const QStringList names = editor()->ExecCommand(GETBLOCKFMTNAMES, DONTPROMPTUSER).toStringList();
        for (int k = 0; k < names.size() && k < m_menus.FormatSub.size(); ++k) {
            m_menus.FormatSub[k]->setText(names.at(k));
            m_menus.FormatSub[k]->setVisible(!names.at(k).isEmpty());
        }
        UpdateFontCombos();
        const QSignalBlocker quiet(m_bar.FontSizeCombo);
        m_bar.FontSizeCombo->setCurrentIndex(-1);
    }
    m_dock.BlockFormatsLoaded = -1;
}

void HtmlEditorCommands::DisplayChanged()
{
    if (!m_dock.HtmlEditorOpen())
        return;
    HtmlEditing *edit = editor();
    for (int i = 1; i <= 20; ++i) {
        QAction *b = m_bar.button(ToolbarKeys[i]);
        if (!b || ToolbarCommands[i] == 0)
            continue;
        const int s = edit->QueryStatus(ToolbarCommands[i]);
        b->setEnabled(s >= ENABLED);
        b->setChecked(s == LATCHED);
    }
    UpdateFontCombos();
}

void HtmlEditorCommands::Format_Click()
{
    if (!m_dock.HtmlEditorOpen())
        return;
    HtmlEditing *edit = editor();
    const int s = edit->QueryStatus(GETBLOCKFMT);
    if (s >= ENABLED) {
        const QString current = edit->ExecCommand(GETBLOCKFMT, DONTPROMPTUSER).toString();
        for (QAction *a : std::as_const(m_menus.FormatSub)) {
            a->setEnabled(true);
            a->setChecked(a->text() == current);
        }
    } else if (s == DISABLED) {
        for (QAction *a : std::as_const(m_menus.FormatSub)) {
            a->setEnabled(false);
            a->setChecked(false);
        }
    }
}

void HtmlEditorCommands::Table_Click()
{
    for (int k = 0; k < 12; ++k)
        SetMenuStateFromStatus(m_menus.TableSub[k], TableCommands[k]);
}

void HtmlEditorCommands::showInsertTable()
{
    frmBrowser &window = m_dock.window();
    if (QWidget *dialog = window.windows().window(QStringLiteral("InsertTableDlg"))) {
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    }
}

void HtmlEditorCommands::colourCommand()
{
    m_dock.dialogColor = Qt::black;
    const auto chosen = EditorColorDialog::choose(m_dock.dialogColor, &m_dock.window());
    if (!chosen)
        return;
    m_dock.dialogColor = *chosen;
    editor()->ExecCommand(SETFORECOLOR, DONTPROMPTUSER, ColorToHtml(colorValue(*chosen)));
    m_bar.setSwatch(*chosen);
}

void HtmlEditorCommands::registerActions()
{
    EditorDock &d = m_dock;
    auto exec = [this](int command, int option) {
        return [this, command, option] { editor()->ExecCommand(command, option); };
    };
    // The tool bar's keys.
    frmBrowser &window = d.window();
    d.setHtmlAction(QStringLiteral("Nouveau"), [&window] { window.runCommand(Keys::FileNew); });
    d.setHtmlAction(QStringLiteral("Ouvrir"), [&window] { window.runCommand(Keys::FileOpen); });
    d.setHtmlAction(QStringLiteral("Enregistrer"), [&window] { window.runCommand(Keys::FileSaveAs); });
    d.setHtmlAction(QStringLiteral("Couper"), exec(CUT, DODEFAULT));
    d.setHtmlAction(QStringLiteral("Copier"), exec(COPY, DODEFAULT));
    d.setHtmlAction(QStringLiteral("Coller"), exec(PASTE, DODEFAULT));
    d.setHtmlAction(QStringLiteral("Tableau"), [this] { showInsertTable(); });
    d.setHtmlAction(QStringLiteral("Image"), [this] { editor()->ExecCommand(InsertCommands[0], DODEFAULT); });
    d.setHtmlAction(QStringLiteral("Lien"), [this] {
        UpdateInsertMenuState();
        editor()->ExecCommand(InsertCommands[1], DODEFAULT);
    });
    const std::pair<const char *, int> formatting[] = {
        {"Bold", BOLD},       {"Italic", ITALIC},        {"Underline", UNDERLINE},      {"Numbers", ORDERLIST},
        {"Bullets", UNORDERLIST}, {"Outdent", OUTDENT},  {"Indent", INDENT},            {"LeftJustify", JUSTIFYLEFT},
        {"Center", JUSTIFYCENTER}, {"RightJustify", JUSTIFYRIGHT}};
    for (const auto &[key, command] : formatting)
        d.setHtmlAction(QLatin1String(key), exec(command, DONTPROMPTUSER));
    d.setHtmlAction(QStringLiteral("Color"), [this] { colourCommand(); });
    d.setHtmlAction(QStringLiteral("Print"), [this] { editor()->PrintDocument(); });
    d.setHtmlAction(QStringLiteral("color1"), [this] { colourCommand(); });

    // The lists.
    d.setHtmlAction(QStringLiteral("FontCombo"), [this] {
        QComboBox *c = m_bar.FontCombo;
        const QString name = c->itemText(c->currentIndex());
        if (m_dock.BlockFormatsLoaded && editor()->QueryStatus(SETFONTNAME) >= ENABLED)
            editor()->ExecCommand(SETFONTNAME, DONTPROMPTUSER, name);
    });
    d.setHtmlAction(QStringLiteral("FontSizeCombo"), [this] {
        const int n = m_bar.FontSizeCombo->currentIndex() + 1;
        if (m_dock.BlockFormatsLoaded)
            editor()->ExecCommand(SETFONTSIZE, DONTPROMPTUSER, n);
    });

    // The menu items.
    for (int i = 0; i < 9; ++i)
        d.setHtmlAction(EditorMenus::indexed("EditSub", i), [this, i] {
            if (EditCommands[i] != 0)
                editor()->ExecCommand(EditCommands[i], DODEFAULT);
        });
    d.setHtmlAction(EditorMenus::indexed("ViewSub", 0), [this] {
        editor()->setShowBorders(!editor()->ShowBorders());
        m_menus.ViewSub[0]->setChecked(editor()->ShowBorders());
    });
    d.setHtmlAction(EditorMenus::indexed("ViewSub", 1), [this] {
        editor()->setShowDetails(!editor()->ShowDetails());
        m_menus.ViewSub[1]->setChecked(editor()->ShowDetails());
    });
    for (int i = 0; i < 2; ++i)
        d.setHtmlAction(EditorMenus::indexed("InsertSub", i), [this, i] {
            if (InsertCommands[i] != 0)
                editor()->ExecCommand(InsertCommands[i], DODEFAULT);
        });
    d.setHtmlAction(QStringLiteral("InsertButton"),
                    [this] { editor()->pasteHtml(QStringLiteral("<BUTTON TITLE=Button>Bouton</BUTTON>")); });
    for (int i = 0; i < 16; ++i)
        d.setHtmlAction(EditorMenus::indexed("FormatSub", i), [this, i] {
            if (editor()->QueryStatus(SETBLOCKFMT) >= ENABLED)
                editor()->ExecCommand(SETBLOCKFMT, DONTPROMPTUSER, m_menus.FormatSub[i]->text());
        });
    for (int i = 0; i < 12; ++i)
        d.setHtmlAction(EditorMenus::indexed("TableSub", i), [this, i] {
            if (i == 0)
                showInsertTable();
            else if (TableCommands[i] != 0)
                editor()->ExecCommand(TableCommands[i], DODEFAULT);
        });
}
