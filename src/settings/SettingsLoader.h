#pragma once

#include "settings/Settings.h"

class Connection;
class SettingsView;

// Fills the settings values from the settings file and shows the connection
// state and the pop-up rule in the main window.
class SettingsLoader {
public:
    SettingsLoader(Settings &settings, Connection &connection, const QString &appDir);

    void setView(SettingsView *view) { m_view = view; }

    void InitVariables();
    void LoadSettings(const QString &path);

private:
    void status(const QString &text);

    Settings &m_settings;
    Connection &m_connection;
    QString m_appDir;
    SettingsView *m_view = nullptr;
};
