// Moves favorites between a folder tree of shortcut files and a bookmark file, both ways.
#include "collections/FavoritesBookmarks.h"

#include "collections/FavoritesListing.h"
#include "collections/FavoritesWriter.h"
#include "platform/ProfileStrings.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMultiHash>

namespace {

bool isPage(const QString &href)
{
    return !href.startsWith(QLatin1String("place:"), Qt::CaseInsensitive)
           && !href.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive);
}

// The names in one folder of the disk, a shortcut file's under its name with
// ".url" in lower case: "Page.URL" and "Page.url" show alike in the tree, so
// they count as one name.
class FolderNames {
public:
    explicit FolderNames(const QString &folder)
    {
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            it.next();
            add(it.fileName());
        }
    }
    // The entries named `fileName` in that sense.
    QStringList find(const QString &fileName) const { return m_names.values(key(fileName)); }
    void add(const QString &fileName) { m_names.insert(key(fileName), fileName); }

private:
    static QString key(const QString &name)
    {
        return name.endsWith(QLatin1String(".url"), Qt::CaseInsensitive) ? name.chopped(4) + QStringLiteral(".url")
                                                                         : name;
    }
    QMultiHash<QString, QString> m_names;
};

enum class Added { Written, Present, Failed };

// The shortcut files this import wrote, by path, with the title of the bookmark each was written for.
using WrittenTitles = QHash<QString, QString>;

// The bookmark as a new shortcut file: "name.url", else the first free of
// "name (2).url", "name (3).url", ... Nothing that is there is replaced or
// written through. A shortcut file of one of those names that already holds
// the address is the bookmark itself, which is then not written again; one
// this import wrote is so only for a bookmark of the same title (two titles,
// such as "a/b" and "a\b", may give one name).
Added importLink(const QString &root, const QString &folder, FolderNames &names, WrittenTitles &written,
                 const QString &title, const QString &name, const QString &href)
{
    for (int number = 1;; ++number) {
        const QString candidate = FavoritesWriter::numberedName(name, number);
        const QString file = candidate + QStringLiteral(".url");
        const QStringList there = names.find(file);
        for (const QString &entry : there) {
            const QString path = folder + QLatin1Char('/') + entry;
            const auto own = written.constFind(path);
            if ((own == written.constEnd() || *own == title) && FavoritesWriter::holdsAddress(path, href))
                return Added::Present;
        }
        if (!there.isEmpty())
            continue;
        if (!FavoritesWriter::createShortcut(root, folder, candidate, href))
            return Added::Failed;   // the name taken meanwhile included: nothing is replaced
        names.add(file);
        written.insert(folder + QLatin1Char('/') + file, title);
        return Added::Written;
    }
}

// The folder a bookmark folder goes into: the folder "name" when it is there
// or can be made, else the first of "name (2)", "name (3)", ... that is, when
// "name" is taken by a file or a symbolic link. Empty when none can be made.
QString importFolder(const QString &root, const QString &parent, FolderNames &names, const QString &name)
{
    for (int number = 1;; ++number) {
        const QString candidate = FavoritesWriter::numberedName(name, number);
        const QString path = parent + QLatin1Char('/') + candidate;
        if (FavoritesWriter::makeFolder(root, parent, candidate)) {
            names.add(candidate);
            return path;
        }
        const QFileInfo at(path);
        if (!at.exists() && !at.isSymLink())
            return QString();   // could not be made
        // taken by a file or a symbolic link: the next number
    }
}

// A name from the file made a file name; one that cleans to nothing ("", ".",
// "..") falls back on `fallback`, then on "_".
QString importName(const QString &name, const QString &fallback = QString())
{
    QString clean = FavoritesWriter::cleanName(name);
    if (clean.isEmpty())
        clean = FavoritesWriter::cleanName(fallback);
    return clean.isEmpty() ? QStringLiteral("_") : clean;
}

// Everything below a folder that could not be made, counted as refused.
void refuseAll(const BookmarkNode &folder, FavoritesBookmarks::Import &done)
{
    for (const BookmarkNode &node : folder.children) {
        if (node.kind == BookmarkNode::Separator) {
            ++done.separators;
        } else if (node.kind == BookmarkNode::Link && !isPage(node.href)) {
            ++done.skipped;
        } else {
            ++done.refused;
            refuseAll(node, done);
        }
    }
}

void importInto(const BookmarkNode &folder, const QString &root, const QString &path, WrittenTitles &written,
                FavoritesBookmarks::Import &done)
{
    FolderNames names(path);
    for (const BookmarkNode &node : folder.children) {
        if (node.kind == BookmarkNode::Separator) {
            ++done.separators;
        } else if (node.kind == BookmarkNode::Link) {
            if (!isPage(node.href)) {
                ++done.skipped;
                continue;
            }
            const Added added = node.href.isEmpty()
                                    ? Added::Failed
                                    : importLink(root, path, names, written, node.title,
                                                 importName(node.title, node.href), node.href);
            ++(added == Added::Written ? done.shortcuts : added == Added::Present ? done.present : done.refused);
        } else {
            const QString made = importFolder(root, path, names, importName(node.title));
            if (made.isEmpty()) {
                ++done.refused;
                refuseAll(node, done);
                continue;
            }
            ++done.folders;
            importInto(node, root, made, written, done);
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
    WrittenTitles written;
    importInto(BookmarkFile::parse(bytes), root, QDir::cleanPath(root), written, done);
    return done;
}

bool FavoritesBookmarks::exportFile(const QString &root, const QString &file)
{
    if (!FavoritesListing::isListable(root))
        return false;
    return TextFile::writeChosenFile(file, BookmarkFile::write(readFolder(root), QStringLiteral("Favoris")));
}

BookmarkNode FavoritesBookmarks::readFolder(const QString &root)
{
    BookmarkNode top;
    readInto(top, QDir::cleanPath(root), 0);
    return top;
}
