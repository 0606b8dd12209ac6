#include "collections/FavoritesBookmarks.h"

#include "collections/FavoritesListing.h"
#include "collections/FavoritesWriter.h"
#include "platform/ProfileStrings.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool isPage(const QString &href)
{
    return !href.startsWith(QLatin1String("place:"), Qt::CaseInsensitive)
           && !href.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive);
}

void importInto(const BookmarkNode &folder, const QString &root, const QString &path, FavoritesBookmarks::Import &done)
{
    for (const BookmarkNode &node : folder.children) {
        if (node.kind == BookmarkNode::Separator) {
            ++done.separators;
        } else if (node.kind == BookmarkNode::Link) {
            if (!isPage(node.href)) {
                ++done.skipped;
                continue;
            }
            const QString name = FavoritesWriter::cleanName(node.title.isEmpty() ? node.href : node.title);
            if (!name.isEmpty() && !node.href.isEmpty() && FavoritesWriter::writeShortcut(root, path, name, node.href))
                ++done.shortcuts;
            else
                ++done.refused;
        } else {
            const QString name = FavoritesWriter::cleanName(node.title);
            if (name.isEmpty() || !FavoritesWriter::makeFolder(root, path, name)) {
                ++done.refused;
                continue;
            }
            ++done.folders;
            importInto(node, root, path + QLatin1Char('/') + name, done);
        }
    }
}

void readInto(BookmarkNode &folder, const QString &path, int depth)
{
    const FavoritesListing::Folder listed = FavoritesListing::list(path);
    if (depth < BookmarkFile::MaxDepth) {
        for (const QString &sub : listed.folders) {
            BookmarkNode child;
            child.title = QFileInfo(sub).fileName();
            readInto(child, sub, depth + 1);
            folder.children.append(std::move(child));
        }
    }
    const QString base = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    for (const QString &file : listed.shortcuts) {
        BookmarkNode link;
        link.kind = BookmarkNode::Link;
        link.title = FavoritesListing::shortcutText(file);
        link.href = ReadProfileString(base + file, QStringLiteral("InternetShortcut"), QStringLiteral("URL"));
        folder.children.append(std::move(link));
    }
}

} // namespace

std::optional<FavoritesBookmarks::Import> FavoritesBookmarks::importFile(const QString &file, const QString &root)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError || !QDir().mkpath(root))
        return std::nullopt;
    Import done;
    importInto(BookmarkFile::parse(bytes), root, QDir::cleanPath(root), done);
    return done;
}

bool FavoritesBookmarks::exportFile(const QString &root, const QString &file)
{
    if (!FavoritesListing::isListable(root))
        return false;
    return TextFile::writeBytes(file, BookmarkFile::write(readFolder(root), QStringLiteral("Favoris")), TextFile::Link::Follow);
}

BookmarkNode FavoritesBookmarks::readFolder(const QString &root)
{
    BookmarkNode top;
    readInto(top, QDir::cleanPath(root), 0);
    return top;
}
