#pragma once

#include "browser/VisitedAddresses.h"
#include "platform/ContentDigest.h"
#include "platform/LineIndex.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>

#include <future>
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
//
// Its work at each visit does not grow with the history: an index of the
// addresses listed (LineIndex) finds a repeat at once, the addresses appended
// are kept aside for the address bar, and the file, while it holds what the
// store last read or wrote, only has the new addresses added at its end (a
// file with repeats too: reading it leaves them out again).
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
    std::optional<QStringList> addedSince(quint64 revision) const override;
    std::optional<LineIndex> indexOfEntries() override;
    bool isReading() const override { return !m_loaded && m_reading.valid(); }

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
    // Unloads, then loads again at once ("Fermer"). The file then holds what was
    // just written: when reading it would give the list back, its duplicates
    // removed, the list stays, those removed, and the file is not read again.
    void unloadAndLoad();
    // Writes each entry as one line of the file, replacing it; `readsBack` and `digest` as TextFile::writeLines.
    static bool SaveListBox(const QString &Directory, const QStringList &thelist, bool *readsBack = nullptr,
                            ContentDigest *digest = nullptr);
    QString historyFilePath() const { return m_path; }
    // Loads the store when a profile is known and it is not loaded yet.
    void ensureLoaded();
    // Starts reading the profile's history file on another thread (at start-up,
    // while the first page loads, so that a long history does not hold up the
    // window). Meanwhile addresses appended wait, after the file's lines; the
    // store is loaded once the read ends, or at once by a use that needs the list.
    void loadSoon();

    // What reading the history file gives: its lines, repeats left out, and
    // what the file was when read. Safe on any thread.
    struct FileRead {
        QString path;
        QStringList lines;
        LineIndex unique;   // indexes `lines`
        std::optional<LineIndex> spare;   // a copy of `unique` made on the reading thread
        bool linesOnly = false; // the file is nothing but lines, each followed by CR LF (some of them repeats)
        qint64 size = 0;
        QDateTime time;
        ContentDigest digest;   // of the bytes read
    };
    static FileRead readHistoryFile(const QString &path);

    // The entries of `onDisk` (the file as it is now) that another program
    // added since this one last read or wrote it: those neither in `ours` nor
    // in `readGone` (the entries the file had then that `ours` no longer
    // holds), in the file's order, each once.
    static QStringList othersAdditions(const QStringList &readGone, const QStringList &ours, const QStringList &onDisk);

    QStringListModel *VisitedUrls = nullptr;
    QStringListModel *SessionRows = nullptr;

private:
    // Takes over the read loadSoon() started, waiting for its end; then the
    // addresses appended meanwhile; then the window says the list is read.
    void finishReading();
    void appendWaiting();
    void adopt(FileRead read);
    void recordFile(qsizetype rows, const ContentDigest &digest);
    // Whether the history file's size and time are still as this store last read or wrote them.
    bool fileTimeAsRecorded() const;
    // Whether the history file, its bytes read, is still as this store last read or wrote it.
    bool fileAsRecorded() const;
    // Writes VisitedUrls into the history file: only its new rows when the file
    // is as this store left it; else the whole list followed by othersAdditions(),
    // which VisitedUrls then holds too. Nothing is written when nothing changed
    // since the last save and the file is still as that save left it.
    bool save();
    bool appendToFile(const QStringList &list, bool *readsBack, ContentDigest *digest);
    // The history file's entries; none when it is missing, unreadable or a symbolic link.
    QStringList readFile() const;
    // Removes what saves of the history file at `path` left behind; on any thread.
    static void clearLeftovers(const QString &path);
    void quitRequested(bool *cancel);
    void dropRepeats();
    void rowsChanging(int first, bool replaced);
    void listReplaced();
    // Rows from `first` up to `end` leave the read rows (m_readRows), their entries kept in m_readGone.
    void leaveReadRows(qsizetype first, qsizetype end);
    void recordRead();

    frmBrowser &m_window;
    QString m_path;            // the history file the list was read from
    bool m_loaded = false;
    bool m_keepList = false;   // the last save failed: the list in memory is the newer one
    bool m_leftoversCleared = false;
    quint64 m_revision = 0;    // counts the changes of VisitedUrls
    std::optional<quint64> m_savedRevision;   // the revision the file was last written from

    // The first m_unique.size() rows of VisitedUrls, all different, indexed; the
    // rows after them were appended since duplicates were last removed.
    LineIndex m_unique;
    // A copy of m_unique made while the file was read, for indexOfEntries();
    // good while the list's revision is still m_spareRevision.
    std::optional<LineIndex> m_spare;
    quint64 m_spareRevision = 0;
    // The addresses appended, with the revision each one made; none asked for
    // before m_addedFloor, when the rows were last replaced.
    struct Added {
        quint64 revision;
        QString address;
    };
    QList<Added> m_added;
    quint64 m_addedFloor = 0;
    // What the history file holds, as this store last read or wrote it: lines,
    // each followed by CR LF, which read (repeats left out) give the first
    // m_fileRows rows, their repeats left out (-1 when it is not known to); at
    // that size, time and content. Lines added at its end are then read after
    // those rows.
    qsizetype m_fileRows = -1;
    QString m_filePath;
    qint64 m_fileSize = 0;
    QDateTime m_fileTime;
    ContentDigest m_fileDigest;   // of the file's bytes
    // The file's entries as this program last read or wrote them are the first
    // m_readRows rows of VisitedUrls and those in m_readGone: the rows removed
    // since, or moved, or before which rows were inserted. (The rows are not
    // edited in place: the history window's list is not editable.)
    qsizetype m_readRows = 0;
    QStringList m_readGone;
    // Changes of VisitedUrls that this store makes itself, and knows the effect of.
    bool m_appending = false;
    bool m_dropping = false;
    bool m_adopting = false;
    std::future<FileRead> m_reading;   // the read loadSoon() started, not taken over yet
    QStringList m_appendedWhileReading;
    bool m_usedWhileReading = false;   // a use that would have loaded the store came meanwhile
};
