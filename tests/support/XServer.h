#pragma once

#include <QPoint>
#include <QString>

#include <sys/types.h>

// A private X server (Xvfb) for the tests that need the window system's own
// events: it picks a free display number itself, and ends with the object
// (or with the test process). start() points this process at it: DISPLAY is
// set and Qt uses its xcb platform.
class XServer {
public:
    XServer() = default;
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    bool start();
    QString display() const { return m_display; }

    // A real press and release of the left button at a point of the screen,
    // through the XTEST extension: the X server sends the events, as for a mouse.
    static bool click(const QPoint &global);

private:
    pid_t m_pid = -1;
    QString m_display;
};
