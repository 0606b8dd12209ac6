// The printer dialogs and the page save dialog of the page commands, or the responder's answers.
#include "platform/PrintDialogs.h"

#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

bool accepts(const QVariant &answer)
{
    if (answer.typeId() == QMetaType::Bool)
        return answer.toBool();
    bool ok = false;
    const int code = answer.toInt(&ok);
    return ok && code == vbOK;
}

std::optional<QVariant> ask(const QString &kind, const QString &title, const QString &text = QString(),
                            const QString &defaultText = QString())
{
    return DialogResponder::answer(DialogCall{kind, text, title, 0, defaultText});
}

bool haveWidgets() { return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr; }

} // namespace

bool PrintDialogs::print(QPrinter &printer, QWidget *parent)
{
    if (const auto answer = ask(QStringLiteral("Print"), QStringLiteral("Imprimer")))
        return accepts(*answer);
    if (!haveWidgets())
        return false;
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool PrintDialogs::pageSetup(QPrinter &printer, QWidget *parent)
{
    if (const auto answer = ask(QStringLiteral("PageSetup"), QStringLiteral("Mise en page")))
        return accepts(*answer);
    if (!haveWidgets())
        return false;
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void PrintDialogs::printPreview(QPrinter &printer, QWidget *parent, const std::function<void(QPrinter *)> &paint)
{
    if (const auto answer = ask(QStringLiteral("PrintPreview"), QStringLiteral("Aper\u00e7u"))) {
        if (accepts(*answer))
            paint(&printer);
        return;
    }
    if (!haveWidgets())
        return;
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter *p) { paint(p); });
    dialog.exec();
}

PrintDialogs::SaveChoice PrintDialogs::saveFile(QWidget *parent, const QString &title, const QString &suggested,
                                                const QStringList &filters)
{
    const QString filterText = filters.join(QStringLiteral(";;"));
    if (const auto answer = ask(QStringLiteral("FileSave"), title, filterText, suggested)) {
        const QStringList parts = answer->toStringList();
        SaveChoice choice;
        choice.path = parts.value(0);
        choice.filterIndex = qBound(0, parts.value(1).toInt(), int(qMax<qsizetype>(filters.size() - 1, 0)));
        return choice;
    }
    if (!haveWidgets())
        return {};
    QFileDialog dialog(parent, title, suggested, filterText);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst(), int(qMax<qsizetype>(filters.indexOf(dialog.selectedNameFilter()), 0))};
}
