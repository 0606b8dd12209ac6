// The editors' colour dialog, answered by the dialog responder while one is installed.
#include "editors/EditorColorDialog.h"

#include "platform/DialogResponder.h"

#include <QColorDialog>

std::optional<QColor> EditorColorDialog::choose(const QColor &initial, QWidget *parent)
{
    DialogCall call;
    call.kind = QStringLiteral("Color");
    call.text = QStringLiteral("Couleurs");
    call.defaultText = initial.name();
    if (const auto answer = DialogResponder::answer(call)) {
        const QColor chosen = answer->canConvert<QColor>() ? answer->value<QColor>() : QColor(answer->toString());
        if (!answer->isValid() || !chosen.isValid())
            return std::nullopt;
        return chosen;
    }
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}
