#include "RunningApp.h"

#include "browser/frmBrowser.h"
#include "platform/Connection.h"
#include "platform/MsgBox.h"
#include "platform/ProfileStrings.h"
#include "platform/Registry.h"
#include "platform/WebBrowser.h"

#include <QSignalSpy>

namespace {

// A load has ended when its browser reports the progress -1.
bool loadEnded(QSignalSpy &progress, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        for (const auto &args : progress)
            if (args.at(0).toInt() == -1)
                return true;
        progress.wait(50);
    }
    return false;
}

} // namespace

RunningApp::RunningApp()
{
    DialogResponder::install([this](const DialogCall &call) -> QVariant {
        calls << call;
        if (call.kind == QLatin1String("Splash"))
            return chooserAnswer;
        return answer ? answer(call) : QVariant(int(vbOK));
    });
}

RunningApp::~RunningApp()
{
    app.reset();
    DialogResponder::clear();
}

void RunningApp::configure(const QString &key, const QString &value, const QString &section)
{
    WriteIniKey(section, key, value, fixture.path(QStringLiteral("QORV.ini")));
}

bool RunningApp::start(const QString &user, const std::optional<QString> &version)
{
    chooserAnswer = user;
    app = std::make_unique<QorvApplication>(AppPaths{fixture.appDir()});
    app->connection().setProbe([] { return false; });
    if (version)
        app->registry().setProvider(RegistryRoot::LocalMachine, QStringLiteral("Software\\Microsoft\\Internet Explorer"),
                                    QStringLiteral("Version"), [v = *version]() -> std::optional<RegistryValue> {
                                        RegistryValue r;
                                        r.text = v;
                                        return r;
                                    });
    if (beforeStart)
        beforeStart(*app);
    return app->start();
}

frmBrowser *RunningApp::window() const { return app ? app->mainWindow() : nullptr; }

WebBrowser *RunningApp::browser(int index) const { return window() ? window()->browser(index) : nullptr; }

bool RunningApp::waitForPage(int index, int timeoutMs) const
{
    WebBrowser *b = browser(index);
    if (!b)
        return false;
    if (!b->Busy() && !b->LocationURL().isEmpty())
        return true;
    QSignalSpy spy(b, &WebBrowser::ProgressChange);
    return loadEnded(spy, timeoutMs);
}

bool RunningApp::load(int index, const QString &address) const
{
    WebBrowser *b = browser(index);
    if (!b)
        return false;
    QSignalSpy spy(b, &WebBrowser::ProgressChange);
    b->Navigate(address);
    return loadEnded(spy, 30000);
}
