// The program's small face, the 8-point sans-serif the fixed windows are laid out for.
#include "platform/SmallFace.h"

#include <QStringList>

QFont SmallFace::of(QFont base)
{
    base.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), base.family()});
    base.setPointSizeF(8.25);
    return base;
}
