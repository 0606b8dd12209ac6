// A browser control's page: its scripts' dialogs, and a way out of pages showing dialog after dialog.
#include "platform/BrowserPage.h"

#include <QCoreApplication>
#include <QWebEngineNavigationRequest>
#include <QWebEngineView>

namespace {

// What the engine asks through confirm() before a page with an unload handler is left.
QString leaveQuestion()
{
    return QCoreApplication::translate("QWebEnginePage",
                                       "Are you sure you want to leave this page? Changes that you made may not be saved.");
}

} // namespace

BrowserPage::BrowserPage(QObject *parent) : QWebEnginePage(parent)
{
    connect(this, &QWebEnginePage::navigationRequested, this, [this](QWebEngineNavigationRequest &request) {
        // A page the program loads, at the pupil's request.
        if (request.isMainFrame() && request.navigationType() == QWebEngineNavigationRequest::TypedNavigation) {
            m_dialogs = 0;
            m_quiet = false;
        }
    });
}

std::optional<PageDialogAnswer> BrowserPage::ask(PageDialogKind kind, const QString &message, const QString &defaultText)
{
    if (m_quiet)
        return std::nullopt;
    ++m_dialogs;
    const PageDialogAnswer answer = PageDialog(kind, message, url().toDisplayString(), defaultText,
                                               m_dialogs > DialogsBeforeWayOut, QWebEngineView::forPage(this));
    m_quiet = answer.quiet;
    return answer;
}

void BrowserPage::javaScriptAlert(const QUrl &, const QString &msg) { ask(PageDialogKind::Alert, msg); }

bool BrowserPage::javaScriptConfirm(const QUrl &, const QString &msg)
{
    const std::optional<PageDialogAnswer> answer = ask(PageDialogKind::Confirm, msg);
    return answer ? answer->accepted : msg == leaveQuestion();
}

bool BrowserPage::javaScriptPrompt(const QUrl &, const QString &msg, const QString &defaultValue, QString *result)
{
    const std::optional<PageDialogAnswer> answer = ask(PageDialogKind::Prompt, msg, defaultValue);
    if (!answer || !answer->accepted)
        return false;
    if (result)
        *result = answer->text;
    return true;
}
