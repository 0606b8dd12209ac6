#pragma once

#include <QObject>

// Tells whether a Tab (or Shift+Tab) key press is being handled right now, so
// that a focus change with the Tab reason can be told from the one the
// platform makes when a window is activated with no widget focused (which
// bears the same reason). One watch for the whole application.
class TabKeyWatch : public QObject {
public:
    // Installs the watch on the application the first time it is called.
    static void ensureInstalled();
    // True from the press of Tab or Shift+Tab to its release (or to the next key press).
    static bool tabKeyDown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
