// Opening and closing the docked editors, their pane size, and the menus and tool bar following them.
#include "editors/DockedEditors.h"

#include "browser/frmBrowser.h"
#include "editors/EditorDock.h"
#include "editors/EditorKeys.h"
#include "editors/EditorMenus.h"
#include "editors/EditorToolBar.h"
#include "editors/HtmlEditorCommands.h"
#include "platform/HtmlEditing.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QMenu>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QToolBar>

#include <cmath>

const QList<QPair<QString, int>> &DockedEditors::paneSizes()
{
    static const QList<QPair<QString, int>> sizes{
        {QStringLiteral("en 1/4 page"), 1}, {QStringLiteral("en 1/2 page"), 2}, {QStringLiteral("en 3/4 page"), 3},
        {QStringLiteral("en 1 page"), 4},   {QStringLiteral("fermer"), 0}};
    return sizes;
}

DockedEditors::DockedEditors(EditorDock &dock, EditorMenus &menus, EditorToolBar &bar, HtmlEditorCommands &html)
    : QObject(&dock), m_dock(dock), m_menus(menus), m_bar(bar), m_html(html)
{
    setObjectName(QStringLiteral("DockedEditors"));
    frmBrowser &window = dock.window();
    QComboBox *combo = window.Combo3();
    for (int i = 0; i < paneSizes().size() && i < combo->count(); ++i)
        combo->setItemData(i, paneSizes().at(i).second);
    // Only a choice of the user runs the list's click; the program setting its text does not.
    connect(combo, &QComboBox::activated, this, &DockedEditors::Combo3_Click);
    window.registerCommand(Keys::mnuEditeur, [this] { openHtmlEditor(); });
    window.registerCommand(Keys::OpenInHtmlEditor, [this] { openFileInHtmlEditor(); });
    connect(&window, &frmBrowser::quitRequested, this, [this](bool *cancel) {
        if (!*cancel && !mayQuit())
            *cancel = true;
    });
    window.registerCommand(Keys::mnuEdiTxt, [this] { openTextEditor(); });
    window.registerCommand(Keys::mnuEditeurClose, [this] { closeEditor(); });
    window.registerCommand(Keys::UpdateEditorMenus, [this] { UpdateEditorMenus(); });
}

void DockedEditors::setPaneSize(const QString &text)
{
    QComboBox *combo = m_dock.window().Combo3();
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(combo->findText(text));
    m_lastSize = text;
}

void DockedEditors::setOpenCommands(bool editorOpen)
{
    m_menus.mnuEditeurClose->setEnabled(editorOpen);
    m_menus.mnuEd->menuAction()->setEnabled(!editorOpen);
}

