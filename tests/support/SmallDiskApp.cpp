/*
 * Puts the application folder on its small disk first and the Profils folder inside it second,
 * then releases them in reverse, since the inner one depends on the outer.
 */
#include "SmallDiskApp.h"

#include "FixtureApp.h"

#include <QDir>

SmallDiskApp::SmallDiskApp(const FixtureApp &fixture, int spareKilobytes)
{
    m_app = std::make_unique<FullFolder>(fixture.appDir(), spareKilobytes);
    if (m_app->active())
        m_profiles = std::make_unique<FullFolder>(QDir(fixture.appDir()).filePath(QStringLiteral("Profils")), 64 * 1024);
}

SmallDiskApp::~SmallDiskApp()
{
    m_profiles.reset();
    m_app.reset();
}
