// The program on an application folder: platform services, settings and main window, wired together.
#include "app/QorvApplication.h"

#include "browser/BrowserCommands.h"
#include "browser/MainCommands.h"
#include "browser/WindowCommands.h"
#include "browser/frmBrowser.h"
#include "collections/Favorites.h"
#include "collections/Notes.h"
#include "editors/Editors.h"
#include "guide/Guide.h"
#include "guide/History.h"
#include "platform/Connection.h"
#include "platform/Registry.h"
#include "platform/WebEngineSetup.h"
#include "settings/Settings.h"
#include "settings/SettingsLoader.h"

#include <QApplication>
#include <QEventLoopLocker>
#include <QImage>
#include <QMimeDatabase>
#include <QPixmap>
#include <QTimer>

#include <future>

static void initIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace {

// The program icon's pictures, one for each size it ships.
QList<QImage> iconPictures()
{
    initIconResources();
    QList<QImage> pictures;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        pictures << QImage(QStringLiteral(":/icons/qorv-%1.png").arg(size));
    return pictures;
}

// The pictures being decoded on another thread, from the start of run().
std::future<QList<QImage>> &picturesDecoding()
{
    static std::future<QList<QImage>> decoding;
    return decoding;
}

} // namespace

QorvApplication::QorvApplication(const AppPaths &paths)
    : m_paths(paths),
      m_registry(std::make_unique<Registry>(paths.registryPath())),
      m_connection(std::make_unique<Connection>()),
      m_settings(std::make_unique<Settings>()),
      m_loader(std::make_unique<SettingsLoader>(*m_settings, *m_connection, paths.appDir))
{
    WebEngineSetup::prepareDrawing();   // before the window makes its first view
    m_window = std::make_unique<frmBrowser>(m_paths, *m_settings, *m_loader, *m_registry);
    // The window icon of every window, the about box's picture and the task bar's.
    const QIcon programIcon = icon();
    QApplication::setWindowIcon(programIcon);
    m_window->setWindowIcon(programIcon);
    m_parts.browserCommands = &BrowserCommands::install(*m_window);   // the window's own, made with it
    m_parts.engines = &Guide::install(*m_window, *m_registry);
    m_parts.history = &History::install(*m_window);
    m_parts.favorites = &Favorites::install(*m_window);
    Notes::install(*m_window);
    m_parts.editors = &Editors::install(*m_window);
    m_parts.mainCommands = &MainCommands::install(*m_window, *m_connection);
}

QorvApplication::~QorvApplication() = default;

QIcon QorvApplication::icon()
{
    std::future<QList<QImage>> &decoding = picturesDecoding();
    QIcon icon;
    for (const QImage &picture : decoding.valid() ? decoding.get() : iconPictures())
        icon.addPixmap(QPixmap::fromImage(picture));
    return icon;
}

bool QorvApplication::start()
{
    if (m_window && m_window->Form_Load())
        return true;
    m_window.reset();
    m_parts = {};
    return false;
}

void QorvApplication::quitWhenEnded()
{
    QObject::connect(&m_parts.mainCommands->windowCommands(), &WindowCommands::ended, QCoreApplication::instance(),
                     &QCoreApplication::exit);
}

int QorvApplication::exec()
{
    quitWhenEnded();
    return QCoreApplication::exec();
}

int QorvApplication::run(const AppPaths &paths, const std::function<void(QorvApplication &)> &started)
{
    // What the window's making needs and can be done away from its thread is
    // begun on another one while the engine starts: the icon's pictures
    // decoded (and with that the picture formats looked up), the types of
    // files read.
    picturesDecoding() = std::async(std::launch::async, [] {
        QMimeDatabase().mimeTypeForName(QStringLiteral("text/html"));
        return iconPictures();
    });
    WebEngineSetup::startEngine();
    std::unique_ptr<QorvApplication> program;
    // The load step runs inside the event loop: until it is over, closing the
    // profile chooser or one of its message boxes, while no other window of
    // the program shows, must not end the run.
    auto loading = std::make_unique<QEventLoopLocker>();
    // One step per turn of the event loop: a zero timer fires when the loop
    // next handles its timers. (QTimer::singleShot(0) would post the step, and
    // the loop runs posted calls first, before the timers due since the step before.)
    QTimer build;
    QTimer load;
    build.setSingleShot(true);
    load.setSingleShot(true);
    QObject::connect(&build, &QTimer::timeout, [&] {
        program = std::make_unique<QorvApplication>(paths);
        load.start(0);
    });
    QObject::connect(&load, &QTimer::timeout, [&] {
        if (!program->start()) {
            program.reset();
            QCoreApplication::exit(0);
        } else {
            program->quitWhenEnded();
            if (started)
                started(*program);
        }
        loading.reset();
    });
    build.start(0);
    return QCoreApplication::exec();
}
