// What the web engine needs from the process: the sandbox off under root, the way views draw, its start, freed memory handed back.
#include "platform/WebEngineSetup.h"

#include <QByteArray>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QWebEngineProfile>
#include <malloc.h>
#include <unistd.h>

namespace {

// The name of the renderer of the application's OpenGL ("" when there is none).
QByteArray openGLRenderer()
{
    const QOpenGLContext *shared = QOpenGLContext::globalShareContext();
    if (!shared)
        return {};
    QOffscreenSurface surface;
    surface.setFormat(shared->format());
    surface.create();
    QOpenGLContext context;
    context.setFormat(shared->format());
    if (!context.create() || !context.makeCurrent(&surface))
        return {};
    const QByteArray renderer(reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER)));
    context.doneCurrent();
    return renderer;
}

} // namespace

void WebEngineSetup::prepareProcess()
{
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void WebEngineSetup::prepareDrawing()
{
    if (QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL)
        return;
    // The renderers the engine itself takes for software, turning its
    // acceleration off on them: Mesa's software rasterizers.
    const QByteArray renderer = openGLRenderer().toLower();
    if (renderer.contains("software") || renderer.contains("llvmpipe") || renderer.contains("softpipe"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void WebEngineSetup::startEngine()
{
    prepareDrawing();   // the engine reads it when it starts
    QWebEngineProfile::defaultProfile();
}

void WebEngineSetup::releaseFreedMemory()
{
    ::malloc_trim(0);
}
