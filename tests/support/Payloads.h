#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Hostile text that the program may meet in pages, titles, names and files:
// script tags, event handlers, javascript: and data: links, both quotes,
// entity tricks, CR LF, NUL and control characters, a very long value,
// right-to-left marks, and names that are not plain file names.
struct Payload {
    const char *name;
    QString value;
    bool shownAsIs;   // a page shows the value exactly (no control character in it)
};

QList<Payload> payloads();

// The columns "value" and "shownAsIs", one row per payload.
void addPayloadRows();

// A script of a payload sets this property of the page's window.
inline QString payloadMarker() { return QStringLiteral("window.__pwned"); }

// The text as a JavaScript string literal.
QString jsString(const QString &text);

// Every file and folder under `dir`, as sorted relative paths.
QStringList tree(const QString &dir);
