// Tells whether a Tab key press is being handled, so its focus changes differ from the platform's.
#include "platform/TabKeyWatch.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {
bool s_tabKeyDown = false;
TabKeyWatch *s_watch = nullptr;
}

void TabKeyWatch::ensureInstalled()
{
    if (s_watch || !QCoreApplication::instance())
        return;
    s_watch = new TabKeyWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(s_watch);
}

bool TabKeyWatch::tabKeyDown()
{
    return s_tabKeyDown;
}

bool TabKeyWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
        s_tabKeyDown = event->type() == QEvent::KeyPress && tab;
    }
    return QObject::eventFilter(watched, event);
}
