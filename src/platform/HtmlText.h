#pragma once

#include <QString>

// Values put into the pages the program writes: '&', '<', '>' and '"' become
// entities, and an address is a link only for the schemes a page may point to.
class HtmlText {
public:
    static QString escape(const QString &text);
    // The same, given piece by piece to `put` (called with a QStringView and
    // with a QLatin1String): the runs of text between the characters replaced,
    // and their entities. A page takes them so without a string made for each value.
    template <typename Put>
    static void escapeInto(QStringView text, Put put);
    // http, https, ftp or file; also true for "", the empty link.
    static bool isLinkAddress(const QString &address);

private:
    // The first character from `from` on that escape() replaces; text.size() when none.
    static qsizetype nextMarkup(QStringView text, qsizetype from);
    static QLatin1String entity(QChar c);
};

template <typename Put>
void HtmlText::escapeInto(QStringView text, Put put)
{
    qsizetype done = 0;   // the characters before it are given already
    for (qsizetype i = nextMarkup(text, 0); i < text.size(); i = nextMarkup(text, done)) {
        put(text.sliced(done, i - done));
        put(entity(text.at(i)));
        done = i + 1;
    }
    put(text.sliced(done));
}
