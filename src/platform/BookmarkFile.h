#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The HTML bookmark file that web browsers import and export: folders as
// <DT><H3>name</H3> followed by a <DL> list, links as <DT><A HREF="...">name</A>,
// separators as <HR>. The reader is a tolerant tag scan that needs no closing
// </DT> or </p> and keeps only what it understands; the writer writes the same
// shape back.
struct BookmarkNode {
    enum Kind { Folder, Link, Separator };
    Kind kind = Folder;
    QString title;
    QString href;                  // links only, as written in the file (entities decoded)
    QList<BookmarkNode> children;  // folders only, in file order
};

class BookmarkFile {
public:
    // Folders nested deeper than this are read into the folder at this depth.
    static constexpr int MaxDepth = 64;

    // The file's top list as a folder without a title. The text is read as the
    // file's <META> charset says, else as UTF-8 when it is valid UTF-8, else as
    // Windows-1252.
    static BookmarkNode parse(const QByteArray &bytes);
    // The file for `root`'s children: Windows-1252 text with CR LF, what that code
    // page lacks written as numeric character references, names and addresses escaped.
    static QByteArray write(const BookmarkNode &root, const QString &title);

    // &amp; &lt; &gt; &quot; &apos; &nbsp; and numeric references.
    static QString decodeEntities(const QString &text);
};
