#pragma once

#include "Faults.h"

#include <memory>

class FixtureApp;

// A fixture application folder moved onto a small tmpfs, so that a test can
// fill the disk the program writes its pages, lists and favorites on, with its
// profiles folder on a roomy tmpfs of its own: the profile's database keeps
// working while the rest is full. Made before the program starts; unmounted,
// the profiles first, when it ends (the program must have ended before).
class SmallDiskApp {
public:
    SmallDiskApp(const FixtureApp &fixture, int kilobytes);
    ~SmallDiskApp();
    SmallDiskApp(const SmallDiskApp &) = delete;
    SmallDiskApp &operator=(const SmallDiskApp &) = delete;

    bool active() const { return m_active; }
    // Leaves no free block on the small disk.
    bool fill() const;
    // Gives the space back.
    bool empty() const;

private:
    QString m_folder;
    std::unique_ptr<FullDisk> m_app;
    std::unique_ptr<FullDisk> m_profiles;
    bool m_active = false;
};
