#include "platform/FileTurn.h"

FileTurn::FileTurn(const QString &localPath, int waitMs)
    : m_lock(localPath + QStringLiteral(".lock"))
{
    m_held = m_lock.tryLock(waitMs);
}
