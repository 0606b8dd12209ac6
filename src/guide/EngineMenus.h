#pragma once

#include <QObject>
#include <QString>
#include <array>

class QAction;
class QMenu;
class frmBrowser;

// The menu "Moteurs": 36 search engines in three submenus. Entry k shows the
// settings caption EngineCaptions(k), refreshed each time the menu opens, and
// opens EngineUrls(k) through the main window's Ongle.
class EngineMenus : public QObject {
    Q_OBJECT
public:
    enum Group { General, Specialised, Educational, BySubject };
    struct Entry {
        QString name;            // the action's name
        QString designCaption;   // shown until the menu first opens
        Group group;
    };
    static constexpr int EntryCount = 36;
    static const std::array<Entry, EntryCount + 1> &entries();   // indexed 1 to 36

    explicit EngineMenus(frmBrowser &window);

    QAction *entry(int k) const;   // nullptr outside 1..36
    QMenu *groupMenu(Group group) const;

    // The command of entry k, also run by the tool bar's search drop-down. An
    // entry without an address does nothing.
    void runEngine(int k);
    // Sets the caption of every entry from the settings.
    void refreshCaptions();

private:
    frmBrowser &m_window;
    std::array<QAction *, EntryCount + 1> m_entries{};
    std::array<QMenu *, 4> m_groups{};
};
