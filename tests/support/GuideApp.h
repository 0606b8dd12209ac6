#pragma once

#include "RunningApp.h"

#include "app/QorvApplication.h"
#include "browser/frmBrowser.h"
#include "guide/Guide.h"
#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"
#include "platform/ProfileStrings.h"
#include "platform/WebBrowser.h"
#include "settings/Settings.h"
#include "settings/SettingsLoader.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QUrl>

// The assembled program on a private copy of the built application folder, the
// profile chooser answered with the guest and every message box with OK (and
// recorded). No engine address of the shipped settings is ever loaded: entry k
// points to the local home page with "?moteur=k".
struct GuideApp : RunningApp {
    GuideApp()
    {
        for (int k = 1; k <= 36; ++k)
            configure(QStringLiteral("Url%1").arg(k), engineUrl(k), QStringLiteral("Moteurs"));
    }

    QString engineUrl(int k) const
    {
        return url(fixture.path(QStringLiteral("Html/Qorv.htm"))) + QStringLiteral("?moteur=%1").arg(k);
    }
    Settings *settings() const { return app ? &app->settings() : nullptr; }
    // As the settings editor does: write the file, then load the settings again.
    bool setMultiTab(const QString &value)
    {
        if (!configure(QStringLiteral("navigation multi-onglets"), value))
            return false;
        app->loader().LoadSettings(settings()->SettingsPath);
        return settings()->MultiTabNavigation == value;
    }
    // Writes `key` of "Moteurs" and loads the settings again.
    bool setEngine(const QString &key, const QString &value)
    {
        if (!configure(key, value, QStringLiteral("Moteurs")))
            return false;
        app->loader().LoadSettings(settings()->SettingsPath);
        return true;
    }

    // Started, with its home page loaded.
    bool begin(const QString &multiTab = QStringLiteral("non"))
    {
        if (!fixture.isValid() || !configure(QStringLiteral("navigation multi-onglets"), multiTab)
            || !start() || !waitForFirstPage())
            return false;
        calls.clear();
        m_ini = fixture.readFile(QStringLiteral("QORV.ini"));
        m_home = activeUrl();
        return true;
    }
    // Back to the state begin() left: one tab on the home page, the settings
    // file and the settings as they were, no recorded call.
    bool restore()
    {
        if (!closeOtherTabs() || !fixture.writeFile(QStringLiteral("QORV.ini"), m_ini))
            return false;
        app->loader().LoadSettings(settings()->SettingsPath);
        if (activeUrl() != m_home && !load(0, m_home))
            return false;
        calls.clear();
        return activeUrl() == m_home;
    }

    QString appDir() const { return fixture.appDir(); }
    QAction *action(const QString &name) const { return window()->findChild<QAction *>(name); }
    WebBrowser *active() const { return window()->ActiveBrowser(); }
    QString activeUrl() const { return active() ? active()->url().toString(QUrl::FullyEncoded) : QString(); }

private:
    QByteArray m_ini;
    QString m_home;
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
