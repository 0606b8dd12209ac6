// The address bar's list: typed addresses first, then each visited address once, and its completion.
#include "browser/AddressList.h"

#include "platform/WebEngineSetup.h"

#include <algorithm>
#include <limits>

namespace {

// Addresses listed a few at a time go into the completion index at once; more
// go into an index made anew on another thread.
constexpr qsizetype kAtOnce = 64;
// The places of typed addresses come before every visited one's.
constexpr qint64 kTypedPlaces = std::numeric_limits<qint64>::min() / 2;

// The place of `row` of a list whose first `typed` rows are typed addresses.
qint64 placeOf(qsizetype row, qsizetype typed)
{
    return row < typed ? kTypedPlaces + row : row - typed;
}

} // namespace

AddressList::AddressList(QObject *parent)
    : QAbstractListModel(parent)
{
}

AddressList::~AddressList()
{
    if (m_making)
        m_making->index.wait();
}

int AddressList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown);
}

QVariant AddressList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return m_entries.at(index.row());
}

void AddressList::addTyped(const QStringList &addresses)
{
    if (addresses.isEmpty())
        return;
    const qsizetype at = m_typed;
    beginInsertRows(QModelIndex(), int(at), int(at + addresses.size() - 1));
    m_entries = m_entries.first(at) + addresses + m_entries.sliced(at);
    m_shown = m_entries.size();
    m_typed += addresses.size();
    m_waiting += addresses.size();
    for (qsizetype row = at; row < m_typed; ++row)
        m_completion.place(m_entries.at(row), placeOf(row, m_typed));
    m_listed.build(m_entries);   // the rows after them moved
    endInsertRows();
}

void AddressList::addVisited(const QStringList &addresses, std::optional<LineIndex> index)
{
    if (index && m_entries.isEmpty() && index->size() == addresses.size()
        && std::none_of(addresses.cbegin(), addresses.cend(), [](const QString &a) { return a.isEmpty(); })) {
        m_entries = addresses;
        m_listed = std::move(*index);
        shown();
        return;
    }
    // Listed first without being shown, so that a repeat within `addresses` is
    // found as well; then shown all at once.
    // Room for many at once; one or a few go in as any list grows (a reserve
    // of exactly one more would move the whole list at every visit).
    if (addresses.size() > kAtOnce)
        m_entries.reserve(m_entries.size() + addresses.size());
    for (const QString &address : addresses) {
        if (address.isEmpty())
            continue;
        const quint32 hash = LineIndex::hash(address);
        if (m_listed.find(hash, [&](qsizetype row) { return m_entries.at(row) == address; }) >= 0)
            continue;
        m_entries << address;
        m_listed.add(hash);
    }
    shown();
}

// The rows listed since the model last showed its rows, shown, and their completion started.
void AddressList::shown()
{
    if (m_entries.size() == m_shown)
        return;
    beginInsertRows(QModelIndex(), int(m_shown), int(m_entries.size() - 1));
    m_shown = m_entries.size();
    endInsertRows();
    if (!m_making)   // otherwise the rows wait for the index being made
        indexListed();
}

std::optional<QString> AddressList::firstStartingWith(QStringView text) const
{
    if (text.isEmpty())
        return std::nullopt;
    // Every indexed address stands before every waiting one.
    if (std::optional<QString> found = m_completion.first(text))
        return found;
    for (qsizetype row = m_waiting; row < m_entries.size(); ++row)
        if (m_entries.at(row).startsWith(text, Qt::CaseInsensitive))
            return m_entries.at(row);
    return std::nullopt;
}

// The rows waiting for the index: a few placed in it at once, more indexed anew on another thread.
void AddressList::indexListed()
{
    if (m_waiting + kAtOnce >= m_entries.size())
        indexWaiting();
    else
        startIndexing();
}

void AddressList::indexWaiting()
{
    for (; m_waiting < m_entries.size(); ++m_waiting)
        m_completion.place(m_entries.at(m_waiting), placeOf(m_waiting, m_typed));
}

// The index of every row listed so far, made on another thread; its end is
// taken at the next turn of the event loop.
void AddressList::startIndexing()
{
    Making &making = m_making.emplace();
    making.visited = m_entries.size() - m_typed;
    making.index = std::async(std::launch::async, [this, rows = m_entries, typed = m_typed] {
        std::vector<CompletionIndex::Entry> entries;
        entries.reserve(std::size_t(rows.size()));
        for (qsizetype row = 0; row < rows.size(); ++row)
            entries.push_back({rows.at(row), placeOf(row, typed)});
        CompletionIndex made = CompletionIndex::made(std::move(entries));
        // What the sort used on its threads, freed, goes back to the system.
        WebEngineSetup::releaseFreedMemory();
        QMetaObject::invokeMethod(this, &AddressList::indexMade, Qt::QueuedConnection);
        return made;
    });
}

void AddressList::indexMade()
{
    if (!m_making)
        return;
    m_completion = m_making->index.get();
    m_waiting = m_typed + m_making->visited;
    m_making.reset();
    // Addresses typed meanwhile were placed in the index the new one replaces.
    for (qsizetype row = 0; row < m_typed; ++row)
        m_completion.place(m_entries.at(row), placeOf(row, m_typed));
    indexListed();
}
