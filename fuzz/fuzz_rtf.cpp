// The text editor's RTF reader and writer: any bytes are read without a crash,
// a hang or an unbounded allocation, and what was read, written as RTF and read
// again is the same document: paragraph for paragraph the same text, alignment,
// indents and list, and run for run the same font, size, weight, slant,
// underline and colour. A second reading that differs from the first aborts,
// as a crash does.
#include "FuzzInput.h"

#include "platform/RichText.h"

#include <QFont>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

namespace {

// One line per paragraph and per run; a run without a font or size of its own
// shows in the document's.
QStringList described(const QTextDocument &document)
{
    const QFont font = document.defaultFont();
    QStringList out;
    for (const RichParagraph &p : RichText::paragraphs(document)) {
        out << QStringLiteral("paragraph align=%1 left=%2 first=%3 right=%4 list=%5")
                   .arg(int(p.align)).arg(p.leftTwips).arg(p.firstTwips).arg(p.rightTwips).arg(int(p.list));
        for (const RichRun &r : p.runs)
            out << QStringLiteral("  run font=%1 points=%2 b=%3 i=%4 u=%5 color=%6 text=%7")
                       .arg(r.font.isEmpty() ? font.family() : r.font)
                       .arg(r.points > 0 ? r.points : font.pointSizeF())
                       .arg(r.bold).arg(r.italic).arg(r.underline)
                       .arg(r.color.isValid() ? r.color.name() : QStringLiteral("auto"))
                       .arg(QString::fromLatin1(r.text.toUtf8().toPercentEncoding(" ")));
    }
    return out;
}

} // namespace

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
    // The text editor's own default font.
    const QFont font(QStringLiteral("Liberation Sans"), 12);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument read;
    read.setDefaultFont(font);
    RichText::setRtf(read, bytes);
    QTextDocument again;
    again.setDefaultFont(font);
    RichText::setRtf(again, RichText::toRtf(read));
    const QStringList first = described(read);
    const QStringList second = described(again);
    // The raw text holds every character and a separator between paragraphs.
    if (again.blockCount() != read.blockCount() || again.toRawText() != read.toRawText() || first != second) {
        std::fprintf(stderr, "round trip differs: %d paragraphs, then %d\nfirst:\n%s\nsecond:\n%s\n", read.blockCount(),
                     again.blockCount(), qPrintable(first.join(QLatin1Char('\n'))), qPrintable(second.join(QLatin1Char('\n'))));
        std::abort();
    }
    return 0;
}
