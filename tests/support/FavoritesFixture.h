#pragma once

#include "collections/FavoritesTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <QTreeWidget>

// Favorites folders written for a test. An entry "a/b/" is a folder, "a/x.url"
// a shortcut file (with `shortcut` as its address), "a/l -> t" a symbolic link
// named l pointing at t, any other name a file holding "x".
inline bool makeEntries(const QString &root, const QStringList &entries)
{
    if (!QDir().mkpath(root))
        return false;
    for (const QString &entry : entries) {
        const qsizetype arrow = entry.indexOf(QLatin1String(" -> "));
        if (arrow >= 0) {
            const QString link = root + QLatin1Char('/') + entry.left(arrow);
            QDir().mkpath(QFileInfo(link).path());
            if (!QFile::link(entry.mid(arrow + 4), link))
                return false;
            continue;
        }
        const QString path = root + QLatin1Char('/') + entry;
        if (entry.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(path))
                return false;
            continue;
        }
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        const QByteArray body = entry.endsWith(QLatin1String(".url"), Qt::CaseInsensitive)
                                    ? "[InternetShortcut]\r\nURL=http://example.test/" + QFileInfo(path).fileName().toUtf8() + "\r\n"
                                    : QByteArray("x");
        f.write(body);
    }
    return true;
}

// The tree as text: each node's text, its children in brackets; the root's text as "ROOT".
inline QString shape(const QTreeWidgetItem *node, bool top = true)
{
    QString out = top ? QStringLiteral("ROOT") : node->text(0);
    if (node->childCount()) {
        QStringList children;
        for (int i = 0; i < node->childCount(); ++i)
            children << shape(node->child(i), false);
        out += QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return out;
}

inline QString shape(const QTreeWidget *tree)
{
    return tree->topLevelItemCount() ? shape(tree->topLevelItem(0)) : QString();
}

inline QTreeWidgetItem *findNode(const QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.constFirst();
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every shortcut below `root` as "relative/path.url=URL line", sorted.
inline QStringList shortcutSet(const QString &root)
{
    QStringList out;
    QDir base(root);
    QList<QString> folders{root};
    while (!folders.isEmpty()) {
        const QString folder = folders.takeLast();
        const QDir dir(folder);
        for (const QFileInfo &info : dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (info.isDir()) {
                out << base.relativeFilePath(info.filePath()) + QLatin1Char('/');
                folders << info.filePath();
                continue;
            }
            QString url;
            for (const QByteArray &line : fileBytes(info.filePath()).split('\n'))
                if (line.startsWith("URL="))
                    url = QString::fromLatin1(line.mid(4).trimmed());
            out << base.relativeFilePath(info.filePath()) + QLatin1Char('=') + url;
        }
    }
    out.sort();
    return out;
}
