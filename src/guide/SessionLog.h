#pragma once

#include <QObject>
#include <QString>
#include <array>

class frmBrowser;
class HistoryStore;

// The session log: between two completed navigations the main window gathers
// operation labels in its slots; at every completed navigation of any browser,
// frames included, one table row records the time, the active tab's address
// and those labels, and the slots are emptied.
class SessionLog : public QObject {
    Q_OBJECT
public:
    static QString clickLabel() { return QStringLiteral("-Clic-"); }
    static QString navigateErrorLabel() { return QStringLiteral("Erreur de navigation"); }

    // Follows the window's browser events; a child of the window.
    SessionLog(frmBrowser &window, HistoryStore &history);

    // One session row: green (#82FF82) or mauve (#CA95FF), the date and time, the
    // address as a link (as text when it may not be one), slots 1 to 10 side by side.
    static QString sessionRow(bool green, const QString &dateTime, const QString &address,
                              const std::array<QString, 11> &ops);

    // The row writer, run at every completed navigation.
    void NavigateComplete2();

private:
    frmBrowser &m_window;
    HistoryStore &m_history;
};
