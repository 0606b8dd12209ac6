#pragma once

#include <QColor>

#include <optional>

class QWidget;

// The editors' colour dialog. While a DialogResponder is installed it is not
// shown: the responder is asked with the kind "Color" and the initial colour's
// name ("#rrggbb") as the default text, and answers a QColor (or its name);
// anything else stands for Cancel.
class EditorColorDialog {
public:
    // The colour chosen; nothing when the user cancelled.
    static std::optional<QColor> choose(const QColor &initial, QWidget *parent);
};
