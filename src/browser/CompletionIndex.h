#pragma once

#include <QString>

#include <optional>
#include <vector>

// The address bar's completion: of the addresses it holds, the one that comes
// first in list order among those that begin with a text, case ignored (as
// QString::startsWith with Qt::CaseInsensitive compares). Each address is held
// once, with a number that gives its place in the list (smaller comes first):
// the place where it first stands.
//
// The addresses are kept sorted without regard to case (exact order between
// those that differ only by case), so that the ones beginning with a text stand
// side by side; they are cut into blocks of a few hundred, each block knowing
// its smallest place, and a tree over the blocks gives the smallest place of a
// run of blocks. A lookup costs two binary searches and at most two blocks'
// worth of places read, however many addresses there are; adding an address,
// or moving one to another place, changes one block and one path of the tree.
class CompletionIndex {
public:
    struct Entry {
        QString address;
        qint64 place;
    };
    // The index that placing these one by one would give, made at once: in
    // far less time than that when there are many.
    static CompletionIndex made(std::vector<Entry> entries);

    // Holds `address` at place `place`: adds it, or moves it there when it is
    // held at a later place; held at an earlier one, it stays there.
    void place(const QString &address, qint64 place);
    qsizetype size() const { return m_size; }

    // The address that begins with `text` (case ignored) and has the smallest
    // place; nothing for an empty text or when no address begins with it.
    std::optional<QString> first(QStringView text) const;

private:
    struct Block {
        std::vector<Entry> entries;
        qint64 smallest;
    };
    struct Position {
        std::size_t block;
        std::size_t entry;
    };

    // The first position whose address `before` does not hold (the addresses
    // for which it holds come first in the sorted order).
    template <typename Before>
    Position partition(Before before) const;
    // The entry of `b` in [from, to) with the smallest place; none (-1) for an empty range.
    std::size_t smallestIn(const Block &b, std::size_t from, std::size_t to) const;
    // Of two blocks (either may be none), the one with the smaller place.
    std::size_t smaller(std::size_t a, std::size_t b) const;
    void blockChanged(std::size_t block);
    void rebuildTree();

    std::vector<Block> m_blocks;
    // A binary tree in an array: the leaves (from m_leaves on) are the blocks,
    // each node above holds whichever of its two has the smaller place.
    std::vector<std::size_t> m_tree;
    std::size_t m_leaves = 0;
    qsizetype m_size = 0;
};
