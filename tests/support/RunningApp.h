#pragma once

#include "AppFolder.h"
#include "PageWait.h"

#include "app/QorvApplication.h"
#include "platform/DialogResponder.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>

class frmBrowser;
class WebBrowser;

// The whole program started on a private copy of the shipped application
// folder: the profile chooser is answered with a profile name, every other
// dialog by `answer` (OK by default), and every call is recorded.
//
// The one harness that starts the program: each <Layer>App of this folder is a
// RunningApp (or holds one as `app`) with that layer's parts at hand.
class RunningApp {
public:
    RunningApp();
    ~RunningApp();

    // Writes one key of the fixture's QORV.ini.
    bool configure(const QString &key, const QString &value, const QString &section = QStringLiteral("Navigation")) const;
    QString iniPath() const { return fixture.path(QStringLiteral("QORV.ini")); }
    // Runs the load step; false when the program ended. `version` replaces the engine's version.
    bool start(const QString &user = QStringLiteral("invit\u00e9"), const std::optional<QString> &version = std::nullopt);
    // Waits for the end of browser 0's first page, followed from before the load step.
    bool waitForFirstPage(int timeoutMs = 30000);

    frmBrowser *window() const;
    // The parts of the running program (QorvApplication::parts()).
    const QorvApplication::Parts &parts() const { return app->parts(); }
    WebBrowser *browser(int index) const;
    // The window's client area, where every browser lives (for PageWait).
    QWidget *client() const;
    // Navigates browser `index` and waits for the end of that load (completed, failed or stopped).
    bool load(int index, const QString &address) const;
    // Runs `trigger`, then waits for the end of the first page load it started in
    // any browser of the window, a new tab's included.
    bool after(const std::function<void()> &trigger, int timeoutMs = 30000) const;
    // Opens a new tab on `address` and waits for the end of its load.
    bool openTab(const QString &address) const;
    // Closes every tab but the first and waits until tab 1's page has loaded again.
    bool closeOtherTabs() const;

    // A local file's address, as the address bar shows it.
    static QString url(const QString &path);
    // The texts of the message boxes shown so far, in order.
    QStringList messages() const;

    AppFolder fixture;
    std::unique_ptr<QorvApplication> app;
    QList<DialogCall> calls;
    std::function<QVariant(const DialogCall &)> answer;
    // Runs after the program is built and before its load step.
    std::function<void(QorvApplication &)> beforeStart;
    QString chooserAnswer;
    // Runs each time the profile chooser is answered, while its window exists.
    std::function<void()> whileChoosing;

private:
    std::unique_ptr<PageWait> m_firstPage;
};
