// Asks for one line of text, or asks the installed dialog responder; empty on cancel.
#include "platform/InputBox.h"

#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QInputDialog>

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    const DialogCall call{QStringLiteral("InputBox"), prompt, msgBoxTitle(title), 0, defaultText};
    if (const std::optional<QVariant> answer = DialogResponder::answer(call))
        return answer->isValid() ? answer->toString() : QString();
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return QString();

    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(call.title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}
