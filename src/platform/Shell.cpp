// Opening documents and starting programs of the desktop, with a choose-a-program fallback.
#include "platform/Shell.h"

#include "platform/Paths.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QVariantMap>

#include <fcntl.h>
#include <unistd.h>

namespace {

void portalChooser(const QUrl &url)
{
    if (!url.isValid() || url.isEmpty())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    const QVariantMap options{{QStringLiteral("ask"), true}};
    const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
    const QString interface = QStringLiteral("org.freedesktop.portal.OpenURI");

    QDBusMessage message;
    if (url.isLocalFile()) {
        if (!(bus.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing))
            return;
        const int fd = ::open(QFile::encodeName(url.toLocalFile()).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        const QDBusUnixFileDescriptor descriptor(fd); // keeps its own duplicate
        ::close(fd);
        message = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("OpenFile"));
        message << QString() << QVariant::fromValue(descriptor) << options;
    } else {
        message = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("OpenURI"));
        message << QString() << url.toString(QUrl::FullyEncoded) << options;
    }
    // The answer (and an error when there is no portal) is not looked at.
    bus.send(message);
}

Shell::Opener &openerSlot()
{
    static Shell::Opener opener;
    return opener;
}

Shell::Chooser &chooserSlot()
{
    static Shell::Chooser chooser;
    return chooser;
}

} // namespace

void Shell::setOpener(Opener opener) { openerSlot() = std::move(opener); }

void Shell::setChooser(Chooser chooser) { chooserSlot() = std::move(chooser); }

void Shell::resetHandlers()
{
    openerSlot() = nullptr;
    chooserSlot() = nullptr;
}

bool Shell::open(const QUrl &url)
{
    const Opener opener = openerSlot();
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

void Shell::choose(const QUrl &url)
{
    const Chooser chooser = chooserSlot();
    if (chooser)
        chooser(url);
    else
        portalChooser(url);
}

QUrl Shell::toUrl(const QString &file)
{
    if (file.isEmpty())
        return QUrl();
    // Two letters at least, so that a drive letter ("C:\...") is not a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(file).hasMatch())
        return QUrl(file);
    return QUrl::fromLocalFile(Paths::local(file));
}

bool Shell::startProgram(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty())
        return false;
    QString path = program;
    if (!program.contains(QLatin1Char('/'))) {
        path = QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            return false;
    }
    const QFileInfo info(path);
    if (!info.isFile() || !info.isExecutable())
        return false;
    return QProcess::startDetached(path, arguments);
}

void ShellOpenFile(const QString &verb, const QString &file, const QString &parameters,
                   const QString &workingFolder, int showCommand)
{
    Q_UNUSED(verb)
    Q_UNUSED(parameters)
    Q_UNUSED(workingFolder)
    Q_UNUSED(showCommand)
    const QUrl url = Shell::toUrl(file);
    if (!Shell::open(url))
        Shell::choose(url);
}
