// The order of text in sorted lists and in the database: case ignored, accents in French order.
#include "platform/TextOrder.h"

#include <QCollator>
#include <QHash>
#include <QList>
#include <QLocale>

#include <algorithm>
#include <array>

namespace {

const QCollator &collator()
{
    static const QCollator french = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return french;
}

// The rank of each printable ASCII character in the order (0 for any other):
// characters that compare equal share a rank. Each of them has one weight of
// its own in the order and no accent.
const std::array<unsigned char, 128> &asciiRanks()
{
    static const std::array<unsigned char, 128> ranks = [] {
        std::array<unsigned char, 128> r{};
        QString chars;
        for (char16_t c = 0x20; c < 0x7F; ++c)
            chars += QChar(c);
        std::stable_sort(chars.begin(), chars.end(),
                         [](QChar a, QChar b) { return collator().compare(QStringView(&a, 1), QStringView(&b, 1)) < 0; });
        unsigned char rank = 1;
        for (int i = 0; i < chars.size(); ++i) {
            if (i > 0 && collator().compare(QStringView(&chars[i - 1], 1), QStringView(&chars[i], 1)) != 0)
                ++rank;
            r[chars[i].unicode()] = rank;
        }
        return r;
    }();
    return ranks;
}

} // namespace

int TextOrder::compare(QStringView a, QStringView b)
{
    return collator().compare(a, b);
}

QCollatorSortKey TextOrder::sortKey(const QString &text)
{
    return collator().sortKey(text);
}

// Latin letters made of an ASCII letter and one accent: the letter's rank and
// the accent's rank among the accents (0 for any other character).
struct Accented {
    unsigned char base = 0;
    unsigned char accent = 0;
};

const std::array<Accented, 0x180> &accentedLetters()
{
    static const std::array<Accented, 0x180> letters = [] {
        std::array<Accented, 0x180> r{};
        QList<char16_t> marks;
        for (char16_t u = 0xC0; u < 0x180; ++u) {
            const QString nfd = QString(QChar(u)).normalized(QString::NormalizationForm_D);
            if (nfd.size() == 2 && nfd[0].unicode() < 0x80 && nfd[0].isLetter() && !marks.contains(nfd[1].unicode()))
                marks << nfd[1].unicode();
        }
        // The accents in the order's own order, compared on one letter.
        auto onA = [](char16_t mark) { return QString(QLatin1Char('a')) + QChar(mark); };
        std::stable_sort(marks.begin(), marks.end(),
                         [&](char16_t x, char16_t y) { return collator().compare(onA(x), onA(y)) < 0; });
        QHash<char16_t, unsigned char> markRank;
        unsigned char rank = 1;
        for (int i = 0; i < marks.size(); ++i) {
            if (i > 0 && collator().compare(onA(marks[i - 1]), onA(marks[i])) != 0)
                ++rank;
            markRank.insert(marks[i], rank);
        }
        const auto &ascii = asciiRanks();
        for (char16_t u = 0xC0; u < 0x180; ++u) {
            const QString nfd = QString(QChar(u)).normalized(QString::NormalizationForm_D);
            if (nfd.size() == 2 && nfd[0].unicode() < 0x80 && nfd[0].isLetter() && markRank.contains(nfd[1].unicode()))
                r[u] = {ascii[nfd[0].unicode()], markRank.value(nfd[1].unicode())};
        }
        return r;
    }();
    return letters;
}

// The order compares the letters of two texts first, then their accents from
// the start, an unaccented letter before any accented one: the key holds the
// letters' ranks, a 0, then one accent rank per character (1 for none).
bool TextOrder::plainKey(QStringView text, QByteArray *key)
{
    const auto &ranks = asciiRanks();
    const auto &accented = accentedLetters();
    const qsizetype n = text.size();
    key->resize(2 * n + 1);
    char *primary = key->data();
    char *secondary = primary + n + 1;
    primary[n] = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80 && ranks[u]) {
            primary[i] = char(ranks[u]);
            secondary[i] = 1;
        } else if (u >= 0xC0 && u < 0x180 && accented[u].base) {
            primary[i] = char(accented[u].base);
            secondary[i] = char(1 + accented[u].accent);
        } else {
            return false;
        }
    }
    return true;
}

std::vector<int> TextOrder::order(const QStringList &texts)
{
    const int n = int(texts.size());
    // Plain texts (ASCII, accented Latin letters) sort on short keys; any other text needs the full order.
    std::vector<QByteArray> plain(n);
    bool allPlain = true;
    for (int i = 0; i < n && allPlain; ++i)
        allPlain = plainKey(texts[i], &plain[i]);
    // Otherwise one key per distinct text (defaults such as "-" repeat a lot).
    std::vector<QCollatorSortKey> keys;
    std::vector<int> keyOf(allPlain ? 0 : n);
    if (!allPlain) {
        QHash<QString, int> distinct;
        for (int i = 0; i < n; ++i) {
            auto it = distinct.constFind(texts[i]);
            if (it == distinct.constEnd()) {
                it = distinct.insert(texts[i], int(keys.size()));
                keys.push_back(sortKey(texts[i]));
            }
            keyOf[i] = *it;
        }
    }
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return allPlain ? plain[a] < plain[b] : keys[keyOf[a]].compare(keys[keyOf[b]]) < 0;
    });
    return order;
}

int TextOrder::insertPosition(const QStringList &sorted, const QString &item)
{
    const auto at = std::upper_bound(sorted.cbegin(), sorted.cend(), item,
                                     [](const QString &x, const QString &y) { return compare(x, y) < 0; });
    return int(at - sorted.cbegin());
}
