#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>

class HtmlEditing;
class QTextEdit;
class QWidget;
class frmBrowser;

// The state the two docked editors share, one instance per main window:
//  - the editors themselves, `DHTMLEdit1` (HTML) and `Rtf` (text), docked under the page;
//    the HTML editor, a web view with a page process of its own, is made the
//    first time it is needed (when it opens), not with the window;
//  - their open flags (True is -1, False 0; at most one is expected open);
//  - the flags and lists of the editors' load step (`BlockFormatsLoaded`,
//    `TextModified`, `FontSizes`) and the shared colour dialog's colour;
//  - the keyed actions of each editor. A key (a tool bar button's Key, a menu
//    item's objectName such as "EditSub(8)", "Combo1" or "color1") may have an
//    HTML action and a text action; ButtonClick(key) runs the HTML one when the
//    HTML editor is open, then the text one when the text editor is open;
//  - the save question each editor asks before it closes.
class EditorDock : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void()>;
    // Asked before an editor closes: true when it may close (the document was
    // saved or needs no saving), false when a save failed or was cancelled.
    using SaveQuestion = std::function<bool()>;

    // Builds the text editor and hands it to the window's layout.
    explicit EditorDock(frmBrowser &window);
    ~EditorDock() override;
    // Makes the text editor's widget, named "Rtf".
    static QTextEdit *createTextEditor(QWidget *parent);

    frmBrowser &window() const { return m_window; }
    // The HTML editor, made (and handed to the layout) at the first call; it
    // loads its first, empty document as it is made.
    HtmlEditing *DHTMLEdit1();
    QTextEdit *Rtf() const { return m_text; }

    qint16 HtmlEditorOpen() const { return m_htmlOpen; }
    qint16 TextEditorOpen() const { return m_textOpen; }
    // Opening the HTML editor makes it, when it does not exist yet.
    void setHtmlEditorOpen(bool open);
    void setTextEditorOpen(bool open);

    qint16 BlockFormatsLoaded = 0;
    qint16 TextModified = 0;
    QStringList FontSizes;
    QColor dialogColor = Qt::black;   // the shared colour dialog's Color, kept between uses

    void setHtmlAction(const QString &key, Action action) { m_htmlActions.insert(key, std::move(action)); }
    void setTextAction(const QString &key, Action action) { m_textActions.insert(key, std::move(action)); }
    bool hasAction(const QString &key) const { return m_htmlActions.contains(key) || m_textActions.contains(key); }
    void ButtonClick(const QString &key);

    void setSaveQuestion(bool html, SaveQuestion question) { (html ? m_htmlSave : m_textSave) = std::move(question); }
    bool mayClose(bool html) const;

signals:
    void flagsChanged();
    // The HTML editor has just been made: what listens to it connects here.
    void htmlEditorMade(HtmlEditing *editor);

private:
    void publishFlags();

    frmBrowser &m_window;
    HtmlEditing *m_html = nullptr;
    QTextEdit *m_text = nullptr;
    qint16 m_htmlOpen = 0;
    qint16 m_textOpen = 0;
    QHash<QString, Action> m_htmlActions, m_textActions;
    SaveQuestion m_htmlSave, m_textSave;
};
