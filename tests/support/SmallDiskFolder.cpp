// A private application folder on a small tmpfs, so that a test can fill the disk the program writes on.
#include "SmallDiskFolder.h"

#include "AppFolder.h"

#include <QDir>

SmallDiskFolder::SmallDiskFolder(const AppFolder &fixture, int spareKilobytes)
{
    m_app = std::make_unique<FullFolder>(fixture.appDir(), spareKilobytes);
    if (m_app->active())
        m_profiles = std::make_unique<FullFolder>(QDir(fixture.appDir()).filePath(QStringLiteral("Profils")), 64 * 1024);
}

SmallDiskFolder::~SmallDiskFolder()
{
    m_profiles.reset();
    m_app.reset();
}
