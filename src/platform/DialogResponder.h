#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// What the program was about to show in a modal window.
struct DialogCall {
    DialogCall() = default;
    DialogCall(QString kind_, QString text_, QString title_, int style_ = 0, QString defaultText_ = {},
               QString checkBox_ = {})
        : kind(std::move(kind_)), text(std::move(text_)), title(std::move(title_)), style(style_),
          defaultText(std::move(defaultText_)), checkBox(std::move(checkBox_))
    {
    }

    QString kind;        // "MsgBox", "InputBox", "FileOpen", "FileSave", "Color", "Print"...
    QString text;        // prompt
    QString title;       // title as shown (after the "Qorv" default)
    int style = 0;       // MsgBox style
    QString defaultText; // InputBox default
    QString checkBox;    // the caption of a check box the window offers, "" for none
};

// A process-wide hook in front of every modal window of the program. While a
// handler is installed, no modal window is shown: the handler's value is the
// answer (MsgBox: an int answer code; InputBox: a QString, or an invalid
// QVariant for cancel). For a window with a check box, the answer may also be
// a QVariantMap {"answer": that answer, "checked": true} to tick it.
class DialogResponder {
public:
    using Handler = std::function<QVariant(const DialogCall &)>;

    static void install(Handler handler);
    static void clear();
    static bool active();
    static Handler current();
    // nullopt when no responder is installed.
    static std::optional<QVariant> answer(const DialogCall &call);
};

// For tests: installs itself for its lifetime (restoring the handler that was
// there before), records every call and answers from a queue, then with the
// fallback answer (an invalid QVariant unless set: the window was dismissed).
class ScopedDialogResponder {
public:
    explicit ScopedDialogResponder(QList<QVariant> answers = {}, QVariant fallback = QVariant());
    ~ScopedDialogResponder();
    ScopedDialogResponder(const ScopedDialogResponder &) = delete;
    ScopedDialogResponder &operator=(const ScopedDialogResponder &) = delete;

    void enqueue(const QVariant &answer) { m_answers.append(answer); }
    const QList<DialogCall> &calls() const { return m_calls; }

private:
    QList<DialogCall> m_calls;
    QList<QVariant> m_answers;
    QVariant m_fallback;
    DialogResponder::Handler m_previous;
};
