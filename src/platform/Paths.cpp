// The file-system boundary: settings paths made local, and names from outside checked before joining.
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString withSlashes(const QString &programPath)
{
    QString out;
    out.reserve(programPath.size());
    for (QChar c : programPath) {
        if (c == QLatin1Char('\\'))
            c = QLatin1Char('/');
        if (c == QLatin1Char('/') && out.endsWith(QLatin1Char('/')))
            continue;
        out += c;
    }
    return out;
}

bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Looks each missing component up in its folder without regard to case.
QString lookUpIgnoringCase(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    QString resolved = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    bool found = true;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts.at(i);
        if (part.isEmpty())
            continue;   // the leading or trailing separator
        if (found && part != QLatin1String(".") && part != QLatin1String("..")
            && !present(resolved + part)) {
            const QDir folder(resolved.isEmpty() ? QStringLiteral(".") : resolved);
            const QStringList entries = folder.entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            found = false;
            for (const QString &entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    part = entry;
                    found = true;
                    break;
                }
            }
        }
        resolved += part;
        if (i + 1 < parts.size())
            resolved += QLatin1Char('/');
    }
    return resolved;
}

} // namespace

QString Paths::local(const QString &programPath)
{
    const QString path = withSlashes(programPath);
    if (path.isEmpty() || present(path))
        return path;
    return lookUpIgnoringCase(path);
}

QString Paths::local(const QString &programPath, const QString &baseDir)
{
    const QString path = withSlashes(programPath);
    if (path.startsWith(QLatin1Char('/')) || baseDir.isEmpty())
        return local(path);
    return local(baseDir + QLatin1Char('/') + path);
}

bool Paths::isSafeComponent(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

bool Paths::isDirectChildOf(const QString &child, const QString &parent)
{
    const QString parentCanonical = QFileInfo(local(parent)).canonicalFilePath();
    if (parentCanonical.isEmpty())
        return false;
    QString path = local(child);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QFileInfo info(path);
    QString folder;
    if (info.exists() || info.isSymLink()) {
        const QString canonical = info.canonicalFilePath();   // empty for a dangling link
        if (canonical.isEmpty())
            return false;
        folder = QFileInfo(canonical).path();
        if (canonical == folder)
            return false;   // the root folder has no parent
    } else {
        if (info.fileName() == QLatin1String(".") || info.fileName() == QLatin1String(".."))
            return false;
        folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    }
    return !folder.isEmpty() && folder == parentCanonical;
}
