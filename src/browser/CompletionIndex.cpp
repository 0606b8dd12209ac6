// The address bar's completion index: the first address in list order that begins with a text.
#include "browser/CompletionIndex.h"

#include "platform/Parallel.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace {

constexpr std::size_t kBlockSize = 256;   // a full block is cut into two halves
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// Compares without regard to case, as QString does. Up to their first
// difference the two are equal, folded or not, so only the rest is folded (from
// one unit earlier when that difference is the low half of a surrogate pair,
// which folds together with its high half).
int compareFolded(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    if (i > 0 && a[i - 1].isHighSurrogate())
        --i;
    return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive);
}

// The sorted order: without regard to case, then exact between addresses that differ only by case.
bool sortsBefore(QStringView a, QStringView b)
{
    const int folded = compareFolded(a, b);
    return folded != 0 ? folded < 0 : a.compare(b, Qt::CaseSensitive) < 0;
}

} // namespace

template <typename Before>
CompletionIndex::Position CompletionIndex::partition(Before before) const
{
    // The first block whose last address does not come before: the position is in it.
    const auto block = std::partition_point(m_blocks.cbegin(), m_blocks.cend(),
                                            [&](const Block &b) { return before(b.entries.back().address); });
    if (block == m_blocks.cend())
        return {m_blocks.size(), 0};
    const auto entry = std::partition_point(block->entries.cbegin(), block->entries.cend(),
                                            [&](const Entry &e) { return before(e.address); });
    return {std::size_t(block - m_blocks.cbegin()), std::size_t(entry - block->entries.cbegin())};
}

CompletionIndex CompletionIndex::made(std::vector<Entry> entries)
{
    // Sorted, and of the same address the smallest place first: that one is kept.
    Parallel::sort(entries, 64, [](const Entry &a, const Entry &b) {
        const int folded = compareFolded(a.address, b.address);
        if (folded != 0)
            return folded < 0;
        const int exact = a.address.compare(b.address, Qt::CaseSensitive);
        return exact != 0 ? exact < 0 : a.place < b.place;
    });
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const Entry &a, const Entry &b) { return a.address == b.address; }),
                  entries.end());
    // Blocks half full, as a full one leaves its halves.
    CompletionIndex index;
    index.m_size = qsizetype(entries.size());
    for (std::size_t from = 0; from < entries.size(); from += kBlockSize / 2) {
        const auto first = entries.begin() + qsizetype(from);
        const auto last = entries.begin() + qsizetype(std::min(entries.size(), from + kBlockSize / 2));
        Block block{{std::make_move_iterator(first), std::make_move_iterator(last)}, 0};
        block.smallest = block.entries[index.smallestIn(block, 0, block.entries.size())].place;
        index.m_blocks.push_back(std::move(block));
    }
    if (!index.m_blocks.empty())
        index.rebuildTree();
    return index;
}

void CompletionIndex::place(const QString &address, qint64 place)
{
    const Position at = partition([&](QStringView a) { return sortsBefore(a, address); });
    if (at.block < m_blocks.size() && m_blocks[at.block].entries[at.entry].address == address) {
        Entry &held = m_blocks[at.block].entries[at.entry];
        if (place < held.place) {
            held.place = place;
            blockChanged(at.block);
        }
        return;
    }
    ++m_size;
    if (m_blocks.empty()) {
        m_blocks.push_back(Block{{Entry{address, place}}, place});
        rebuildTree();
        return;
    }
    // After the last address: at the end of the last block.
    const std::size_t block = std::min(at.block, m_blocks.size() - 1);
    std::vector<Entry> &entries = m_blocks[block].entries;
    entries.insert(at.block == block ? entries.begin() + qsizetype(at.entry) : entries.end(), Entry{address, place});
    if (entries.size() < kBlockSize) {
        blockChanged(block);
        return;
    }
    Block upper{{std::make_move_iterator(entries.begin() + kBlockSize / 2), std::make_move_iterator(entries.end())}, 0};
    entries.erase(entries.begin() + kBlockSize / 2, entries.end());
    m_blocks.insert(m_blocks.begin() + qsizetype(block) + 1, std::move(upper));
    for (const std::size_t b : {block, block + 1}) {
        const Block &changed = m_blocks[b];
        m_blocks[b].smallest = changed.entries[smallestIn(changed, 0, changed.entries.size())].place;
    }
    rebuildTree();
}

std::optional<QString> CompletionIndex::first(QStringView text) const
{
    if (text.isEmpty() || m_blocks.empty())
        return std::nullopt;
    // The addresses that begin with the text stand between these two positions.
    const Position from = partition([&](QStringView a) { return compareFolded(a, text) < 0; });
    const Position to = partition([&](QStringView a) { return compareFolded(a.left(text.size()), text) <= 0; });
    const Entry *best = nullptr;
    const auto consider = [&](std::size_t block, std::size_t first, std::size_t last) {
        const std::size_t e = smallestIn(m_blocks[block], first, last);
        if (e != kNone && (!best || m_blocks[block].entries[e].place < best->place))
            best = &m_blocks[block].entries[e];
    };
    if (from.block == to.block) {
        if (from.block < m_blocks.size())
            consider(from.block, from.entry, to.entry);
    } else {
        consider(from.block, from.entry, m_blocks[from.block].entries.size());
        // The whole blocks between the two: the tree's smallest over them.
        std::size_t block = kNone;
        for (std::size_t l = from.block + 1 + m_leaves, r = to.block + m_leaves; l < r; l >>= 1, r >>= 1) {
            if (l & 1)
                block = smaller(block, m_tree[l++]);
            if (r & 1)
                block = smaller(block, m_tree[--r]);
        }
        if (block != kNone)
            consider(block, 0, m_blocks[block].entries.size());
        if (to.block < m_blocks.size())
            consider(to.block, 0, to.entry);
    }
    return best ? std::optional<QString>(best->address) : std::nullopt;
}

std::size_t CompletionIndex::smallestIn(const Block &b, std::size_t from, std::size_t to) const
{
    std::size_t best = kNone;
    for (std::size_t i = from; i < to; ++i)
        if (best == kNone || b.entries[i].place < b.entries[best].place)
            best = i;
    return best;
}

std::size_t CompletionIndex::smaller(std::size_t a, std::size_t b) const
{
    if (a == kNone)
        return b;
    if (b == kNone)
        return a;
    return m_blocks[b].smallest < m_blocks[a].smallest ? b : a;
}

void CompletionIndex::blockChanged(std::size_t block)
{
    Block &b = m_blocks[block];
    b.smallest = b.entries[smallestIn(b, 0, b.entries.size())].place;
    for (std::size_t node = (m_leaves + block) >> 1; node >= 1; node >>= 1)
        m_tree[node] = smaller(m_tree[2 * node], m_tree[2 * node + 1]);
}

void CompletionIndex::rebuildTree()
{
    m_leaves = std::bit_ceil(m_blocks.size());
    m_tree.assign(2 * m_leaves, kNone);
    for (std::size_t b = 0; b < m_blocks.size(); ++b)
        m_tree[m_leaves + b] = b;
    for (std::size_t node = m_leaves - 1; node >= 1; --node)
        m_tree[node] = smaller(m_tree[2 * node], m_tree[2 * node + 1]);
}
