// A private X server for the tests that need real clicks, sent through XTEST.
#include "XServer.h"

#include <QByteArray>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <csignal>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs Xvfb as a child process and sends clicks to it. start() forks the server, reads its display
// number from a pipe and exports it through DISPLAY, which click() relies on when it opens its own
// short connection. The destructor terminates and reaps the child, also after a start() that
// failed past the fork.
XServer::~XServer()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
}

bool XServer::start()
{
    // Xvfb writes the number of the display it found free to the pipe.
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    // Built before the fork, so the child allocates nothing ahead of exec.
    const QByteArray fd = QByteArray::number(fds[1]);
    m_pid = ::fork();
    if (m_pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::close(fds[0]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                 static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    QByteArray number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    // Ends at the newline, after 30 seconds without data, or at end of file if the child exits
    // early; "99\n" gives display ":99".
    while (m_pid > 0 && !number.endsWith('\n') && ::poll(&p, 1, 30000) > 0 && ::read(fds[0], &c, 1) == 1)
        number.append(c);
    ::close(fds[0]);
    if (number.trimmed().isEmpty())
        return false;
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    // Qt reads both variables when the application object is constructed, so start() must come
    // first.
    qputenv("DISPLAY", m_display.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

bool XServer::click(const QPoint &global)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    int event = 0, error = 0, major = 0, minor = 0;
    const bool ok = XTestQueryExtension(display, &event, &error, &major, &minor)
        && XTestFakeMotionEvent(display, -1, global.x(), global.y(), CurrentTime)
        && XTestFakeButtonEvent(display, 1, True, CurrentTime) && XTestFakeButtonEvent(display, 1, False, CurrentTime);
    // Waits until the server has processed the queued events before the connection closes.
    XSync(display, False);
    XCloseDisplay(display);
    return ok;
}
