#pragma once

#include <QString>

class QWidget;

// The dialogs a page's scripts ask for: alert(), confirm() and prompt().
enum class PageDialogKind { Alert, Confirm, Prompt };

struct PageDialogAnswer {
    bool accepted = false;   // OK (an alert is always accepted)
    QString text;            // what prompt() gets back when accepted
    bool quiet = false;      // the pupil ticked the check box that stops the page's dialogs
};

// Shows a page's dialog, titled with the page's address so that it is never
// taken for a message of the program, or asks the installed DialogResponder
// (kinds "PageAlert", "PageConfirm", "PagePrompt"; a confirm is accepted by
// vbOK, a prompt by a text or by vbOK for its default text). The message is
// shown as plain text. With `offerQuiet`, the dialog carries the check box
// quietCaption().
PageDialogAnswer PageDialog(PageDialogKind kind, const QString &message, const QString &title,
                            const QString &defaultText, bool offerQuiet, QWidget *parent);

QString quietCaption();
