#pragma once

// Shared by the tests of the settings editor, the password dialog and the
// user administration: a private application folder, the settings loaded from
// it into a recording view, and the profile context the chooser would publish.
// The settings layer alone, without the main window: it holds an AppFolder but
// does not start the program (those tests check what reaches the view).

#include "AppFolder.h"
#include "TreeDump.h"

#include "platform/AppPaths.h"
#include "platform/Connection.h"
#include "platform/DialogResponder.h"
#include "platform/TextFile.h"
#include "platform/WindowRegistry.h"
#include "settings/FrmIni.h"
#include "settings/ProfileContext.h"
#include "settings/Settings.h"
#include "settings/SettingsLoader.h"
#include "settings/SettingsView.h"
#include "settings/frmPasse.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QTreeWidget>

#include <functional>
#include <memory>

// What the main window would show: the check marks and status panel 2.
struct RecordingView : SettingsView {
    QStringList panel2;
    bool online = false;
    bool popUp = false;
    void setStatusPanel2(const QString &text) override { panel2 << text; }
    void setConnectionChecks(bool value) override { online = value; }
    void setPopUpCheck(bool allowed) override { popUp = allowed; }
};

struct SettingsApp {
    AppFolder app;
    WindowRegistry windows;
    Settings settings;
    Connection connection;
    std::unique_ptr<SettingsLoader> loader;
    RecordingView view;
    AppPaths paths;
    ProfileContext published;

    // `ini` replaces the shipped QORV.ini (given as text, written in cp1252);
    // a null text keeps the shipped one.
    explicit SettingsApp(const QString &ini = QString())
    {
        connection.setProbe([] { return true; });
        if (!ini.isNull())
            app.writeFile(QStringLiteral("QORV.ini"), TextFile::encode(ini));
        paths.appDir = app.appDir();
        loader = std::make_unique<SettingsLoader>(settings, connection, app.appDir());
        loader->setView(&view);
        reload();
        published.ProfilesRoot = settings.profilesRoot(app.appDir());
        published.CurrentUser = QStringLiteral("invit\u00e9");
        published.ProfileFolder = published.ProfilesRoot + published.CurrentUser;
    }
    ~SettingsApp() { closeAll(); }

    void reload()
    {
        loader->InitVariables();
        loader->LoadSettings(settings.SettingsPath);
    }

    // A loaded and shown editor, or nullptr when it refused to open.
    FrmIni *openEditor()
    {
        auto *editor = new FrmIni(windows, settings, *loader, paths, published);
        if (!editor->Load()) {
            flushDeletes();
            return nullptr;
        }
        editor->show();
        return editor;
    }

    QByteArray ini() const { return app.readFile(QStringLiteral("QORV.ini")); }

    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static void closeAll()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<FrmIni *>(w) || qobject_cast<frmPasse *>(w))
                w->close();
        flushDeletes();
    }
};

// Every shown box as "title|text|style".
inline QStringList shown(const ScopedDialogResponder &responder)
{
    QStringList out;
    for (const DialogCall &call : responder.calls())
        out << call.title + QLatin1Char('|') + call.text + QLatin1Char('|') + QString::number(call.style);
    return out;
}

// Every file and folder under `root`, relative, sorted.
inline QStringList listTree(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out << QDir(root).relativeFilePath(path) + (it.fileInfo().isDir() ? QStringLiteral("/") : QString());
    }
    out.sort();
    return out;
}
