#include "platform/TextOrder.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace {

const QCollator &collator()
{
    static const QCollator french = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return french;
}

} // namespace

int TextOrder::compare(QStringView a, QStringView b)
{
    return collator().compare(a, b);
}

int TextOrder::insertPosition(const QStringList &sorted, const QString &item)
{
    const auto at = std::upper_bound(sorted.cbegin(), sorted.cend(), item,
                                     [](const QString &x, const QString &y) { return compare(x, y) < 0; });
    return int(at - sorted.cbegin());
}
