#pragma once

#include <QString>

// Values put into the pages the program writes: '&', '<', '>' and '"' become
// entities, and an address is a link only for the schemes a page may point to.
class HtmlText {
public:
    static QString escape(const QString &text);
    // http, https, ftp or file; also true for "", the empty link.
    static bool isLinkAddress(const QString &address);
};
