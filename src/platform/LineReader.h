#pragma once

#include <QStringList>

#include <optional>

class ContentDigest;
class LineIndex;

// The line reader behind TextFile::readLines (see there for what it reads).
// A long file is read into memory at once and worked on by several threads
// side by side, each over a range of it: reading and digesting the bytes,
// cutting and hashing the lines, then, with `unique`, finding the repeats
// (each thread those whose hash falls in its share), then making the strings
// of the lines kept. Only a line kept gets a string of its own.
namespace LineReader {

// Nothing when the file cannot be opened or read.
std::optional<QStringList> read(const QString &localPath, LineIndex *unique, bool *exact, ContentDigest *digest,
                                bool *linesOnly);

} // namespace LineReader
