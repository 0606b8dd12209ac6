// A hash index over the rows of a list kept elsewhere: which row holds a text, in constant time.
#include "platform/LineIndex.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

std::size_t slotsFor(qsizetype rows)
{
    return std::max<std::size_t>(16, std::bit_ceil(std::size_t(rows) * 8 / 5 + 1));
}

} // namespace

quint32 LineIndex::hash(QStringView text)
{
    // Eight UTF-16 units at a time, read as two little-endian 64-bit numbers,
    // each mixed by multiplication into its own half so that the two chains of
    // multiplications run side by side; the length is mixed in first.
    const auto word = [](const char16_t *p) {
        quint64 w;
        std::memcpy(&w, p, 8);
        return qFromLittleEndian(w);
    };
    const auto mix = [](quint64 h, quint64 w, quint64 m) {
        h = (h ^ w) * m;
        return h ^ (h >> 29);
    };
    quint64 a = quint64(text.size()) * 0x9E3779B97F4A7C15ull;
    quint64 b = ~a;
    const char16_t *p = text.utf16();
    qsizetype n = text.size();
    for (; n >= 8; p += 8, n -= 8) {
        a = mix(a, word(p), 0xFF51AFD7ED558CCDull);
        b = mix(b, word(p + 4), 0xC4CEB9FE1A85EC53ull);
    }
    char16_t tail[8] = {};
    std::memcpy(tail, p, std::size_t(n) * 2);
    const quint64 h = mix(mix(a, word(tail), 0xFF51AFD7ED558CCDull) ^ b, word(tail + 4), 0xC4CEB9FE1A85EC53ull);
    return quint32(h ^ (h >> 32));
}

void LineIndex::build(const QStringList &list, qsizetype rows)
{
    rows = rows < 0 ? list.size() : std::min(rows, list.size());
    clear();
    reserve(rows);
    for (qsizetype row = 0; row < rows; ++row)
        add(hash(list.at(row)));
}

void LineIndex::clear()
{
    m_slots.clear();
    m_rows = 0;
}

void LineIndex::reserve(qsizetype rows)
{
    if (slotsFor(rows) > m_slots.size())
        rehash(slotsFor(rows));
}

void LineIndex::add(quint32 hash)
{
    if (std::size_t(m_rows + 1) * 8 > m_slots.size() * 5)
        rehash(slotsFor(2 * m_rows + 16));
    const std::size_t mask = m_slots.size() - 1;
    std::size_t s = hash & mask;
    while (m_slots[s].row != 0)
        s = (s + 1) & mask;
    m_slots[s] = Slot{hash, quint32(++m_rows)};
}

void LineIndex::startFilling(qsizetype rows, int shares)
{
    m_slots.assign(slotsFor(rows), Slot{0, 0});
    m_rows = rows;
    m_shares = std::max(1, shares);
    m_waiting.assign(std::size_t(m_shares), {});
}

void LineIndex::finishFilling()
{
    const std::size_t mask = m_slots.size() - 1;
    for (const auto &rows : m_waiting) {
        for (const auto &[row, hash] : rows) {
            std::size_t s = hash & mask;
            while (m_slots[s].row != 0)
                s = (s + 1) & mask;
            m_slots[s] = Slot{hash, quint32(row + 1)};
        }
    }
    m_waiting = {};
}

void LineIndex::rehash(std::size_t count)
{
    std::vector<Slot> old(count, Slot{0, 0});
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot &slot : old) {
        if (slot.row == 0)
            continue;
        std::size_t s = slot.hash & mask;
        while (m_slots[s].row != 0)
            s = (s + 1) & mask;
        m_slots[s] = slot;
    }
}
