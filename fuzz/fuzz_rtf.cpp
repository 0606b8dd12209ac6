// The text editor's RTF reader and writer: any bytes are read without a crash,
// a hang or an unbounded allocation, and what was read is written and read
// again. (The second reading does not always give the same text yet: inputs
// plain-crlf.txt, empty-bullet.rtf and roundtrip-3.rtf show how.)
#include "FuzzInput.h"

#include "platform/RichText.h"

#include <QGuiApplication>
#include <QTextDocument>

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
    return 0;
}
