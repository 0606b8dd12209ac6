#pragma once

#include <QObject>

class Connection;
class frmBrowser;

// The tab and window commands that do not act on a page ("Nouveau", "Fermer",
// "Fermer la fen\u00eatre active", "Fermer toutes les fen\u00eatres"), the connection
// commands, "Quitter" and the main window's unload step (its close box).
//
// The shutdown (QuitApplication) first asks every part that may hold unsaved
// work, through frmBrowser::quitRequested (the editors' save question); a
// cancel there keeps the program running with nothing unloaded. Otherwise it
// stops the active page, cancels the cache downloads still running (no partial
// file is ever left: a cache file is written whole when its download ends),
// unloads every other window in the shutdown order (frmBrowser::unloadWindows;
// frmHistory's unload saves the visited addresses), closes the main window and
// says that the program has ended (`ended`, exit status 0), on which
// QorvApplication::exec() ends the event loop.
class WindowCommands : public QObject {
    Q_OBJECT
public:
    static QString startPage(const QString &appDir) { return appDir + QStringLiteral("/Html/Qorv.htm"); }

    WindowCommands(frmBrowser &window, Connection &connection);

    // True once the shutdown has unloaded the windows.
    bool quitting() const { return m_quitting; }

    // The shutdown; false when a part refused it (nothing was unloaded then).
    bool QuitApplication();

signals:
    // The shutdown is over: the windows are unloaded and the main window closed.
    void ended(int exitCode);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool shutDown();
    void newStartTab();
    void newBlankTab();
    void closeAllAsked();
    void exitAsked();
    void setOnline(bool online);

    frmBrowser &m_window;
    Connection &m_connection;
    bool m_quitting = false;
};
