#pragma once

#include <QStringList>

#include <span>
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
    // Indexes rows 0 .. hashes.size() - 1, row i's text having hash hashes[i],
    // in place of what it held; `threads` threads share the work, each
    // filling the slots of a range of the table.
    void build(std::span<const quint32> hashes, int threads);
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

    std::vector<Slot> m_slots;   // a power of two of them, at most five eighths used
    qsizetype m_rows = 0;
};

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
