#pragma once

#include "platform/PageDialog.h"

#include <QWebEnginePage>

#include <optional>

// The page of one browser control. Its scripts' dialogs go through PageDialog.
// Pages that show dialog after dialog cannot hold the pupil: from the third
// dialog in a row on, each one offers the check box that stops them; once it is
// ticked, the dialogs are answered without being shown (alert: nothing; confirm
// and prompt: Cancel; the question before leaving a page: leave). "In a row"
// and the stop last until the pupil has the tab load a page herself (an
// address, a command): what the pages do themselves (reloads, links, scripts
// moving to another page or site) neither lifts the stop nor starts the count
// again.
class BrowserPage : public QWebEnginePage {
    Q_OBJECT
public:
    static constexpr int DialogsBeforeWayOut = 2;

    explicit BrowserPage(QObject *parent = nullptr);

protected:
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg, const QString &defaultValue,
                          QString *result) override;

private:
    // nullopt when the site's dialogs are stopped: nothing was shown.
    std::optional<PageDialogAnswer> ask(PageDialogKind kind, const QString &message, const QString &defaultText = {});

    int m_dialogs = 0;
    bool m_quiet = false;
};
