#include "platform/TextOrder.h"

#include <QCollator>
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
// its own in the order and no accent, so such texts compare character by
// character on these ranks.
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

bool TextOrder::asciiKey(QStringView text, QByteArray *key)
{
    const auto &ranks = asciiRanks();
    key->resize(text.size());
    char *out = key->data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 128 || !ranks[u])
            return false;
        *out++ = char(ranks[u]);
    }
    return true;
}

int TextOrder::insertPosition(const QStringList &sorted, const QString &item)
{
    const auto at = std::upper_bound(sorted.cbegin(), sorted.cend(), item,
                                     [](const QString &x, const QString &y) { return compare(x, y) < 0; });
    return int(at - sorted.cbegin());
}
