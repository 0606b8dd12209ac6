#pragma once

#include "FullFolder.h"

#include <memory>

class AppFolder;

// An AppFolder on a small tmpfs, so that a test can fill the
// disk the program writes its pages, lists and favorites on, with its profiles
// folder on a roomy tmpfs of its own: the profile's database keeps working
// while the rest is full. Made before the program starts; unmounted, the
// profiles first, when it ends (the program must have ended before).
class SmallDiskFolder {
public:
    SmallDiskFolder(const AppFolder &fixture, int spareKilobytes);
    ~SmallDiskFolder();
    SmallDiskFolder(const SmallDiskFolder &) = delete;
    SmallDiskFolder &operator=(const SmallDiskFolder &) = delete;

    bool active() const { return m_app && m_app->active() && m_profiles && m_profiles->active(); }
    // Leaves no free block on the small disk.
    bool fill() const { return active() && m_app->fill(0); }
    // Gives the space back.
    bool empty() const { return m_app->empty(); }

private:
    std::unique_ptr<FullFolder> m_app;
    std::unique_ptr<FullFolder> m_profiles;
};
