// The history data: the visited addresses kept in the profile's shared file, and the session rows.
#include "guide/HistoryStore.h"

#include "browser/frmBrowser.h"
#include "platform/ContentDigest.h"
#include "platform/FileTurn.h"
#include "platform/MsgBox.h"
#include "platform/Parallel.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/WebEngineSetup.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSet>
#include <QStringListModel>

#include <algorithm>

namespace {

// The addresses appended are kept for the address bar up to this many; past it,
// it lists the whole list once more.
constexpr qsizetype kAddedKept = 4096;
// More repeats than this at once are removed by replacing the list.
constexpr qsizetype kRepeatsOneByOne = 8;

} // namespace

HistoryStore::HistoryStore(frmBrowser &window)
    : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("HistoryStore"));
    VisitedUrls = new QStringListModel(this);
    VisitedUrls->setObjectName(QStringLiteral("VisitedUrls"));
    // Whoever changes the list (this store, the history window), the revision
    // follows, and what the store knows of the rows is kept true.
    connect(VisitedUrls, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int first) { leaveReadRows(first, m_readRows); });
    connect(VisitedUrls, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { leaveReadRows(first, qsizetype(last) + 1); });
    connect(VisitedUrls, &QAbstractItemModel::rowsAboutToBeMoved, this, [this] { leaveReadRows(0, m_readRows); });
    connect(VisitedUrls, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { leaveReadRows(0, m_readRows); });
    connect(VisitedUrls, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (!m_adopting && !m_dropping)
            leaveReadRows(0, m_readRows);
    });
    connect(VisitedUrls, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first) {
        ++m_revision;
        if (!m_appending)
            rowsChanging(first, true);
    });
    connect(VisitedUrls, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first) {
        ++m_revision;
        if (!m_dropping)
            rowsChanging(first, false);
    });
    connect(VisitedUrls, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &topLeft) {
        ++m_revision;
        if (!m_appending)
            rowsChanging(topLeft.row(), true);
    });
    connect(VisitedUrls, &QAbstractItemModel::rowsMoved, this, [this] {
        ++m_revision;
        listReplaced();
    });
    connect(VisitedUrls, &QAbstractItemModel::layoutChanged, this, [this] {
        ++m_revision;
        listReplaced();
    });
    connect(VisitedUrls, &QAbstractItemModel::modelReset, this, [this] {
        ++m_revision;
        if (!m_dropping && !m_adopting)
            listReplaced();
    });
    SessionRows = new QStringListModel(this);
    SessionRows->setObjectName(QStringLiteral("SessionRows"));
    connect(&window, &frmBrowser::quitRequested, this, &HistoryStore::quitRequested);
}

HistoryStore::~HistoryStore()
{
    // A read under way ends first. Used meanwhile, the store counts as loaded
    // (the use would have loaded it): it is saved, the window's settings no
    // longer asked, the window being gone.
    if (isReading()) {
        FileRead read = m_reading.get();
        if (m_usedWhileReading) {
            m_path = read.path;
            m_loaded = true;
            adopt(std::move(read));
            appendWaiting();
        }
    }
    if (m_loaded)
        save();
}

void HistoryStore::ensureLoaded()
{
    if (isReading())
        finishReading();
    // The file belongs to the profile: nothing can be read before one is chosen.
    else if (!m_loaded && !m_window.ProfileFolder().isEmpty())
        load();
}

void HistoryStore::loadSoon()
{
    if (m_loaded || m_reading.valid() || m_keepList || m_window.ProfileFolder().isEmpty())
        return;
    // The store outlives the read: its end waits for it.
    const QString path = m_window.settings().historyFilePath(m_window.ProfileFolder());
    // Leftovers of earlier saves are cleared on the reading thread too: taking
    // the turn on the file waits for its lock file to reach the disk.
    const bool clear = !std::exchange(m_leftoversCleared, true);
    m_reading = std::async(std::launch::async, [this, path, clear] {
        if (clear)
            clearLeftovers(path);
        FileRead read = readHistoryFile(path);
        read.spare = read.unique;   // the address bar's own index of the list, made here
        // Taken over on the store's own thread, at its next turn of the event loop.
        QMetaObject::invokeMethod(this, [this] {
            if (isReading())
                finishReading();
        }, Qt::QueuedConnection);
        return read;
    });
}

void HistoryStore::finishReading()
{
    FileRead read = m_reading.get();
    m_path = m_window.settings().historyFilePath(m_window.ProfileFolder());
    if (read.path == m_path) {
        m_loaded = true;
        adopt(std::move(read));
        appendWaiting();
    } else {
        load();   // the profile's settings changed meanwhile
    }
    emit m_window.visitedAddressesRead();
}

