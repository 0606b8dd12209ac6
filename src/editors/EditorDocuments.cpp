// The editors' documents: new, open, save and save as, and the save question before changes are lost.
#include "editors/EditorDocuments.h"

#include "browser/frmBrowser.h"
#include "browser/frmOpen.h"
#include "editors/EditorDock.h"
#include "editors/EditorKeys.h"
#include "editors/HtmlEditorCommands.h"
#include "editors/TextEditor.h"
#include "editors/TextEditorCommands.h"
#include "editors/frmMod.h"
#include "platform/HtmlEditing.h"
#include "platform/MsgBox.h"
#include "platform/CommonDialog.h"
#include "platform/TextFile.h"
#include "platform/WaitCursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStorageInfo>

namespace {

constexpr quint32 ErrUnexpected = 0x8000FFFF;
constexpr quint32 ErrFileNotFound = 0x80070002;
constexpr quint32 ErrPathNotFound = 0x80070003;
constexpr quint32 ErrDiskFull = 0x80070027;
constexpr quint32 ErrFrames = 0x80100001;
constexpr quint32 ErrServerScript = 0x80100002;
constexpr quint32 ErrInvalidArgument = 5;
constexpr quint32 ErrAccessDenied = 70;

QString htmlFilters() { return QStringLiteral("Documents HTML (*.htm;*.html)|*.htm;*.html|Tous les fichiers (*.*)|*.*"); }

// Lines of a file as the text editor reads them: each one followed by CR LF.
QByteArray joinedLines(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + 2);
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        out += bytes.mid(start, i - start);
        out += "\r\n";
        if (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n) {
        out += bytes.mid(start);
        out += "\r\n";
    }
    return out;
}

}

EditorDocuments::EditorDocuments(EditorDock &dock, TextEditorCommands &text, HtmlEditorCommands &html)
    : QObject(&dock), m_dock(dock), m_text(text), m_htmlCommands(html), m_htmlDialog(new CommonDialog(this))
{
    setObjectName(QStringLiteral("EditorDocuments"));
    frmBrowser &window = dock.window();
    window.registerCommand(Keys::FileNew, [this] { FileNew(); });
    window.registerCommand(Keys::FileOpen, [this] { FileOpen(); });
    window.registerCommand(Keys::FileSave, [this] { FileSave(); });
    window.registerCommand(Keys::FileSaveAs, [this] { FileSaveAs(); });
    // Closing an editor asks first; a save that did not happen keeps it open.
    dock.setSaveQuestion(true, [this] { return QuerySaveChanges() != SaveFailed; });
    dock.setSaveQuestion(false, [this] { return QuerySaveChanges() != SaveFailed; });
}

CommonDialog *EditorDocuments::sharedDialog(const QString &title, const QString &filter) const
{
    auto *open = m_dock.window().windows().window<frmOpen>(QStringLiteral("frmOpen"));
    if (!open)
        return nullptr;
    CommonDialog *dialog = open->dialog();
    dialog->DialogTitle = title;
    dialog->InitDir = m_dock.window().paths().appDir;
    dialog->Filter = filter;
    dialog->Flags = CommonDialog::OFN_PATHMUSTEXIST | CommonDialog::OFN_FILEMUSTEXIST;
    return dialog;
}

HtmlEditing *EditorDocuments::html() const { return m_dock.DHTMLEdit1(); }
TextEditor *EditorDocuments::rtf() const { return m_text.Rtf(); }

QString EditorDocuments::textFilterOpen()
{
    return QStringLiteral("Documents RTF (*.rtf)|*.rtf|Documents Texte (*.txt)|*.txt|Documents ini (*.ini)|*.ini|"
                          "Tous les fichiers (*.*)|*.*");
}

QString EditorDocuments::textFilterSaveAs()
{
    return QStringLiteral("Documents RTF (*.rtf)|*.rtf|Documents Texte (*.txt)|*.txt|Documents ini (*.ini)|*.ini|"
                          "Autres formats (*.*)|*.*");
}

