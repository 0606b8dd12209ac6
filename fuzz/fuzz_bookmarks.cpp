// A bookmark file as the import reads it; what it read, written and read again,
// gives the same tree.
#include "FuzzInput.h"

#include "platform/BookmarkFile.h"

#include <cstdlib>

namespace {

bool same(const BookmarkNode &a, const BookmarkNode &b)
{
    if (a.kind != b.kind || a.title != b.title || a.href != b.href || a.children.size() != b.children.size())
        return false;
    for (qsizetype i = 0; i < a.children.size(); ++i)
        if (!same(a.children.at(i), b.children.at(i)))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput::ensureApplication();
    const BookmarkNode read = BookmarkFile::parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const BookmarkNode again = BookmarkFile::parse(BookmarkFile::write(read, QStringLiteral("Favoris")));
    if (!same(read, again))
        std::abort();
    return 0;
}
