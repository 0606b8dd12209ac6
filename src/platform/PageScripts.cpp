// Reads the page scripts compiled into the platform library (platform.qrc).
#include "platform/PageScripts.h"

#include <QFile>

// The resources of a static library are linked only when something asks for them.
static void initScriptResources()
{
    Q_INIT_RESOURCE(platform);
}

QString PageScripts::text(const QString &name)
{
    static const bool ready = (initScriptResources(), true);
    Q_UNUSED(ready);
    QFile file(QStringLiteral(":/platform/scripts/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("PageScripts: no script %s", qPrintable(name));
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}