QStringList HistoryStore::entries() const
{
    const_cast<HistoryStore *>(this)->ensureLoaded();
    return VisitedUrls->stringList();
}

void HistoryStore::append(const QString &address)
{
    m_usedWhileReading = m_usedWhileReading || isReading();
    if (address.isEmpty())
        return;
    if (isReading()) {
        m_appendedWhileReading << address;
        return;
    }
    ensureLoaded();
    const int row = VisitedUrls->rowCount();
    {
        const QScopedValueRollback appending(m_appending, true);
        if (!VisitedUrls->insertRows(row, 1))
            return;
        VisitedUrls->setData(VisitedUrls->index(row), address);
    }
    m_added << Added{m_revision, address};
    if (m_added.size() > kAddedKept) {
        m_added.clear();
        m_addedFloor = m_revision;
    }
    // A list without repeats that gets a new address stays without repeats.
    if (m_unique.size() == row) {
        const QStringList list = VisitedUrls->stringList();
        const quint32 hash = LineIndex::hash(address);
        if (m_unique.find(hash, [&](qsizetype r) { return list.at(r) == address; }) < 0)
            m_unique.add(hash);
    }
}

void HistoryStore::removeDuplicates()
{
    ensureLoaded();
    dropRepeats();
}

void HistoryStore::dropRepeats()
{
    // Only the rows after the indexed ones can repeat an earlier row.
    const qsizetype clean = m_unique.size();
    QList<qsizetype> repeats;
    QStringList rebuilt;   // the list without them, when they are many
    {
        const QStringList list = VisitedUrls->stringList();   // released before the list changes
        if (clean == list.size())
            return;
        QStringList kept;   // the rows from `clean` on that stay, in order
        for (qsizetype row = clean; row < list.size(); ++row) {
            const QString &text = list.at(row);
            const quint32 hash = LineIndex::hash(text);
            const auto same = [&](qsizetype r) { return (r < clean ? list.at(r) : kept.at(r - clean)) == text; };
            if (m_unique.find(hash, same) >= 0) {
                repeats << row;
            } else {
                kept << text;
                m_unique.add(hash);
            }
        }
        if (repeats.size() > kRepeatsOneByOne)
            rebuilt = list.first(clean) + kept;
    }
    const QScopedValueRollback dropping(m_dropping, true);
    // What the file reads as stays: a repeat among the rows it gives is one it leaves out.
    if (m_fileRows >= 0)
        m_fileRows -= std::lower_bound(repeats.cbegin(), repeats.cend(), m_fileRows) - repeats.cbegin();
    if (repeats.size() > kRepeatsOneByOne) {
        leaveReadRows(clean, m_readRows);   // the rows before `clean` stay as they are
        VisitedUrls->setStringList(rebuilt);
        return;
    }
    // From the last, a run of neighbouring repeats at a time.
    for (qsizetype i = repeats.size(); i > 0;) {
        qsizetype first = i - 1;
        while (first > 0 && repeats.at(first - 1) == repeats.at(first) - 1)
            --first;
        VisitedUrls->removeRows(int(repeats.at(first)), int(i - first));
        i = first;
    }
}

std::optional<LineIndex> HistoryStore::indexOfEntries()
{
    std::optional<LineIndex> spare = std::exchange(m_spare, std::nullopt);
    if (!m_loaded || m_unique.size() != VisitedUrls->rowCount())
        return std::nullopt;
    return spare && m_spareRevision == m_revision ? std::move(spare) : std::optional<LineIndex>(m_unique);
}

std::optional<quint64> HistoryStore::revision() const
{
    if (isReading())
        const_cast<HistoryStore *>(this)->m_usedWhileReading = true;
    else
        const_cast<HistoryStore *>(this)->ensureLoaded();
    return m_revision;
}

std::optional<QStringList> HistoryStore::addedSince(quint64 revision) const
{
    if (revision < m_addedFloor)
        return std::nullopt;
    qsizetype first = m_added.size();
    while (first > 0 && m_added.at(first - 1).revision > revision)
        --first;
    QStringList added;
    added.reserve(m_added.size() - first);
    for (qsizetype i = first; i < m_added.size(); ++i)
        added << m_added.at(i).address;
    return added;
}

void HistoryStore::rowsChanging(int first, bool adds)
{
    // The rows before `first` are as they were.
    if (first < m_fileRows)
        m_fileRows = -1;
    if (first < m_unique.size())
        m_unique.build(VisitedUrls->stringList(), first);
    if (adds) {
        m_added.clear();
        m_addedFloor = m_revision;
    }
}

void HistoryStore::listReplaced()
{
    rowsChanging(0, true);
}

