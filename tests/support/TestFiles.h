#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Every entry under `dir`, by its path relative to `dir`, with its bytes:
// a folder as "<dossier>", a symbolic link as "<lien> " and where it leads
// (a link is never followed). Two snapshots compare byte for byte.
QMap<QString, QByteArray> snapshot(const QString &dir);

// The entries that differ between two snapshots (changed, added or gone), in
// order: a comparison with an empty list names what changed.
QStringList changedEntries(const QMap<QString, QByteArray> &before, const QMap<QString, QByteArray> &after);

// Writes `bytes` as the whole file, making its folder first.
bool writeFile(const QString &path, const QByteArray &bytes);
// The file's bytes; nothing when it cannot be read.
QByteArray readFile(const QString &path);
// Removes a file, a link (never what it leads to) or a folder with its contents.
bool removeEntry(const QString &path);
