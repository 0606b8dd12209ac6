// Opening a document from the disk and reading a cache file, in a tab or in the HTML editor.
#include "browser/LocalDocuments.h"

#include "browser/CommandKeys.h"
#include "browser/frmBrowser.h"
#include "browser/frmOpen.h"
#include "platform/CommonDialog.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "platform/WaitCursor.h"
#include "platform/WebBrowser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

namespace {

const QString kOpenWindow = QStringLiteral("frmOpen");

QString canonical(const QString &path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

} // namespace

LocalDocuments::LocalDocuments(frmBrowser &window) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("LocalDocuments"));
    m_window.windows().registerWindow(kOpenWindow, [&window] { return new frmOpen(&window); });

    mnu_Open = m_window.addSubmenu(m_window.mnu_File(), QStringLiteral("mnu_Open"), QStringLiteral("Ouvrir un document"));
    m_window.addMenuCommand(mnu_Open, Keys::mnu_Open1, QStringLiteral("Dans une nouvelle fen\u00eatre"),
                            [this] { open(true, QStringLiteral("-Document local dans une nouvelle fen\u00eatre-")); });
    m_window.addMenuCommand(mnu_Open, Keys::mnu_Open2, QStringLiteral("Dans la m\u00eame fen\u00eatre"),
                            [this] { open(false, QStringLiteral("-Document local dans la m\u00eame fen\u00eatre-")); });

    mnuCache2 = m_window.addSubmenu(m_window.mnu_Tools(), QStringLiteral("mnuCache2"), QStringLiteral("Lire un fichier du cache"));
    m_window.addMenuCommand(mnuCache2, Keys::mnuCache3, QStringLiteral("Dans le navigateur"),
                            [this] { readCacheInBrowser(); });
    m_window.addMenuCommand(mnuCache2, Keys::mnuCache4, QStringLiteral("Dans l'\u00e9diteur Html"),
                            [this] { readCacheInHtmlEditor(); });

    connect(QWebEngineProfile::defaultProfile(), &QWebEngineProfile::downloadRequested, this, &LocalDocuments::onDownload);
}

frmOpen *LocalDocuments::openWindow()
{
    return m_window.windows().window<frmOpen>(kOpenWindow);
}

void LocalDocuments::open(bool newTab, const QString &label)
{
    if (frmOpen *w = openWindow())
        w->optNewBrowserTab->setChecked(newTab);
    m_window.setSessionOp(frmBrowser::OpLocalDocument, label);
    OpenLocalDocument();
}

void LocalDocuments::OpenLocalDocument()
{
    WaitCursor wait;
    frmOpen *w = openWindow();
    if (!w)
        return;
    w->dialog()->Filter = frmOpen::openFilter();
    w->dialog()->Flags = frmOpen::OpenFlags;
    // The dialog's real result decides: FileName may still hold an earlier user's file.
    OpenConfirmed = w->cmdBrowse_Click();
    OpenAddress = w->cboAddress->currentText();
    if (OpenConfirmed && !OpenAddress.isEmpty()) {
        m_chosenFile = canonical(Paths::local(OpenAddress));
        if (w->optNewBrowserTab->isChecked())
            m_window.NewTab(OpenAddress, TabModel::LocalDocumentTab);
        else if (WebBrowser *b = m_window.ActiveBrowser())
            b->Navigate(OpenAddress);
    }
    m_window.windows().unload(kOpenWindow);
}

void LocalDocuments::readCacheInBrowser()
{
    frmOpen *w = openWindow();
    if (!w)
        return;
    w->optNewBrowserTab->setChecked(true);
    w->dialog()->InitDir = m_window.cacheFolder();
    OpenLocalDocument();
}

void LocalDocuments::readCacheInHtmlEditor()
{
    // One docked editor at a time: the text editor closes first, with its save question.
    if (m_window.TextEditorOpen()) {
        m_window.runCommand(Keys::mnuEditeurClose);
        if (m_window.TextEditorOpen())
            return;
    }
    m_window.runCommand(Keys::OpenInHtmlEditor);
}

void LocalDocuments::onDownload(QWebEngineDownloadRequest *download)
{
    // A document the engine cannot show goes to its own program, but only when
    // the user chose that very file in the open dialog; nothing a page starts
    // is ever opened or run.
    if (!download || download->isSavePageDownload() || download->state() != QWebEngineDownloadRequest::DownloadRequested)
        return;
    const QUrl url = download->url();
    if (!url.isLocalFile())
        return;
    const QString path = canonical(url.toLocalFile());
    if (m_chosenFile.isEmpty() || path != m_chosenFile)
        return;
    m_chosenFile.clear();
    download->cancel();
    Shell::open(QUrl::fromLocalFile(path));
}
