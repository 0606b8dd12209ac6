// Puts the main window's file, window, connection and tool bar commands in place.
#include "browser/MainCommands.h"

#include "browser/LocalDocuments.h"
#include "browser/ToolBarCommands.h"
#include "browser/WindowCommands.h"
#include "browser/frmBrowser.h"

MainCommands::MainCommands(frmBrowser &window, Connection &connection)
    : QObject(&window),
      m_localDocuments(new LocalDocuments(window)),
      m_windowCommands(new WindowCommands(window, connection)),
      m_toolBarCommands(new ToolBarCommands(window))
{
    setObjectName(QStringLiteral("MainCommands"));
}

MainCommands &MainCommands::install(frmBrowser &window, Connection &connection)
{
    return *new MainCommands(window, connection);
}
