#pragma once

#include <QCollatorSortKey>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The order of text in the program's sorted lists and in the profile's
// database: case ignored, French accents in French order.
class TextOrder {
public:
    // Negative, zero or positive, as `a` sorts before, with or after `b`.
    static int compare(QStringView a, QStringView b);
    // A key that compares as the text does, for sorting many texts.
    static QCollatorSortKey sortKey(const QString &text);
    // For a text made only of printable ASCII characters and of Latin letters
    // with one accent (é, à, ç, ñ...), a short key that compares, as bytes, as
    // the text does; false for any other text (œ, æ, a line break...).
    static bool plainKey(QStringView text, QByteArray *key);
    // The indexes of `texts` in sorted order, equal texts in the order they come.
    static std::vector<int> order(const QStringList &texts);
    // Where `item` goes in the already sorted `sorted`: after its equals.
    static int insertPosition(const QStringList &sorted, const QString &item);
};
