// The whole program started for a test on a private application folder, its dialogs answered.
#include "RunningApp.h"

#include "browser/frmBrowser.h"
#include "platform/Connection.h"
#include "platform/MsgBox.h"
#include "platform/ProfileStrings.h"
#include "platform/Registry.h"
#include "platform/WebBrowser.h"

#include <QTabBar>
#include <QUrl>

RunningApp::RunningApp()
{
    DialogResponder::install([this](const DialogCall &call) -> QVariant {
        calls << call;
        if (call.kind == QLatin1String("Splash")) {
            if (whileChoosing)
                whileChoosing();
            return chooserAnswer;
        }
        return answer ? answer(call) : QVariant(int(vbOK));
    });
}

RunningApp::~RunningApp()
{
    app.reset();
    DialogResponder::clear();
}

bool RunningApp::configure(const QString &key, const QString &value, const QString &section) const
{
    return WriteIniKey(section, key, value, iniPath());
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
    m_firstPage = std::make_unique<PageWait>(browser(0));
    return app->start();
}

frmBrowser *RunningApp::window() const { return app ? app->mainWindow() : nullptr; }

WebBrowser *RunningApp::browser(int index) const { return window() ? window()->browser(index) : nullptr; }

QWidget *RunningApp::client() const { return browser(0) ? browser(0)->parentWidget() : nullptr; }

bool RunningApp::waitForFirstPage(int timeoutMs)
{
    return m_firstPage && m_firstPage->wait(timeoutMs);
}

bool RunningApp::load(int index, const QString &address) const
{
    WebBrowser *b = browser(index);
    if (!b)
        return false;
    PageWait page(b);
    b->Navigate(address);
    return page.wait();
}

bool RunningApp::after(const std::function<void()> &trigger, int timeoutMs) const
{
    PageWait page(client());
    trigger();
    return page.wait(timeoutMs);
}

bool RunningApp::openTab(const QString &address) const
{
    return after([&] { window()->NewTab(address, 2); });
}

bool RunningApp::closeOtherTabs() const
{
    frmBrowser *w = window();
    if (!w || w->TabStrip1()->count() < 2)
        return w != nullptr;
    // Closing the tabs shows tab 2's page in tab 1, then loads it again.
    PageWait page(browser(0));
    w->DeleteAllTabs();
    return page.waitAll();
}

QString RunningApp::url(const QString &path) { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded); }

QStringList RunningApp::messages() const
{
    QStringList texts;
    for (const DialogCall &c : calls)
        if (c.kind == QLatin1String("MsgBox"))
            texts << c.text;
    return texts;
}