void HistoryStore::leaveReadRows(qsizetype first, qsizetype end)
{
    end = std::min(end, m_readRows);
    if (first >= end)
        return;
    const QStringList gone = VisitedUrls->stringList().mid(first, end - first);
    if (m_readGone.isEmpty())
        m_readGone = gone;   // all the rows, shared with the list they leave
    else
        m_readGone += gone;
    m_readRows -= end - first;
}

// The file now holds the list as it stands.
void HistoryStore::recordRead()
{
    m_readRows = VisitedUrls->rowCount();
    m_readGone.clear();
}

QStringList HistoryStore::sessionRows() const
{
    const_cast<HistoryStore *>(this)->ensureLoaded();
    return SessionRows->stringList();
}

void HistoryStore::appendSessionRow(const QString &row)
{
    // The rows are not in the file: a read under way need not end first.
    if (isReading())
        m_usedWhileReading = true;
    else
        ensureLoaded();
    const int at = SessionRows->rowCount();
    if (SessionRows->insertRows(at, 1))
        SessionRows->setData(SessionRows->index(at), row);
}

void HistoryStore::setSessionRows(const QStringList &rows)
{
    ensureLoaded();
    SessionRows->setStringList(rows);
}

void HistoryStore::load()
{
    if (m_reading.valid())
        m_reading.get();   // read too early: the file may have changed since
    m_path = m_window.settings().historyFilePath(m_window.ProfileFolder());
    m_loaded = true;
    if (m_keepList)
        dropRepeats();
    else
        adopt(readHistoryFile(m_path));
    appendWaiting();
}

void HistoryStore::appendWaiting()
{
    for (const QString &address : std::exchange(m_appendedWhileReading, {}))
        append(address);
}

HistoryStore::FileRead HistoryStore::readHistoryFile(const QString &path)
{
    FileRead read;
    read.path = path;
    if (QFileInfo(Paths::local(path)).isSymLink())
        return read;
    read.lines = TextFile::readLines(path, &read.unique, nullptr, &read.digest, &read.linesOnly);
    const QFileInfo file(Paths::local(path));
    read.size = file.size();
    read.time = file.lastModified();
    return read;
}

// The lines read become the list, with the index of them made while reading.
void HistoryStore::adopt(FileRead read)
{
    if (!m_leftoversCleared) {
        m_leftoversCleared = true;
        clearLeftovers(m_path);
    }
    {
        const QScopedValueRollback adopting(m_adopting, true);
        // A long list read before is freed on another thread.
        Parallel::releaseElsewhere(VisitedUrls->stringList());
        VisitedUrls->setStringList(read.lines);
    }
    // What a long read used on its threads, freed, goes back to the system;
    // another thread goes through the heap for it (a short read used none).
    if (Parallel::threadsFor(read.size) > 1)
        Parallel::elsewhere(&WebEngineSetup::releaseFreedMemory);
    recordRead();
    m_unique = std::move(read.unique);
    m_spare = std::move(read.spare);
    m_spareRevision = m_revision;
    m_added.clear();
    m_addedFloor = m_revision;
    // Reading the file again gives these lines, and lines added at its end
    // after them when it holds nothing but lines.
    m_fileRows = read.linesOnly ? read.lines.size() : -1;
    m_filePath = read.path;
    m_fileSize = read.size;
    m_fileTime = read.time;
    m_fileDigest = read.digest;
}

void HistoryStore::recordFile(qsizetype rows, const ContentDigest &digest)
{
    m_fileDigest = digest;
    const QFileInfo file(Paths::local(m_path));
    m_fileRows = rows;
    m_filePath = m_path;
    m_fileSize = file.size();
    m_fileTime = file.lastModified();
}

bool HistoryStore::unload()
{
    if (isReading())
        finishReading();
    if (!m_loaded)
        return true;
    const bool saved = save();
    m_keepList = !saved;
    SessionRows->setStringList({});
    m_loaded = false;
    return saved;
}

void HistoryStore::unloadAndLoad()
{
    // A save compares the file's bytes (or writes them): just after one, the
    // file's size and time tell whether another program wrote it since. One
    // that wrote it at the same size and time in between is caught by the next
    // save, which compares the bytes again and keeps what that program added.
    const bool saving = m_loaded || isReading();
    if (unload() && m_fileRows == VisitedUrls->rowCount() && (saving ? fileTimeAsRecorded() : fileAsRecorded())
        && m_path == m_window.settings().historyFilePath(m_window.ProfileFolder())) {
        m_loaded = true;
        dropRepeats();
        return;
    }
    load();
}

bool HistoryStore::fileTimeAsRecorded() const
{
    const QFileInfo file(Paths::local(m_path));
    return !m_filePath.isEmpty() && m_filePath == m_path && !file.isSymLink() && file.exists()
        && file.size() == m_fileSize && file.lastModified() == m_fileTime;
}

