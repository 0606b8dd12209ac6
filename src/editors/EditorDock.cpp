// The state the two docked editors share in one main window: the editors, their flags and lists.
#include "editors/EditorDock.h"

#include "browser/frmBrowser.h"
#include "editors/TextEditor.h"
#include "platform/HtmlEditing.h"

#include <QTextEdit>

QTextEdit *EditorDock::createTextEditor(QWidget *parent)
{
    return new TextEditor(parent);
}

EditorDock::EditorDock(frmBrowser &window)
    : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("EditorDock"));
    m_text = createTextEditor(&window);
    window.setEditorWidgets(nullptr, m_text);
}

HtmlEditing *EditorDock::DHTMLEdit1()
{
    if (!m_html) {
        m_html = new HtmlEditing(&m_window);
        m_window.setEditorWidgets(m_html, m_text);
        emit htmlEditorMade(m_html);
    }
    return m_html;
}

EditorDock::~EditorDock() = default;

void EditorDock::setHtmlEditorOpen(bool open)
{
    if (open)
        DHTMLEdit1();
    m_htmlOpen = open ? -1 : 0;
    publishFlags();
}

void EditorDock::setTextEditorOpen(bool open)
{
    m_textOpen = open ? -1 : 0;
    publishFlags();
}

void EditorDock::publishFlags()
{
    // The window's layout docks the open editor.
    m_window.setEditorsOpen(m_htmlOpen != 0, m_textOpen == -1);
    emit flagsChanged();
}

void EditorDock::ButtonClick(const QString &key)
{
    // Looked up again after the HTML action: it may close the editor or change the table.
    if (m_htmlOpen)
        if (const Action action = m_htmlActions.value(key))
            action();
    if (m_textOpen == -1)
        if (const Action action = m_textActions.value(key))
            action();
}

bool EditorDock::mayClose(bool html) const
{
    const SaveQuestion &question = html ? m_htmlSave : m_textSave;
    return !question || question();
}
