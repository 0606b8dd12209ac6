// The address bar's list: typed addresses first, then each visited address once, and its completion.
#include "browser/AddressList.h"

#include <QElapsedTimer>

#include <algorithm>
#include <limits>

namespace {

// Addresses listed a few at a time go into the completion index at once; more wait their turn.
constexpr qsizetype kAtOnce = 64;
// Each turn of the event loop indexes waiting addresses for about this long.
constexpr qint64 kTurnNs = 4'000'000;
// The places of typed addresses come before every visited one's.
constexpr qint64 kTypedPlaces = std::numeric_limits<qint64>::min() / 2;

} // namespace

AddressList::AddressList(QObject *parent)
    : QAbstractListModel(parent)
{
    m_indexing.setSingleShot(true);
    m_indexing.setInterval(0);
    connect(&m_indexing, &QTimer::timeout, this, &AddressList::indexWaiting);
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

qint64 AddressList::placeOf(qsizetype row) const
{
    return row < m_typed ? kTypedPlaces + row : row - m_typed;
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
        m_completion.place(m_entries.at(row), placeOf(row));
    m_listed.build(m_entries);   // the rows after them moved
    endInsertRows();
}

void AddressList::addVisited(const QStringList &addresses, const LineIndex *index)
{
    if (index && m_entries.isEmpty() && index->size() == addresses.size()
        && std::none_of(addresses.cbegin(), addresses.cend(), [](const QString &a) { return a.isEmpty(); })) {
        m_entries = addresses;
        m_listed = *index;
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
    if (m_waiting + kAtOnce >= m_entries.size())
        indexWaiting();
    else if (!m_indexing.isActive())
        m_indexing.start();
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

void AddressList::indexWaiting()
{
    QElapsedTimer turn;
    turn.start();
    const bool all = m_waiting + kAtOnce >= m_entries.size();
    while (m_waiting < m_entries.size()) {
        m_completion.place(m_entries.at(m_waiting), placeOf(m_waiting));
        ++m_waiting;
        if (!all && m_waiting % 64 == 0 && turn.nsecsElapsed() > kTurnNs)
            break;
    }
    if (m_waiting < m_entries.size())
        m_indexing.start();
}
