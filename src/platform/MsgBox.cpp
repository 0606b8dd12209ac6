// The message box with the original style and answer codes, titled "Qorv" by default.
#include "platform/MsgBox.h"

#include "platform/DialogResponder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>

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

// The window a box belongs to: the modal window in front, else the active one.
QWidget *boxOwner()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    QWidget *owner = QApplication::activeModalWidget();
    return owner ? owner : QApplication::activeWindow();
}

// While a box is open the window it belongs to takes no input, not even through
// the accessibility interface (which ignores modality): its commands cannot run
// again under their own box, nor close the window the box waits in. The main
// window is left as it looks; the focus goes back where it was.
class OwnerBlock {
public:
    explicit OwnerBlock(QWidget *owner)
        : m_owner(owner && owner->isEnabled() && !qobject_cast<QMainWindow *>(owner) ? owner : nullptr),
          m_focus(m_owner ? m_owner->focusWidget() : nullptr)
    {
        if (m_owner)
            m_owner->setEnabled(false);
    }
    ~OwnerBlock()
    {
        if (!m_owner)
            return;
        m_owner->setEnabled(true);
        if (m_focus)
            m_focus->setFocus();
    }
    OwnerBlock(const OwnerBlock &) = delete;
    OwnerBlock &operator=(const OwnerBlock &) = delete;

private:
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_focus;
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
    QWidget *owner = boxOwner();
    const OwnerBlock block(owner);
    if (const std::optional<QVariant> answer = DialogResponder::answer(call)) {
        bool ok = false;
        const int code = answer->toInt(&ok);
        return ok && answer->isValid() ? code : msgBoxDismissAnswer(style);
    }
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return msgBoxDismissAnswer(style);

    // The box is a child of its owner, which may be destroyed while the box is
    // open (and its children with it): the box lives on the heap, and is read
    // and deleted only while it still exists.
    const MsgBoxLayout layout = msgBoxLayout(style);
    const QPointer<QorvMessageBox> box = new QorvMessageBox(layout.escapeButton != QMessageBox::NoButton, owner);
    box->setEnabled(true);   // a window of its own, whatever its blocked owner
    box->setWindowTitle(call.title);
    box->setText(prompt);
    box->setIcon(layout.icon);
    box->setStandardButtons(layout.buttons);
    box->setDefaultButton(layout.defaultButton);
    if (layout.escapeButton != QMessageBox::NoButton)
        box->setEscapeButton(layout.escapeButton);
    box->exec();
    if (!box)
        return msgBoxDismissAnswer(style);
    const int code = msgBoxAnswer(box->standardButton(box->clickedButton()));
    delete box.data();
    return code != 0 ? code : msgBoxDismissAnswer(style);
}
