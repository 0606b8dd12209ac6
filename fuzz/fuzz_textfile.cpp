// The cp1252 text files: the decoder, the item reader (users, rubrics) and the
// line reader (history). Decoding never fails, and what was decoded encodes
// back to the same bytes (cp1252 maps every byte but five).
#include "FuzzInput.h"

#include "platform/TextFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = TextFile::decode(bytes);
    if (TextFile::decode(TextFile::encode(text)) != text)
        std::abort();
    (void)TextFile::splitLines(text);
    const QString path = FuzzInput::asFile(data, size, "liste.txt");
    (void)TextFile::readItems(path);
    (void)TextFile::readLines(path);
    return 0;
}
