#pragma once

#include <QObject>
#include <QString>

class QMenu;
class QWebEngineDownloadRequest;
class frmBrowser;
class frmOpen;

// "Ouvrir un document" (a file on disk in a new tab or in the active tab) and
// "Lire un fichier du cache" (a cache file in a new tab or in the HTML editor),
// with the hidden window frmOpen that holds the shared dialog.
//
// "Dans l'\u00e9diteur Html" belongs to the editors for its main part. It runs, in this order:
//   1. when the text editor is open, the command "mnuEditeurClose" (the editors'
//      "Fermer un \u00e9diteur", which asks its save question); if the text editor
//      is still open afterwards (the user cancelled), nothing more happens;
//   2. the command "OpenInHtmlEditor", which the editors register: it opens the
//      HTML editor docked under the page in half page, as "Editeur Html" does but
//      without the template chooser, then runs the editor's "Ouvrir" (FileOpen)
//      with its own open dialog, which offers every file (cache files have no
//      extension). No path is handed over: the user picks the file there.
class LocalDocuments : public QObject {
    Q_OBJECT
public:
    explicit LocalDocuments(frmBrowser &window);

    // frmOpen, loaded (hidden) when it is not.
    frmOpen *openWindow();
    // The open-file dialog, then the chosen file in a new tab (optNewBrowserTab
    // checked) or in the active tab; frmOpen is unloaded at the end.
    void OpenLocalDocument();

    // The path taken by the last run, and whether the dialog was closed with a file chosen.
    QString OpenAddress;
    bool OpenConfirmed = false;

    QMenu *mnu_Open = nullptr;
    QMenu *mnuCache2 = nullptr;

private:
    void open(bool newTab, const QString &label);
    void readCacheInBrowser();
    void readCacheInHtmlEditor();
    void onDownload(QWebEngineDownloadRequest *download);

    frmBrowser &m_window;
    QString m_chosenFile;   // the file the user picked last: only it may go to another program, once
};