void DockedEditors::fillTextLists()
{
    QComboBox *names = m_bar.Combo1;
    QComboBox *sizes = m_bar.Combo2;
    {
        const QSignalBlocker quiet1(names);
        const QSignalBlocker quiet2(sizes);
        names->clear();
        names->addItems(QFontDatabase::families());
        sizes->clear();
        // Each size written with the blank that holds the place of the sign.
        for (int size = 9; size <= 72; ++size)
            sizes->addItem(QLatin1Char(' ') + QString::number(size));
    }
    QTextEdit *rtf = m_dock.Rtf();
    QFont font = rtf->currentCharFormat().font();
    const QString family = rtf->currentCharFormat().fontFamilies().toStringList().value(0, rtf->font().family());
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : rtf->font().pointSizeF();
    // A selected entry runs its list's click: the text editor applies the font again.
    const int nameAt = names->findText(family, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (nameAt >= 0) {
        const QSignalBlocker quiet(names);
        names->setCurrentIndex(nameAt);
        m_dock.ButtonClick(QStringLiteral("Combo1"));
    } else {
        names->setCurrentIndex(-1);
    }
    const int whole = int(std::trunc(points));
    int sizeAt = -1;
    for (int i = 0; i < sizes->count(); ++i)
        if (sizes->itemText(i).trimmed().toInt() == whole) {
            sizeAt = i;
            break;
        }
    if (sizeAt >= 0) {
        const QSignalBlocker quiet(sizes);
        sizes->setCurrentIndex(sizeAt);
        m_dock.ButtonClick(QStringLiteral("Combo2"));
    } else {
        sizes->setCurrentIndex(-1);
    }
}

void DockedEditors::openTextEditor()
{
    // The flag goes up first: the lists' clicks below act on an open text editor only.
    m_dock.setTextEditorOpen(true);
    fillTextLists();
    m_menus.mnuEditeurClose->setEnabled(true);
    setPaneSize(QStringLiteral("en 1/2 page"));
    m_dock.window().ArrangeMainWindow();
    UpdateEditorMenus();
    m_menus.mnuEd->menuAction()->setEnabled(false);
}

void DockedEditors::dockHtmlEditor()
{
    frmBrowser &window = m_dock.window();
    m_menus.mnuEditeurClose->setEnabled(true);
    m_dock.setHtmlEditorOpen(true);
    setPaneSize(QStringLiteral("en 1/2 page"));
    window.ArrangeMainWindow();
    UpdateEditorMenus();
    m_menus.mnuEd->menuAction()->setEnabled(false);
}

void DockedEditors::openHtmlEditor()
{
    frmBrowser &window = m_dock.window();
    dockHtmlEditor();
    Combo3_Click();
    // The template chooser, shown modally by its own command when the program has one.
    if (window.commands().hasCommand(Keys::frmMod))
        window.runCommand(Keys::frmMod);
}

void DockedEditors::openFileInHtmlEditor()
{
    // As "Editeur Html", with the editor's "Ouvrir" instead of the template chooser.
    dockHtmlEditor();
    m_dock.window().runCommand(Keys::FileOpen);
}

bool DockedEditors::mayQuit() const
{
    // Each open editor's save question; a cancelled or failed save keeps the program running.
    if (m_dock.HtmlEditorOpen() && !m_dock.mayClose(true))
        return false;
    return !m_dock.TextEditorOpen() || m_dock.mayClose(false);
}

bool DockedEditors::closeEditor()
{
    frmBrowser &window = m_dock.window();
    window.setStatusPanel2(QString());
    setOpenCommands(false);
    if (m_dock.HtmlEditorOpen()) {
        if (!m_dock.mayClose(true)) {
            setOpenCommands(true);
            UpdateEditorMenus();
            return false;
        }
        m_dock.setHtmlEditorOpen(false);
        window.Toolbar1()->hide();
        window.ArrangeMainWindow();
        UpdateEditorMenus();
        m_dock.DHTMLEdit1()->NewDocument();
    }
    if (m_dock.TextEditorOpen() == -1) {
        if (!m_dock.mayClose(false)) {
            setOpenCommands(true);
            UpdateEditorMenus();
            return false;
        }
        window.Toolbar1()->hide();
        m_dock.setTextEditorOpen(false);
        window.ArrangeMainWindow();
        UpdateEditorMenus();
        m_dock.Rtf()->clear();
    }
    return true;
}

void DockedEditors::Combo3_Click()
{
    frmBrowser &window = m_dock.window();
    const QString choice = window.Combo3()->currentText();
    if (choice != closeChoice()) {
        m_lastSize = choice;
        window.ArrangeMainWindow();
        UpdateEditorMenus();
        return;
    }
    if (!closeEditor()) {
        // The editor stays open at the size it had.
        setPaneSize(m_lastSize);
        return;
    }
    setOpenCommands(false);
}

void DockedEditors::UpdateEditorMenus()
{
    frmBrowser &window = m_dock.window();
    const bool html = m_dock.HtmlEditorOpen() != 0;
    const bool text = !html && m_dock.TextEditorOpen() == -1;
    const bool none = !html && !text;

    if (!none) {
        for (const char *key : {"Tableau", "Image", "Lien"})
            m_bar.button(QLatin1String(key))->setVisible(html);
        window.setStatusPanel2(html ? QStringLiteral("Editeur Html actif") : QStringLiteral("Editeur Texte actif"));
        // Printing stays possible whenever an editor is open.
        m_bar.button(QStringLiteral("Print"))->setEnabled(true);
    }
    if (html)
        m_html.InitToolbarCommands();
    if (text) {
        for (const QString &key : EditorToolBar::keys())
            if (key != QLatin1String("Print")) {
                QAction *b = m_bar.button(key);
                b->setEnabled(true);
                b->setChecked(false);
            }
    }
    for (QAction *a : {m_menus.FileNew, m_menus.FileOpen, m_menus.FileSave, m_menus.FileSaveAs})
        a->setEnabled(!none);
    if (!text)
        for (int i : {0, 1, 3, 4, 5, 6})
            m_menus.EditSub[i]->setEnabled(html);
    m_menus.EditSub[8]->setEnabled(!none);
    if (!text) {
        for (QAction *a : std::as_const(m_menus.ViewSub))
            a->setEnabled(html);
        for (QMenu *m : {m_menus.mnuInserer, m_menus.Format, m_menus.Table})
            m->menuAction()->setEnabled(html);
        m_bar.setShown(m_bar.FontCombo, html);
        m_bar.setShown(m_bar.FontSizeCombo, html);
    }
    if (!html) {
        m_bar.setShown(m_bar.Combo1, text);
        m_bar.setShown(m_bar.Combo2, text);
    }
    m_bar.setShown(m_bar.Combo3, !none);
    if (text)
        m_menus.FormatSub[0]->setChecked(true);
    if (none)
        for (int i = 0; i < 4; ++i)
            m_menus.FormatSub[i]->setChecked(false);
}
