#pragma once

// The hourglass for the lifetime of the guard, so that no early return leaves
// it on. Does nothing without a QGuiApplication.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_set = false;
};
