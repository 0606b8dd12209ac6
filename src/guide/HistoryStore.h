#pragma once

#include "browser/VisitedAddresses.h"

#include <QObject>
#include <QStringList>

#include <optional>

class QStringListModel;
class frmBrowser;

// The history data of the run: the visited addresses of every session
// (VisitedUrls), the session rows gathered since start-up or since the history
// window was last closed (SessionRows), and the colour toggle of the next row.
// The history window shows it; the address bar and the session log use it.
//
// It is "loaded" when it has read the profile's history file; any use loads it
// first, once the profile is known. Unloading writes the visited addresses back
// and drops the session rows.
//
// Several programs may share one profile (two workstations on a file server):
// a save reads the file again and keeps what another program added to it since
// this one read it, and saves of the same file never overlap. The history file
// is neither read nor written through a symbolic link in its place. When the
// list cannot be saved at the end of the run, the user is told and may keep the
// program running, the list still in memory, to try again later.
class HistoryStore : public QObject, public VisitedAddresses {
    Q_OBJECT
public:
    explicit HistoryStore(frmBrowser &window);
    ~HistoryStore() override;   // still loaded at the end: the list is saved

    // VisitedAddresses
    QStringList entries() const override;
    void append(const QString &address) override;   // an empty address is not added
    void removeDuplicates() override;
    std::optional<quint64> revision() const override;

    QStringList sessionRows() const;
    void appendSessionRow(const QString &row);
    void setSessionRows(const QStringList &rows);

    // True (-1) when the next session row is green, false (0) when it is white.
    qint16 SessionRowToggle = -1;

    bool isLoaded() const { return m_loaded; }
    // Reads the profile's history file into VisitedUrls, duplicates removed; after
    // a save that failed, the list in memory stays instead. The first load of
    // the run also removes the temporary files that an interrupted save of this
    // history file left beside it.
    void load();
    // Saves VisitedUrls into the file it was read from and drops the session rows;
    // false when the file could not be written.
    bool unload();
    // Writes each entry as one line of the file, replacing it.
    static bool SaveListBox(const QString &Directory, const QStringList &thelist);
    QString historyFilePath() const { return m_path; }
    // Loads the store when a profile is known and it is not loaded yet.
    void ensureLoaded();

    // The entries of `onDisk` (the file as it is now) that another program
    // added since this one read `readBefore` from it: those in neither list
    // nor in `ours`, in the file's order, each once.
    static QStringList othersAdditions(const QStringList &readBefore, const QStringList &ours, const QStringList &onDisk);

    QStringListModel *VisitedUrls = nullptr;
    QStringListModel *SessionRows = nullptr;

private:
    // Writes VisitedUrls followed by othersAdditions(), which VisitedUrls then
    // holds too. Nothing is written when nothing changed since the last save.
    bool save();
    // The history file's entries; none when it is missing, unreadable or a symbolic link.
    QStringList readFile() const;
    void clearLeftovers();
    void quitRequested(bool *cancel);

    frmBrowser &m_window;
    QString m_path;            // the history file the list was read from
    QStringList m_read;        // the file's entries as this program last read or wrote them
    bool m_loaded = false;
    bool m_keepList = false;   // the last save failed: the list in memory is the newer one
    bool m_leftoversCleared = false;
    quint64 m_revision = 0;    // counts the changes of VisitedUrls
    std::optional<quint64> m_savedRevision;   // the revision the file was last written from
};
