// The dialogs a page's scripts ask for: alert, confirm and prompt.
#include "platform/PageDialog.h"

#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const char *kindName(PageDialogKind kind)
{
    switch (kind) {
    case PageDialogKind::Alert: return "PageAlert";
    case PageDialogKind::Confirm: return "PageConfirm";
    case PageDialogKind::Prompt: return "PagePrompt";
    }
    return "";
}

PageDialogAnswer fromResponder(PageDialogKind kind, const QVariant &reply, const QString &defaultText)
{
    PageDialogAnswer a;
    QVariant answer = reply;
    if (reply.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = reply.toMap();
        answer = map.value(QStringLiteral("answer"));
        a.quiet = map.value(QStringLiteral("checked")).toBool();
    }
    switch (kind) {
    case PageDialogKind::Alert:
        a.accepted = true;
        break;
    case PageDialogKind::Confirm:
        a.accepted = answer.typeId() == QMetaType::Int && answer.toInt() == vbOK;
        break;
    case PageDialogKind::Prompt:
        if (answer.typeId() == QMetaType::QString) {
            a.accepted = true;
            a.text = answer.toString();
        } else if (answer.typeId() == QMetaType::Int && answer.toInt() == vbOK) {
            a.accepted = true;
            a.text = defaultText;
        }
        break;
    }
    return a;
}

} // namespace

QString quietCaption()
{
    return QStringLiteral("Emp\u00eacher cette page d'afficher d'autres bo\u00eetes de dialogue");
}

PageDialogAnswer PageDialog(PageDialogKind kind, const QString &message, const QString &title,
                            const QString &defaultText, bool offerQuiet, QWidget *parent)
{
    const DialogCall call{QString::fromLatin1(kindName(kind)), message, msgBoxTitle(title),
                          kind == PageDialogKind::Alert ? vbOKOnly : vbOKCancel, defaultText,
                          offerQuiet ? quietCaption() : QString()};
    if (const std::optional<QVariant> reply = DialogResponder::answer(call))
        return fromResponder(kind, *reply, defaultText);
    PageDialogAnswer a;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return a;

    QDialog dialog(parent ? parent->window() : QApplication::activeWindow());
    dialog.setWindowTitle(call.title);
    auto *layout = new QVBoxLayout(&dialog);
    auto *text = new QLabel(message, &dialog);
    text->setTextFormat(Qt::PlainText);   // a page's text is never markup of ours
    text->setWordWrap(true);
    layout->addWidget(text);
    QLineEdit *input = nullptr;
    if (kind == PageDialogKind::Prompt) {
        input = new QLineEdit(defaultText, &dialog);
        layout->addWidget(input);
    }
    QCheckBox *quiet = nullptr;
    if (offerQuiet) {
        quiet = new QCheckBox(quietCaption(), &dialog);
        layout->addWidget(quiet);
    }
    auto *buttons = new QDialogButtonBox(kind == PageDialogKind::Alert ? QDialogButtonBox::Ok
                                                                       : QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    a.accepted = dialog.exec() == QDialog::Accepted || kind == PageDialogKind::Alert;
    if (input && a.accepted)
        a.text = input->text();
    a.quiet = quiet && quiet->isChecked();
    return a;
}
