#pragma once

#include "FixtureApp.h"

#include <QAction>
#include <QMenu>

#include "app/QorvApplication.h"
#include "browser/frmBrowser.h"
#include "guide/Guide.h"
#include "platform/Connection.h"
#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"
#include "platform/ProfileStrings.h"
#include "platform/Registry.h"
#include "platform/WebBrowser.h"
#include "settings/Settings.h"
#include "settings/SettingsLoader.h"

#include <QAction>
#include <QSignalSpy>
#include <QUrl>

#include <memory>

// The program on a private copy of the built application folder, with the
// guide installed between the making of the window and its load step. The profile chooser is answered with the guest,
// every message box with OK (and recorded). No engine address of the shipped
// settings is ever loaded: entry k points to the local home page with
// "?moteur=k".
struct GuideHarness {
    FixtureApp fixture;
    QList<DialogCall> calls;
    std::unique_ptr<QorvApplication> app;
    frmBrowser *window = nullptr;
    Settings *settings = nullptr;

    GuideHarness()
    {
        for (int k = 1; k <= 36; ++k)
            configure(QStringLiteral("Moteurs"), QStringLiteral("Url%1").arg(k), engineUrl(k));
    }
    ~GuideHarness()
    {
        app.reset();
        DialogResponder::clear();
    }

    QString engineUrl(int k) const
    {
        return QUrl::fromLocalFile(fixture.path(QStringLiteral("Html/Qorv.htm"))).toString(QUrl::FullyEncoded)
            + QStringLiteral("?moteur=%1").arg(k);
    }
    QString iniPath() const { return fixture.path(QStringLiteral("QORV.ini")); }
    bool configure(const QString &section, const QString &key, const QString &value) const
    {
        return WriteIniKey(section, key, value, iniPath());
    }
    // As the settings editor does: write the file, then load the settings again.
    bool setMultiTab(const QString &value)
    {
        if (!configure(QStringLiteral("Navigation"), QStringLiteral("navigation multi-onglets"), value))
            return false;
        app->loader().LoadSettings(settings->SettingsPath);
        return settings->MultiTabNavigation == value;
    }

    bool start(const QString &multiTab = QStringLiteral("non"))
    {
        if (!fixture.isValid()
            || !configure(QStringLiteral("Navigation"), QStringLiteral("navigation multi-onglets"), multiTab))
            return false;
        DialogResponder::install([this](const DialogCall &call) -> QVariant {
            calls << call;
            return call.kind == QLatin1String("Splash") ? QVariant(QStringLiteral("invit\u00e9")) : QVariant(int(vbOK));
        });
        app = std::make_unique<QorvApplication>(AppPaths{fixture.appDir()});
        app->connection().setProbe([] { return false; });
        window = app->mainWindow();
        settings = &app->settings();
        if (!Guide::engineMenus(*window))   // unless the application object does it itself
            Guide::install(*window, app->registry());
        if (!app->start())
            return false;
        calls.clear();
        QSignalSpy first(window->browser(0), &WebBrowser::DocumentComplete);
        return first.count() > 0 || first.wait(30000);
    }

    QString appDir() const { return fixture.appDir(); }
    QAction *action(const QString &name) const { return window->findChild<QAction *>(name); }
    WebBrowser *active() const { return window->ActiveBrowser(); }
    QString activeUrl() const { return active() ? active()->url().toString(QUrl::FullyEncoded) : QString(); }
    static QString fileUrl(const QString &path) { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded); }
    QStringList messages() const
    {
        QStringList texts;
        for (const DialogCall &c : calls)
            if (c.kind == QLatin1String("MsgBox"))
                texts << c.text;
        return texts;
    }
};

// A text of the tables written as a UTF-16 literal.
inline QString s(const char16_t *text) { return QString::fromUtf16(text); }

// The names of a menu's items in order; a separator shows as "-name".
inline QStringList itemNames(const QMenu *menu)
{
    QStringList names;
    for (const QAction *a : menu->actions())
        names << (a->isSeparator() ? QStringLiteral("-") : QString()) + a->objectName();
    return names;
}
