#pragma once

#include <QStringList>

#include <utility>
#include <vector>

// Which row of a list holds a text, found in the same time however long the
// list is: a hash table of row numbers over the first size() rows of a list
// kept elsewhere. The table holds only numbers and hashes; the texts are
// looked up in the list when a hash matches.
class LineIndex {
public:
    // The hash of a text as this table uses it.
    static quint32 hash(QStringView text);

    // Indexes the first `rows` rows of `list` (all of them when -1).
    void build(const QStringList &list, qsizetype rows = -1);
    void clear();
    void reserve(qsizetype rows);
    qsizetype size() const { return m_rows; }

    // Indexes the next row, row size(), whose text has hash `hash`.
    void add(quint32 hash);
    // Filled in place of what it held by `shares` threads side by side, each
    // taking the slots of a share of the table: startFilling() first; then,
    // on each share's thread, fillShare(share, rows), where rows(take) calls
    // take(row, hash) for every row from 0 to `rows` - 1 (each thread takes
    // those whose first slot lies in its share); then finishFilling().
    void startFilling(qsizetype rows, int shares);
    template <typename Rows>
    void fillShare(int share, Rows rows);
    void finishFilling();
    // An indexed row with that hash for which `matches(row)` holds; -1 when none.
    template <typename Matches>
    qsizetype find(quint32 hash, Matches matches) const;
    // Starts fetching the part of the table that a search for `hash` reads first,
    // so that searches for several texts wait for the memory side by side.
    void prefetch(quint32 hash) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]);
    }
    // An indexed row of `list` equal to `text`; -1 when none.
    qsizetype find(const QStringList &list, QStringView text) const
    {
        return find(hash(text), [&](qsizetype row) { return list.at(row) == text; });
    }

private:
    struct Slot {
        quint32 hash;
        quint32 row;   // row + 1; 0 for an empty slot
    };
    void rehash(std::size_t count);

    std::size_t shareStart(int share) const
    {
        return (std::size_t(share) * m_slots.size() + std::size_t(m_shares) - 1) / std::size_t(m_shares);
    }

    std::vector<Slot> m_slots;   // a power of two of them, at most five eighths used
    qsizetype m_rows = 0;
    // While filled side by side: the rows that would have gone past the end
    // of their share, to be placed once every share is done.
    int m_shares = 1;
    std::vector<std::vector<std::pair<qsizetype, quint32>>> m_waiting;
};

template <typename Rows>
void LineIndex::fillShare(int share, Rows rows)
{
    const std::size_t mask = m_slots.size() - 1;
    const std::size_t start = shareStart(share);
    const std::size_t end = shareStart(share + 1);
    auto &waiting = m_waiting[std::size_t(share)];
    rows([&](qsizetype row, quint32 hash) {
        std::size_t s = hash & mask;
        if (s < start || s >= end)
            return;
        // The first free slot from there, within the share.
        while (s < end && m_slots[s].row != 0)
            ++s;
        if (s < end)
            m_slots[s] = Slot{hash, quint32(row + 1)};
        else
            waiting.emplace_back(row, hash);
    });
}

template <typename Matches>
qsizetype LineIndex::find(quint32 hash, Matches matches) const
{
    if (m_slots.empty())
        return -1;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
        const Slot slot = m_slots[s];
        if (slot.row == 0)
            return -1;
        if (slot.hash == hash && matches(qsizetype(slot.row - 1)))
            return slot.row - 1;
    }
}
