#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The order of text in the program's sorted lists and in the profile's
// database: case ignored, French accents in French order.
class TextOrder {
public:
    // Negative, zero or positive, as `a` sorts before, with or after `b`.
    static int compare(QStringView a, QStringView b);
    // Where `item` goes in the already sorted `sorted`: after its equals.
    static int insertPosition(const QStringList &sorted, const QString &item);
};
