#pragma once

#include <QFont>

// The program's small face: the narrow 8-point sans-serif face of the
// original system font, for which the places of the fixed windows are given
// in twips (Liberation Sans or Arial where installed, 8.25 points).
class SmallFace {
public:
    // `base` in the small face (its other attributes kept).
    static QFont of(QFont base);
};
