#pragma once

#include <QHash>
#include <QPoint>
#include <QStringList>
#include <QVariant>
#include <QWebEngineView>

#include <functional>

class HtmlEditingBridge;
class QMenu;
class QWebEnginePage;

// The values of a table to insert (ExecCommand INSERTTABLE takes them as its
// value, through toVariant()). The defaults are the editor's own.
struct InsertTableParam {
    int NumRows = 2;
    int NumCols = 2;
    QString TableAttrs = QStringLiteral("border=1 cellpadding=2 cellspacing=0 width=\"100%\"");
    QString CellAttrs = QStringLiteral("valign=top");
    QString Caption;

    QVariant toVariant() const;
    static InsertTableParam fromVariant(const QVariant &v);
};

// The HTML editing component: a web view whose document is in design mode.
// The document's own scripts never run (scripts are off for the page's world),
// it never navigates and opens no window; the editor's script runs in the
// program's own world, keeps the command states in step over a web channel,
// and receives every argument JSON-encoded. QueryStatus and the value reads of
// ExecCommand answer at once from the states last reported; the other commands
// reach the document through the event loop and are followed by DisplayChanged.
class HtmlEditing : public QWebEngineView {
    Q_OBJECT
public:
    explicit HtmlEditing(QWidget *parent = nullptr);
    ~HtmlEditing() override;

    // The block format names, in order, and the element each one stands for.
    static QStringList blockFormatNames();

    // The command's status (Decmd::Status); 0 for a command the editor does not know.
    int QueryStatus(int command) const;
    // Runs a command. The reads (GETBLOCKFMT, GETBLOCKFMTNAMES, GETFONTNAME,
    // GETFONTSIZE) return their value; the others return nothing. With option 0
    // FINDTEXT, IMAGE and HYPERLINK ask the user first; FONT asks with option 1.
    QVariant ExecCommand(int command, int option = 0, const QVariant &value = QVariant());
    // Replaces the selection (or goes in at the caret) with the HTML text.
    void pasteHtml(const QString &html);

    bool ShowBorders() const { return m_showBorders; }
    void setShowBorders(bool on);
    bool ShowDetails() const { return m_showDetails; }
    void setShowDetails(bool on);

    // Documents. DocumentComplete follows each one once the editor is ready on it.
    void NewDocument();
    // False when the local path is not a readable file (nothing changes then).
    bool LoadDocument(const QString &path);
    // The document as HTML text (waits for the page to give it; "" when it does not answer).
    QString DocumentHTML();
    void documentHtml(const std::function<void(const QString &)> &done);
    // Writes the document to the local path, in UTF-8 when it was read as UTF-8, otherwise in
    // Windows-1252 with numeric references for what that cannot hold. `size`, when given,
    // receives the size of what it wrote or tried to write.
    bool SaveDocument(const QString &path, qint64 *size = nullptr);
    QString CurrentDocumentPath() const { return m_path; }
    void setCurrentDocumentPath(const QString &path) { m_path = path; }
    bool IsDirty() const { return m_dirty; }
    void setDirty(bool dirty) { m_dirty = dirty; }
    bool isReady() const { return m_ready; }
    // Prints on the default printer, without a dialog; nothing when there is none.
    void PrintDocument();

    // The pop-up menu (a right click, or customContextMenuRequested): ShowContextMenu asks for the items, SetContextMenu gives
    // them (an empty text is a separator, state 2 greys an item) and the menu is
    // shown; the item chosen is reported by ContextMenuAction with its position.
    void SetContextMenu(const QStringList &texts, const QList<int> &states);
    QMenu *contextMenu() const { return m_menu; }

signals:
    void DocumentComplete();
    void DisplayChanged();
    void ShowContextMenu(const QPoint &at);
    void ContextMenuAction(int itemIndex);
    // The document tried to go elsewhere (a link, a form, a refresh) and stayed.
    void NavigationRefused(const QUrl &url);

private:
    void onContextMenuRequested(const QPoint &at);
    friend class HtmlEditingBridge;
    void onState(const QVariantMap &state);
    void run(const QString &function, const QVariantList &args = {});
    // The value of a script in the editor's world (waits for it; "" when none comes).
    QString evaluate(const QString &script);
    void applyView();
    void expectLoad();

    HtmlEditingBridge *m_bridge = nullptr;
    QHash<int, int> m_status;
    QString m_blockFormat, m_fontName;
    int m_fontSize = 0;
    bool m_showBorders = false;
    bool m_showDetails = false;
    bool m_dirty = false;
    bool m_ready = false;
    QString m_path;
    QPoint m_menuAt;
    QMenu *m_menu = nullptr;
};
