#pragma once

#include <QString>

// Where the program is installed. Built once by main() from the executable's
// folder and handed down, so that tests can run the whole program on a copy
// of a fixture folder.
struct AppPaths {
    QString appDir;   // the application folder, without a closing separator

    QString settingsPath() const { return appDir + QStringLiteral("/QORV.ini"); }
    QString registryPath() const { return appDir + QStringLiteral("/registre.ini"); }
};
