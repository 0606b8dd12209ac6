#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

// Every entry under `dir` by its relative path: a file with its bytes, a
// folder as "<dossier>", a symbolic link as "<lien> " and its target (never followed).
inline QMap<QString, QByteArray> snapshot(const QString &dir)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QByteArray bytes;
        if (info.isSymLink())
            bytes = "<lien> " + QFile::encodeName(info.symLinkTarget());
        else if (info.isDir())
            bytes = "<dossier>";
        else {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                bytes = f.readAll();
        }
        out.insert(QDir(dir).relativeFilePath(path), bytes);
    }
    return out;
}
