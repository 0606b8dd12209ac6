// The text editor's RTF reader and writer: any bytes are read without a crash,
// a hang or an unbounded allocation, and what was read, written as RTF and read
// again is the same document: the same text, paragraph for paragraph. A second
// reading that differs from the first aborts, as a crash does.
#include "FuzzInput.h"

#include "platform/RichText.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "qorv_fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument read;
    RichText::setRtf(read, bytes);
    QTextDocument again;
    RichText::setRtf(again, RichText::toRtf(read));
    // The raw text holds every character and a separator between paragraphs.
    if (again.blockCount() != read.blockCount() || again.toRawText() != read.toRawText()) {
        std::fprintf(stderr, "round trip differs: %d paragraphs, then %d\nfirst:  %s\nsecond: %s\n", read.blockCount(),
                     again.blockCount(), read.toRawText().toUtf8().toPercentEncoding(" ").constData(),
                     again.toRawText().toUtf8().toPercentEncoding(" ").constData());
        std::abort();
    }
    return 0;
}