QString EditorDocuments::saveReason(quint32 error)
{
    switch (error) {
    case ErrPathNotFound: return QStringLiteral("Chemin non trouv\u00e9 !");
    case ErrDiskFull: return QStringLiteral("Disque plein !");
    case ErrInvalidArgument: return QStringLiteral("Argument invalide !");
    case ErrAccessDenied: return QStringLiteral("Acc\u00e8s refus\u00e9 !");
    default: return QStringLiteral("Erreur inattendue !");
    }
}

QString EditorDocuments::loadReason(quint32 error)
{
    switch (error) {
    case ErrFileNotFound: return QStringLiteral("Fichier non trouv\u00e9");
    case ErrPathNotFound: return QStringLiteral("Chemin non trouv\u00e9");
    case ErrFrames: return QStringLiteral("Le document contient un cadre (frame)");
    case ErrServerScript: return QStringLiteral("Script serveur impossible \u00e0 interpr\u00e9ter");
    case ErrInvalidArgument: return QStringLiteral("Argument invalide");
    case ErrAccessDenied: return QStringLiteral("Acc\u00e8s refus\u00e9");
    default: return QStringLiteral("Erreur inattendue");
    }
}

quint32 EditorDocuments::loadError(const QString &path)
{
    if (path.trimmed().isEmpty())
        return ErrInvalidArgument;
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return ErrPathNotFound;
    if (!info.exists())
        return ErrFileNotFound;
    if (!info.isFile())
        return ErrInvalidArgument;
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return ErrAccessDenied;
    const QByteArray head = file.read(4 << 20).toLower();
    if (head.contains("<frameset"))
        return ErrFrames;
    if (head.contains("<%"))
        return ErrServerScript;
    return 0;
}

quint32 EditorDocuments::saveError(const QString &path, qint64 size)
{
    if (path.trimmed().isEmpty())
        return ErrInvalidArgument;
    QFileInfo info(path);
    // A link is written where it leads: that is the file the write failed on.
    for (int depth = 0; depth < 32 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists() || !folder.isDir())
        return ErrPathNotFound;
    if (info.isDir())
        return ErrAccessDenied;
    if (!folder.isWritable() || (info.exists() && !info.isWritable()))
        return ErrAccessDenied;
    // The failed write left nothing behind: what is free now is what it had.
    const QStorageInfo storage(folder.absoluteFilePath());
    if (storage.isValid() && storage.bytesAvailable() < size + qMax(storage.blockSize(), 1))
        return ErrDiskFull;
    return ErrUnexpected;
}

void EditorDocuments::reportSaveFailure(const QString &path, qint64 size)
{
    MsgBox(QStringLiteral("Erreur lors de l'enregistrement du document ") + saveReason(saveError(path, size)) + QLatin1Char('.'),
           vbCritical);
}

int EditorDocuments::QuerySaveChanges()
{
    int result = NotAsked;
    if (m_dock.HtmlEditorOpen() && html()->IsDirty()) {
        const int answer = MsgBox(QStringLiteral("Le document a \u00e9t\u00e9 modifi\u00e9.\r\n\r\nVoulez-vous enregistrer ces changements ?"),
                                  vbYesNo | vbExclamation);
        if (answer == vbYes)
            result = SaveHtmlDocument(html()->CurrentDocumentPath().isEmpty()) ? Saved : SaveFailed;
        else
            result = No;
    }
    if (m_dock.TextEditorOpen() == -1 && m_text.textModified()) {
        MsgAnswer = MsgBox(QStringLiteral("Voulez-vous enregistrer les modifications apport\u00e9es au document ?"), vbYesNo);
        if (MsgAnswer == vbYes) {
            // A save that did not happen stops the command that asked.
            if (!saveText(true))
                result = SaveFailed;
        } else {
            m_text.clearText();
        }
    }
    return result;
}