bool HistoryStore::fileAsRecorded() const
{
    // Size and time first; the bytes too, for a file rewritten at its length
    // within one step of the file system's clock.
    return fileTimeAsRecorded() && ContentDigest::ofFile(Paths::local(m_path)) == m_fileDigest.value();
}

bool HistoryStore::save()
{
    const FileTurn turn(Paths::local(m_path));
    const bool asRecorded = fileAsRecorded();
    // Saved already, and the file still as this store left it: nothing to write.
    if (m_savedRevision == m_revision && asRecorded)
        return true;
    const QStringList list = VisitedUrls->stringList();
    bool readsBack = false;
    ContentDigest written = m_fileDigest;
    bool saved = asRecorded && appendToFile(list, &readsBack, &written);
    if (!saved) {
        // Another program may have added to the file since this one read it:
        // its addresses are kept, after ours.
        const QStringList added = othersAdditions(m_readGone, list, readFile());
        written = ContentDigest();
        saved = SaveListBox(m_path, list + added, &readsBack, &written);
        if (saved && !added.isEmpty()) {
            // The list now holds what the file holds, so that the next save starts from there.
            const int row = VisitedUrls->rowCount();
            if (VisitedUrls->insertRows(row, int(added.size())))
                for (int i = 0; i < added.size(); ++i)
                    VisitedUrls->setData(VisitedUrls->index(row + i), added[i]);
        }
    }
    if (!saved) {
        // What the file holds now is not known.
        m_fileRows = -1;
        m_filePath.clear();
        return false;
    }
    recordFile(readsBack ? VisitedUrls->rowCount() : -1, written);
    recordRead();
    m_savedRevision = m_revision;
    m_keepList = false;
    return true;
}

// The file holding what this store last read or wrote, only the new rows
// are written when the file's lines, read, give the first rows of the list.
bool HistoryStore::appendToFile(const QStringList &list, bool *readsBack, ContentDigest *digest)
{
    if (m_fileRows < 0 || m_fileRows > list.size())
        return false;
    *readsBack = true;
    return m_fileRows == list.size() || TextFile::appendLines(m_path, m_fileSize, list, m_fileRows, readsBack, digest);
}

bool HistoryStore::SaveListBox(const QString &Directory, const QStringList &thelist, bool *readsBack,
                               ContentDigest *digest)
{
    return TextFile::writeLines(Directory, thelist, readsBack, digest);
}

QStringList HistoryStore::readFile() const
{
    return readHistoryFile(m_path).lines;
}

QStringList HistoryStore::othersAdditions(const QStringList &readGone, const QStringList &ours,
                                          const QStringList &onDisk)
{
    QSet<QString> known(readGone.cbegin(), readGone.cend());
    known.unite(QSet<QString>(ours.cbegin(), ours.cend()));
    QStringList added;
    for (const QString &entry : onDisk) {
        if (!known.contains(entry)) {
            known.insert(entry);
            added << entry;
        }
    }
    return added;
}

void HistoryStore::clearLeftovers(const QString &path)
{
    // A save writes a temporary file beside the history file and renames it into
    // place; a program ended between the two leaves it there. Only while no
    // other program is saving this file (this one has the turn) is every such
    // file a leftover; otherwise they wait for the next start.
    const FileTurn turn(Paths::local(path), 0);
    if (!turn.held())
        return;
    const QFileInfo file(Paths::local(path));
    // The temporary file's name: the history file's name, a dot and six letters.
    const QRegularExpression temporary(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(file.fileName()) + QStringLiteral("\\.[A-Za-z]{6}")));
    const QDir folder = file.absoluteDir();
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks))
        if (temporary.match(entry.fileName()).hasMatch())
            QFile::remove(entry.filePath());
}

void HistoryStore::quitRequested(bool *cancel)
{
    // The shutdown saves the list again; asked here first, the user may keep the
    // program running when it cannot be written.
    if (!*cancel && isReading())
        finishReading();
    if (*cancel || (!m_loaded && !m_keepList) || save())
        return;
    const QString message = QStringLiteral(
        "L'historique n'a pas pu \u00eatre enregistr\u00e9 dans le fichier \u00ab %1 \u00bb.\n\n"
        "Voulez-vous quitter quand m\u00eame ? Les adresses visit\u00e9es depuis le dernier enregistrement seront "
        "perdues. R\u00e9pondez Non pour les garder en m\u00e9moire : elles seront enregistr\u00e9es \u00e0 la "
        "prochaine fermeture de l'historique ou du logiciel.").arg(Paths::local(m_path));
    *cancel = MsgBox(message, vbYesNo + vbExclamation) != vbYes;
}
