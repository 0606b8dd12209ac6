// The hook in front of every modal window: while a handler is installed, it answers instead.
#include "platform/DialogResponder.h"

namespace {
DialogResponder::Handler &handlerSlot()
{
    static DialogResponder::Handler handler;
    return handler;
}
} // namespace

void DialogResponder::install(Handler handler) { handlerSlot() = std::move(handler); }

void DialogResponder::clear() { handlerSlot() = nullptr; }

bool DialogResponder::active() { return bool(handlerSlot()); }

DialogResponder::Handler DialogResponder::current() { return handlerSlot(); }

std::optional<QVariant> DialogResponder::answer(const DialogCall &call)
{
    // A copy, so that a handler may install another one while it runs.
    const Handler handler = handlerSlot();
    if (!handler)
        return std::nullopt;
    return handler(call);
}

ScopedDialogResponder::ScopedDialogResponder(QList<QVariant> answers, QVariant fallback)
    : m_answers(std::move(answers)), m_fallback(std::move(fallback)), m_previous(DialogResponder::current())
{
    DialogResponder::install([this](const DialogCall &call) {
        m_calls.append(call);
        return m_answers.isEmpty() ? m_fallback : m_answers.takeFirst();
    });
}

ScopedDialogResponder::~ScopedDialogResponder() { DialogResponder::install(m_previous); }
