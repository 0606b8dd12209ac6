#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Every entry under `dir`, by its path relative to `dir`, with its bytes:
// a folder as "<dossier>", a symbolic link as "<lien> " and where it leads
// (a link is never followed). Two snapshots compare byte for byte.
QMap<QString, QByteArray> snapshot(const QString &dir);
