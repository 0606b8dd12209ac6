#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Every entry under `dir`, by its path relative to `dir`, with its bytes: a
// folder reads "<dossier>", a symbolic link "<lien> " and where it leads (never
// followed). Two snapshots compare equal when nothing under `dir` changed.
QMap<QString, QByteArray> snapshot(const QString &dir);
