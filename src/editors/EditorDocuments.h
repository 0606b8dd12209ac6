#pragma once

#include <QObject>
#include <QString>

class CommonDialog;
class EditorDock;
class HtmlEditing;
class HtmlEditorCommands;
class TextEditor;
class TextEditorCommands;

// The documents of the two docked editors: the commands "FileNew", "FileOpen",
// "FileSave" and "FileSaveAs" of the window, the save question asked before a
// document is replaced or an editor closes, and the HTML editor's save step
// with its messages. Every file is written whole (the old one stays when a
// write fails); a save that fails or is cancelled stops the command that asked
// for it. The dialogs give local paths, which are used as they are: a '\' in
// a file's name is part of that name.
class EditorDocuments : public QObject {
    Q_OBJECT
public:
    EditorDocuments(EditorDock &dock, TextEditorCommands &text, HtmlEditorCommands &html);

    // Answer codes of the save question.
    enum { NotAsked = 0, Saved = 1, SaveFailed = 2, No = 7 };
    int QuerySaveChanges();
    bool SaveHtmlDocument(bool promptUser);
    int MsgAnswer = 0;

    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();

    // The reason shown after "Erreur lors de l'enregistrement du document ", for
    // the platform's error number; and after "Erreur de chargement du document.".
    static QString saveReason(quint32 error);
    static QString loadReason(quint32 error);
    // The error number of a file that cannot be read as a document, 0 when it can.
    static quint32 loadError(const QString &path);
    // The error number of a failed write of `size` bytes to `path`.
    static quint32 saveError(const QString &path, qint64 size = 0);

    static QString textFilterOpen();
    static QString textFilterSaveAs();

private:
    HtmlEditing *html() const;
    TextEditor *rtf() const;
    // The text editor's save, "Enregistrer" (RTF as it is) or "Enregistrer sous"
    // (followed by CR LF); false when cancelled or failed.
    bool saveText(bool saveAs);
    // The text editor's "Nouveau": false when a save the user asked for did not happen.
    bool newText();
    void reportSaveFailure(const QString &path, qint64 size);
    void showTemplateChooser();
    // The shared dialog of the window (frmOpen's), set up for the text editor.
    CommonDialog *sharedDialog(const QString &title, const QString &filter) const;

    EditorDock &m_dock;
    TextEditorCommands &m_text;
    HtmlEditorCommands &m_htmlCommands;
    CommonDialog *m_htmlDialog = nullptr;   // the HTML editor's own
};
