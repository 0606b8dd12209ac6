// Turns between programs sharing a folder to rewrite a file, through a lock file beside it.
#include "platform/FileTurn.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

FileTurn::FileTurn(const QString &localPath, int waitMs)
    : m_lock(localPath + QStringLiteral(".lock")), m_path(localPath + QStringLiteral(".lock"))
{
    m_held = m_lock.tryLock(waitMs);
}

FileTurn::~FileTurn()
{
    if (!m_held)
        return;
    m_lock.unlock();
    // On a network share the lock file cannot be removed while another program
    // reads it to see whose it is: that lasts a moment, and the removal is made
    // again. Until it is gone nobody else can have made a lock of that name.
    QDeadlineTimer deadline(2000);
    for (int pause = 10; QFile::exists(m_path) && !QFile::remove(m_path) && !deadline.hasExpired();
         pause = qMin(pause * 2, 200))
        QThread::msleep(pause);
}
