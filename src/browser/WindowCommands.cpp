// Tab and window commands, connection commands, quitting and the main window's unload step.
#include "browser/WindowCommands.h"

#include "browser/CommandKeys.h"
#include "browser/frmBrowser.h"
#include "platform/Connection.h"
#include "platform/MsgBox.h"
#include "platform/WebBrowser.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QTabBar>

WindowCommands::WindowCommands(frmBrowser &window, Connection &connection)
    : QObject(&window), m_window(window), m_connection(connection)
{
    setObjectName(QStringLiteral("WindowCommands"));
    QMenu *file = m_window.mnu_File();
    QMenu *nouveau = m_window.addSubmenu(file, QStringLiteral("mnu_Nouveau"), QStringLiteral("Nouveau"));
    m_window.addMenuCommand(nouveau, Keys::mnu_New, QStringLiteral("Page d'accueil QORV"), [this] { newStartTab(); });
    m_window.addMenuCommand(nouveau, Keys::mnu_NewBlank, QStringLiteral("Page vierge"), [this] { newBlankTab(); });
    m_window.addMenuCommand(file, Keys::mnu_Fermer, QStringLiteral("Fermer"), [this] { closeAllAsked(); });
    m_window.addMenuCommand(file, Keys::mnu_Exit, QStringLiteral("Quitter"), [this] { exitAsked(); });

    QMenu *view = m_window.mnu_View();
    m_window.addMenuCommand(view, Keys::mnu_DeleteTab, QStringLiteral("Fermer la fen\u00eatre active"),
                            [this] { m_window.DeleteTab(); });
    m_window.addMenuCommand(view, Keys::mnu_DeleteAllTabs, QStringLiteral("Fermer toutes les fen\u00eatres"),
                            [this] { m_window.DeleteAllTabs(); });

    // The connection items are the window's from the start (the settings loader sets
    // their marks); their clicks run these commands.
    m_window.registerCommand(Keys::mnu_Workinline, [this] { setOnline(true); });
    m_window.registerCommand(Keys::mnu_WorkOffline, [this] { setOnline(false); });

    m_window.installEventFilter(this);
}

void WindowCommands::newStartTab()
{
    m_window.NewTab(QString(), TabModel::PlainTab);
    if (WebBrowser *b = m_window.ActiveBrowser())
        b->Navigate(startPage(m_window.paths().appDir));
}

void WindowCommands::newBlankTab()
{
    m_window.NewTab(QString(), TabModel::PlainTab);
    m_window.TabStrip1()->setTabText(m_window.CurrentTab() - 1, QStringLiteral("Page vierge"));
    if (WebBrowser *b = m_window.ActiveBrowser())
        b->Navigate(frmBrowser::emptyPage());
}

void WindowCommands::closeAllAsked()
{
    if (MsgBox(QStringLiteral("Etes-vous s\u00fbr de vouloir fermer toutes les fen\u00eatres ?"), vbYesNo + vbInformation,
               QStringLiteral("QORV"))
        == vbYes)
        m_window.DeleteAllTabs();
}

void WindowCommands::exitAsked()
{
    if (MsgBox(QStringLiteral("Etes-vous s\u00fbr de vouloir quitter ?"), vbYesNo + vbInformation,
               QStringLiteral("Quitter Qorv"))
        == vbYes)
        QuitApplication();
}

void WindowCommands::setOnline(bool online)
{
    // A click has already flipped the clicked item's mark; the other item tells the state before.
    QAction *other = online ? m_window.mnu_WorkOffline() : m_window.mnu_Workinline();
    bool nowOnline = online;
    if (other->isChecked()) {
        const bool done = online ? m_connection.ConnectInternet() : m_connection.DisconnectInternet();
        nowOnline = done ? online : !online;
    }
    // The marks follow the result: exactly one of them is checked.
    m_window.mnu_Workinline()->setChecked(nowOnline);
    m_window.mnu_WorkOffline()->setChecked(!nowOnline);
}

bool WindowCommands::shutDown()
{
    if (m_quitting)
        return true;
    if (!m_window.mayQuit())
        return false;
    if (WebBrowser *b = m_window.ActiveBrowser())
        b->Stop();
    m_window.stopCacheDownloads();
    m_window.unloadWindows();
    m_quitting = true;
    return true;
}

bool WindowCommands::QuitApplication()
{
    if (!shutDown())
        return false;
    m_window.close();
    emit ended(0);
    return true;
}

bool WindowCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window && event->type() == QEvent::Close && !m_quitting) {
        MsgBox(QStringLiteral("Pour quitter correctement le logiciel, vous devez cliquer sur le menu 'Fichier/Quitter'. "
                              "Sinon l'application risque de rester en m\u00e9moire dans l'ordinateur."),
               vbOKOnly, QStringLiteral("Qorv"));
        if (!shutDown()) {
            event->ignore();
            return true;
        }
        emit ended(0);
    }
    return QObject::eventFilter(watched, event);
}
