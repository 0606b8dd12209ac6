#include "browser/MenuOrder.h"

#include <QAction>
#include <QDebug>
#include <QHash>
#include <QMenu>

namespace {

const char *const kPosition = "qorvMenuPosition";

const QHash<QString, QStringList> &table()
{
    static const QHash<QString, QStringList> menus{
        // Filled in from the menus' definitions; see items().
    };
    return menus;
}

int positionOf(const QStringList &order, const QAction *action)
{
    const int at = order.indexOf(action->objectName());
    return at < 0 ? order.size() : at;
}

}

QStringList MenuOrder::items(const QString &menu)
{
    return table().value(menu);
}

void MenuOrder::place(QMenu *menu, QAction *action)
{
    const QStringList order = items(menu->objectName());
    if (!order.contains(action->objectName()))
        qWarning().noquote() << "Qorv: menu" << menu->objectName() << "has no place for" << action->objectName();
    const int position = positionOf(order, action);
    action->setProperty(kPosition, position);
    QAction *before = nullptr;
    for (QAction *existing : menu->actions()) {
        const QVariant p = existing->property(kPosition);
        if (p.isValid() && p.toInt() > position) {
            before = existing;
            break;
        }
    }
    menu->insertAction(before, action);
}

void MenuOrder::placeSeparators(QMenu *menu)
{
    for (const QString &name : items(menu->objectName())) {
        if (!name.startsWith(QLatin1Char('-')))
            continue;
        auto *separator = new QAction(menu);
        separator->setSeparator(true);
        separator->setObjectName(name);
        place(menu, separator);
    }
}
