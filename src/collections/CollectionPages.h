#pragma once

#include <QString>

// The notes page "notes.htm" and the site-list page "Liste.htm": three lines,
// the head, the rows one after another, the foot. Every value is escaped, and
// an address is a quoted link only for the schemes a page may point to.
class CollectionPages {
public:
    static QString notesHead(const QString &user, const QString &stamp);
    static QString notesRow(const QString &address, const QString &date, const QString &selection,
                            const QString &comment, const QString &title, const QString &interest);
    static QString siteListHead(const QString &user, const QString &stamp);
    static QString siteRow(const QString &name, const QString &address, const QString &rubric, const QString &comments);
    static QString foot();

    // Removes the old page, then writes the three lines, each ended by CR LF, in
    // Windows-1252 (a character it lacks as a character reference). False when
    // the page was not written.
    static bool write(const QString &path, const QString &head, const QString &rows, const QString &foot);

private:
    static QString link(const QString &address);
};
