#pragma once

#include "FixtureApp.h"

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
class RunningApp {
public:
    RunningApp();
    ~RunningApp();

    // Writes one key of the fixture's QORV.ini (before start()).
    void configure(const QString &key, const QString &value, const QString &section = QStringLiteral("Navigation"));
    // Runs the load step; false when the program ended. `version` replaces the engine's version.
    bool start(const QString &user = QStringLiteral("invit\u00e9"), const std::optional<QString> &version = std::nullopt);

    frmBrowser *window() const;
    WebBrowser *browser(int index) const;
    // Waits until browser `index` completes its current page (true when it did).
    bool waitForPage(int index, int timeoutMs = 30000) const;
    // Navigates browser `index` and waits for it to complete.
    bool load(int index, const QString &address) const;

    FixtureApp fixture;
    std::unique_ptr<QorvApplication> app;
    QList<DialogCall> calls;
    std::function<QVariant(const DialogCall &)> answer;
    // Runs after the program is built and before its load step.
    std::function<void(QorvApplication &)> beforeStart;
    QString chooserAnswer;
};
