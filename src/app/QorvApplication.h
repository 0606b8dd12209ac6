#pragma once

#include "platform/AppPaths.h"

#include <QIcon>

#include <functional>
#include <memory>

class BrowserCommands;
class Connection;
class EditorDock;
class EngineMenus;
class Favorites;
class HistoryStore;
class MainCommands;
class Registry;
class SettingsLoader;
class frmBrowser;
struct Settings;

// The whole program on one application folder: the platform services, the
// settings and the main window, wired together.
class QorvApplication {
public:
    // The parts the subsystems made when they were installed on the main window
    // (which owns them); the notes part has only windows and menu items.
    struct Parts {
        BrowserCommands *browserCommands = nullptr;
        EngineMenus *engines = nullptr;
        HistoryStore *history = nullptr;
        Favorites *favorites = nullptr;
        EditorDock *editors = nullptr;
        MainCommands *mainCommands = nullptr;
    };

    explicit QorvApplication(const AppPaths &paths);
    ~QorvApplication();

    // Builds the main window (not shown yet). start() runs its load step; false
    // when the program must end at once, the window then destroyed unseen.
    bool start();
    // After start(): runs the event loop until the program ends ("Quitter" or
    // the main window's close box); the exit status.
    int exec();
    // The whole run as main() makes it, in turns of the event loop that each
    // stay short: the web engine starts first, on its own; at the next turns
    // the program is built on `paths`, then its load step runs and `started`,
    // when given, gets the program; the event loop then runs until the program
    // ends. The exit status (0 when the load step ended the program).
    static int run(const AppPaths &paths, const std::function<void(QorvApplication &)> &started = {});

    // The program's icon (a globe under a magnifying glass), in every size it ships.
    static QIcon icon();

    Registry &registry() { return *m_registry; }
    Connection &connection() { return *m_connection; }
    Settings &settings() { return *m_settings; }
    SettingsLoader &loader() { return *m_loader; }
    frmBrowser *mainWindow() { return m_window.get(); }
    // Every member null once the main window is gone.
    const Parts &parts() const { return m_parts; }

private:
    // The end of the run follows the window's "Quitter" and close box.
    void quitWhenEnded();

    AppPaths m_paths;
    std::unique_ptr<Registry> m_registry;
    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<SettingsLoader> m_loader;
    std::unique_ptr<frmBrowser> m_window;
    Parts m_parts;
};
