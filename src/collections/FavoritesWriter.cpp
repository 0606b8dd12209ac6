// Every change under a favorites root (shortcuts, folders, renames, moves, deletions), kept in it.
#include "collections/FavoritesWriter.h"

#include "platform/ConfinedWriter.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QUrl>

#include <optional>
#include <unistd.h>

namespace {

// A file name holds at most 255 bytes; room is kept for ".url".
constexpr qsizetype MaxNameBytes = 240;

QString absolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// `name` cut, at a character's end, to at most `bytes` bytes of UTF-8, without blanks at its end.
QString cut(QString name, qsizetype bytes)
{
    while (name.toUtf8().size() > bytes)
        name.chop(name.size() >= 2 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
    return name.trimmed();
}

bool isEntry(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isSymLink();
}

// The entry at `path` (not a link) lies in a folder inside the root, and is not the root.
bool isEntryBelow(const QString &root, const QString &path)
{
    const QString entry = absolute(path);
    return isEntry(entry) && entry != absolute(root) && FavoritesWriter::isInside(root, QFileInfo(entry).path());
}

// The folder's entries may be added or removed: it can be listed, written and
// entered (also for root: not immutable, not on a read-only file system).
bool mayChange(const QString &folder)
{
    return ::access(QFile::encodeName(folder).constData(), R_OK | W_OK | X_OK) == 0;
}

// How many entries the folder holds, everything below it counted, when it and
// every folder in it may lose them; nothing otherwise. Links are not followed.
std::optional<int> entriesIfEmptiable(const QString &folder)
{
    if (!mayChange(folder))
        return std::nullopt;
    int count = 0;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
        if (it.fileInfo().isDir() && !it.fileInfo().isSymLink() && !mayChange(it.filePath()))
            return std::nullopt;
    }
    return count;
}

} // namespace

QString FavoritesWriter::cleanName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const bool control = c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control;
        out += (c == QLatin1Char('/') || c == QLatin1Char('\\') || control) ? QLatin1Char('_') : c;
    }
    out = out.trimmed();
    if (out.isEmpty() || out == QLatin1String(".") || out == QLatin1String(".."))
        return QString();
    if (out.startsWith(QLatin1Char('.')))
        out[0] = QLatin1Char('_');
    return cut(out, MaxNameBytes);
}

QString FavoritesWriter::numberedName(const QString &name, int number)
{
    if (number < 2)
        return name;
    const QString suffix = QStringLiteral(" (%1)").arg(number);
    return cut(name, MaxNameBytes - suffix.toUtf8().size()) + suffix;
}

QString FavoritesWriter::cleanAddress(const QString &address)
{
    QString out;
    out.reserve(address.size());
    for (const QChar c : address)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            out += c;
    if (!TextFile::canEncode(out)) {
        const QUrl url(out, QUrl::TolerantMode);
        if (url.isValid())
            out = url.toString(QUrl::FullyEncoded);
    }
    return out;
}

QByteArray FavoritesWriter::shortcutBytes(const QString &address)
{
    return "[InternetShortcut]\r\nURL=" + TextFile::encode(cleanAddress(address)) + "\r\n";
}

bool FavoritesWriter::isInside(const QString &root, const QString &path)
{
    const QString base = absolute(root);
    const QString canonicalBase = QFileInfo(base).canonicalFilePath();
    QString at = absolute(path);
    if (canonicalBase.isEmpty() || !QFileInfo(at).isDir())
        return false;
    if (at == base)
        return true;
    if (!at.startsWith(base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/')))
        return false;
    const QString below = at.mid(base.size());
    // No link anywhere between the root and the folder.
    for (QString step = at; step.size() > base.size(); step = QFileInfo(step).path())
        if (QFileInfo(step).isSymLink())
            return false;
    return QFileInfo(at).canonicalFilePath() == QDir::cleanPath(canonicalBase + QLatin1Char('/') + below);
}

bool FavoritesWriter::writeShortcut(const QString &root, const QString &folder, const QString &name,
                                    const QString &address)
{
    // The folder inside the favorites root, the file written in it and nowhere else.
    return isInside(root, folder) && ConfinedWriter::write(folder, name + QStringLiteral(".url"), shortcutBytes(address));
}

bool FavoritesWriter::createShortcut(const QString &root, const QString &folder, const QString &name,
                                     const QString &address)
{
    return isInside(root, folder) && ConfinedWriter::create(folder, name + QStringLiteral(".url"), shortcutBytes(address));
}

bool FavoritesWriter::holdsAddress(const QString &file, const QString &address)
{
    const QFileInfo info(file);
    if (info.isSymLink() || !info.isFile())
        return false;
    // The address as it reads back from the bytes shortcutBytes() gives.
    const QString written = TextFile::decode(TextFile::encode(cleanAddress(address))).trimmed();
    return IniFile(file).value(QStringLiteral("InternetShortcut"), QStringLiteral("URL")) == written;
}

bool FavoritesWriter::makeFolder(const QString &root, const QString &parent, const QString &name)
{
    if (!Paths::isSafeComponent(name) || !isInside(root, parent))
        return false;
    const QString target = absolute(parent) + QLatin1Char('/') + name;
    if (!QFileInfo(target).exists() && !QFileInfo(target).isSymLink())
        QDir(absolute(parent)).mkdir(name);
    return isInside(root, target);
}

bool FavoritesWriter::renameEntry(const QString &root, const QString &path, const QString &newName)
{
    if (!Paths::isSafeComponent(newName) || !isEntryBelow(root, path))
        return false;
    const QString target = QFileInfo(absolute(path)).path() + QLatin1Char('/') + newName;
    if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
        return false;
    return QDir().rename(absolute(path), target);
}

bool FavoritesWriter::moveEntry(const QString &root, const QString &path, const QString &folder)
{
    if (!isEntryBelow(root, path) || !isInside(root, folder))
        return false;
    const QString from = absolute(path);
    const QString to = absolute(folder) + QLatin1Char('/') + QFileInfo(from).fileName();
    if (to == from || (absolute(folder) + QLatin1Char('/')).startsWith(from + QLatin1Char('/')))
        return false;   // onto itself, or a folder into its own sub-folder
    if (QFileInfo(to).exists() || QFileInfo(to).isSymLink())
        return false;
    return QDir().rename(from, to);
}

FavoritesWriter::Removed FavoritesWriter::removeEntry(const QString &root, const QString &path)
{
    if (!isEntryBelow(root, path))
        return Removed::Nothing;
    const QString entry = absolute(path);
    if (!QFileInfo(entry).isDir())
        return QFile::remove(entry) ? Removed::All : Removed::Nothing;
    const std::optional<int> held = entriesIfEmptiable(entry);
    if (!held || !mayChange(QFileInfo(entry).path()))
        return Removed::Nothing;
    if (QDir(entry).removeRecursively())
        return Removed::All;
    return entriesIfEmptiable(entry).value_or(-1) == *held ? Removed::Nothing : Removed::Part;
}