bool EditorDocuments::SaveHtmlDocument(bool promptUser)
{
    if (!m_dock.HtmlEditorOpen())
        return false;
    m_htmlCommands.DisableEditorToolbar();
    const auto restore = qScopeGuard([this] { m_htmlCommands.RestoreEditorToolbar(); });
    QString path = html()->CurrentDocumentPath();
    if (promptUser) {
        m_htmlDialog->DialogTitle = QStringLiteral("Enregistrer sous");
        m_htmlDialog->Filter = htmlFilters();
        m_htmlDialog->Flags = 0;
        m_htmlDialog->FileName = path;
        if (!m_htmlDialog->ShowSave(&m_dock.window()))
            return false;   // cancelled: nothing saved, nothing to say
        path = m_htmlDialog->FileName;
    } else if (path.isEmpty()) {
        return false;
    }
    qint64 size = 0;
    if (!html()->SaveDocument(path, &size)) {
        reportSaveFailure(path, size);
        return false;
    }
    return true;
}

void EditorDocuments::showTemplateChooser()
{
    frmMod::showFor(m_dock.window());
}

void EditorDocuments::FileNew()
{
    if (m_dock.HtmlEditorOpen()) {
        if (QuerySaveChanges() == SaveFailed)
            return;
        html()->NewDocument();
        showTemplateChooser();
    }
    if (m_dock.TextEditorOpen() == -1)
        newText();
}

bool EditorDocuments::newText()
{
    const bool asked = m_text.textModified();
    if (QuerySaveChanges() == SaveFailed)
        return false;
    // A document that was saved makes way for a new one.
    if (asked && MsgAnswer == vbYes)
        m_text.clearText();
    return true;
}

void EditorDocuments::FileOpen()
{
    if (m_dock.HtmlEditorOpen()) {
        WaitCursor wait;
        m_htmlCommands.DisableEditorToolbar();
        const auto restore = qScopeGuard([this] { m_htmlCommands.RestoreEditorToolbar(); });
        if (QuerySaveChanges() != SaveFailed) {
            m_htmlDialog->DialogTitle = QStringLiteral("Ouvrir");
            m_htmlDialog->Filter = htmlFilters();
            m_htmlDialog->Flags = 0;
            const QString path = m_htmlDialog->ShowOpen(&m_dock.window()) ? m_htmlDialog->FileName : QString();
            if (!path.isEmpty()) {
                quint32 error = loadError(path);
                if (!error && !html()->LoadDocument(path))
                    error = ErrUnexpected;
                if (error) {
                    MsgBox(QStringLiteral("Erreur de chargement du document.") + loadReason(error) + QLatin1Char('.'),
                           vbCritical);
                    html()->NewDocument();
                }
            }
        }
    }
    if (m_dock.TextEditorOpen() == -1) {
        if (!newText())
            return;
        CommonDialog *dialog = sharedDialog(QStringLiteral("Ouvrir un document"), textFilterOpen());
        const QString path = dialog && dialog->ShowOpen(&m_dock.window()) ? dialog->FileName : QString();
        WaitCursor wait;
        if (path.isEmpty())
            return;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray text = joinedLines(file.readAll());
        rtf()->setTextRTF(QByteArray());
        rtf()->setTextRTF(text);
    }
}

bool EditorDocuments::saveText(bool saveAs)
{
    const QString title = saveAs ? QStringLiteral("Enregistrer un document sous") : QStringLiteral("Enregistrer un document");
    CommonDialog *dialog = sharedDialog(title, saveAs ? textFilterSaveAs() : textFilterOpen());
    const QString path = dialog && dialog->ShowSave(&m_dock.window()) ? dialog->FileName : QString();
    WaitCursor wait;
    if (path.isEmpty())
        return false;
    QByteArray bytes = rtf()->TextRTF();
    if (saveAs)
        bytes += "\r\n";
    if (!TextFile::writeChosenFile(path, bytes)) {
        reportSaveFailure(path, bytes.size());
        return false;
    }
    m_text.setTextModified(false);
    return true;
}

void EditorDocuments::FileSave()
{
    if (m_dock.HtmlEditorOpen()) {
        WaitCursor wait;
        // A document without a name of its own is saved under one the user gives.
        SaveHtmlDocument(html()->CurrentDocumentPath().isEmpty());
    }
    if (m_dock.TextEditorOpen() == -1)
        saveText(false);
}

void EditorDocuments::FileSaveAs()
{
    if (m_dock.HtmlEditorOpen()) {
        WaitCursor wait;
        SaveHtmlDocument(true);
    }
    if (m_dock.TextEditorOpen() == -1)
        saveText(true);
}
