#pragma once

#include <QObject>

class Connection;
class LocalDocuments;
class ToolBarCommands;
class WindowCommands;
class frmBrowser;

// The main window's file, window and tool bar commands: opening local
// documents and cache files, new and closed tabs, the connection, the shutdown,
// and the tool bar keys the window does not run itself.
class MainCommands : public QObject {
    Q_OBJECT
public:
    // Builds them on `window`. Called once, after the window is made and before its load step.
    static MainCommands &install(frmBrowser &window, Connection &connection);

    LocalDocuments &localDocuments() const { return *m_localDocuments; }
    WindowCommands &windowCommands() const { return *m_windowCommands; }
    ToolBarCommands &toolBarCommands() const { return *m_toolBarCommands; }

private:
    MainCommands(frmBrowser &window, Connection &connection);

    LocalDocuments *m_localDocuments = nullptr;
    WindowCommands *m_windowCommands = nullptr;
    ToolBarCommands *m_toolBarCommands = nullptr;
};
