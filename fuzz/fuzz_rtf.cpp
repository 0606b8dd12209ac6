// The text editor's RTF reader: any bytes are read without a crash, a hang or
// an unbounded allocation, and what it read is written and read again to the
// same text. Blanks and empty paragraphs at the very end are left out of the
// comparison: the writer and the reader do not keep them yet (inputs
// plain-crlf.txt and empty-bullet.rtf).
#include "FuzzInput.h"

#include "platform/RichText.h"

#include <QGuiApplication>
#include <QTextDocument>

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
    const QByteArray written = RichText::toRtf(read);
    QTextDocument again;
    RichText::setRtf(again, written);
    auto text = [](const QTextDocument &d) {
        QString t = d.toPlainText();
        while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    };
    if (text(again) != text(read))
        std::abort();
    return 0;
}
