#include "platform/MsgBox.h"

#include "platform/DialogResponder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

namespace {

// A message box that can refuse Escape and the close box: QMessageBox would
// otherwise take "No" as the escape button of a Yes/No box.
class QorvMessageBox : public QMessageBox {
public:
    QorvMessageBox(bool dismissable, QWidget *parent) : QMessageBox(parent), m_dismissable(dismissable) {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!m_dismissable && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent *event) override
    {
        if (!m_dismissable) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool m_dismissable;
};

} // namespace

MsgBoxLayout msgBoxLayout(int style)
{
    using B = QMessageBox::StandardButton;
    MsgBoxLayout layout;
    QList<B> order; // in the original's order, for the default button
    switch (style & 0x0F) {
    case vbOKCancel: order = {B::Ok, B::Cancel}; layout.escapeButton = B::Cancel; break;
    case vbAbortRetryIgnore: order = {B::Abort, B::Retry, B::Ignore}; layout.escapeButton = B::NoButton; break;
    case vbYesNoCancel: order = {B::Yes, B::No, B::Cancel}; layout.escapeButton = B::Cancel; break;
    case vbYesNo: order = {B::Yes, B::No}; layout.escapeButton = B::NoButton; break;
    case vbRetryCancel: order = {B::Retry, B::Cancel}; layout.escapeButton = B::Cancel; break;
    default: order = {B::Ok}; layout.escapeButton = B::Ok; break;
    }
    for (B b : order)
        layout.buttons |= b;
    const int defaultIndex = (style >> 8) & 0x03;
    layout.defaultButton = defaultIndex < order.size() ? order.at(defaultIndex) : order.first();

    switch (style & 0x70) {
    case vbCritical: layout.icon = QMessageBox::Critical; break;
    case vbQuestion: layout.icon = QMessageBox::Question; break;
    case vbExclamation: layout.icon = QMessageBox::Warning; break;
    case vbInformation: layout.icon = QMessageBox::Information; break;
    default: layout.icon = QMessageBox::NoIcon; break;
    }
    return layout;
}

int msgBoxAnswer(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Abort: return vbAbort;
    case QMessageBox::Retry: return vbRetry;
    case QMessageBox::Ignore: return vbIgnore;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return 0;
    }
}

int msgBoxDismissAnswer(int style)
{
    const MsgBoxLayout layout = msgBoxLayout(style);
    return msgBoxAnswer(layout.escapeButton != QMessageBox::NoButton ? layout.escapeButton : layout.defaultButton);
}

QString msgBoxTitle(const QString &title) { return title.isEmpty() ? QStringLiteral("Qorv") : title; }

int MsgBox(const QString &prompt, int style, const QString &title)
{
    const DialogCall call{QStringLiteral("MsgBox"), prompt, msgBoxTitle(title), style, QString()};
    if (const std::optional<QVariant> answer = DialogResponder::answer(call)) {
        bool ok = false;
        const int code = answer->toInt(&ok);
        return ok && answer->isValid() ? code : msgBoxDismissAnswer(style);
    }
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return msgBoxDismissAnswer(style);

    const MsgBoxLayout layout = msgBoxLayout(style);
    QorvMessageBox box(layout.escapeButton != QMessageBox::NoButton, QApplication::activeWindow());
    box.setWindowTitle(call.title);
    box.setText(prompt);
    box.setIcon(layout.icon);
    box.setStandardButtons(layout.buttons);
    box.setDefaultButton(layout.defaultButton);
    if (layout.escapeButton != QMessageBox::NoButton)
        box.setEscapeButton(layout.escapeButton);
    box.exec();
    const int code = msgBoxAnswer(box.standardButton(box.clickedButton()));
    return code != 0 ? code : msgBoxDismissAnswer(style);
}
