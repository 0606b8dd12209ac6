// What the web engine needs from the process: the sandbox off under root, its start, freed memory handed back.
#include "platform/WebEngineSetup.h"

#include <QByteArray>
#include <QWebEngineProfile>
#include <malloc.h>
#include <unistd.h>

void WebEngineSetup::prepareProcess()
{
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void WebEngineSetup::startEngine()
{
    QWebEngineProfile::defaultProfile();
}

void WebEngineSetup::releaseFreedMemory()
{
    ::malloc_trim(0);
}
