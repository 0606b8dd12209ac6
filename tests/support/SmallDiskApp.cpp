#include "SmallDiskApp.h"

#include "FixtureApp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

SmallDiskApp::SmallDiskApp(const FixtureApp &fixture, int kilobytes) : m_folder(fixture.appDir())
{
    QTemporaryDir copy;
    if (!copy.isValid() || !FixtureApp::copyTree(m_folder, copy.path()))
        return;
    // Mounted over the folder: what it held is hidden until the unmount, and
    // removed with the fixture afterwards.
    m_app = std::make_unique<FullDisk>(m_folder, kilobytes);
    if (!m_app->active() || !FixtureApp::copyTree(copy.path(), m_folder))
        return;
    // The profiles' copy on the small disk is hidden under their own.
    const QString profiles = QDir(m_folder).filePath(QStringLiteral("Profils"));
    m_profiles = std::make_unique<FullDisk>(profiles, 64 * 1024);
    m_active = m_profiles->active() && FixtureApp::copyTree(copy.path() + QStringLiteral("/Profils"), profiles);
}

SmallDiskApp::~SmallDiskApp()
{
    m_profiles.reset();
    m_app.reset();
}

bool SmallDiskApp::fill() const
{
    return m_active && m_app->fill(0);
}

bool SmallDiskApp::empty() const
{
    const QString filler = QDir(m_folder).filePath(QStringLiteral("remplissage"));
    return !QFile::exists(filler) || QFile::remove(filler);
}
