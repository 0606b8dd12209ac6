#include "platform/WebEngineSetup.h"

#include <QByteArray>
#include <unistd.h>

void WebEngineSetup::prepareProcess()
{
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}
