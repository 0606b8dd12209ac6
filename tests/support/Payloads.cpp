// Hostile text for tests: script tags, event handlers, odd links, control characters, unplain names.
#include "Payloads.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

QList<Payload> payloads()
{
    // The NUL sits at index 1, so code that takes the text as a zero-terminated string sees only
    // "a" and misses the script tag behind it.
    const QString nulAndControls = QStringLiteral("a") + QChar(0) + QStringLiteral("b\x01\x1b<script>window.__pwned=1</script>");
    // Only the CR LF and NUL rows hold control characters, so only they end in false; the
    // right-to-left row stays true. Each name becomes a QTest row tag, so keep the names distinct.
    return {
        {"script tag", QStringLiteral("<script>window.__pwned=1</script>"), true},
        {"img onerror", QStringLiteral("<img src=x onerror=window.__pwned=1>"), true},
        {"svg onload", QStringLiteral("<svg/onload=window.__pwned=1>"), true},
        {"javascript link", QStringLiteral("javascript:window.__pwned=1"), true},
        {"javascript mixed case", QStringLiteral("JaVaScRiPt:window.__pwned=1"), true},
        {"data link", QStringLiteral("data:text/html,<script>top.__pwned=1</script>"), true},
        {"double quote", QStringLiteral("http://127.0.0.1/\" onmouseover=\"window.__pwned=1"), true},
        {"single quote", QStringLiteral("http://127.0.0.1/' onfocus='window.__pwned=1' autofocus='"), true},
        {"blank attribute", QStringLiteral("http://127.0.0.1/x onfocus=window.__pwned=1 autofocus tabindex=1"), true},
        {"named entities", QStringLiteral("&lt;script&gt;window.__pwned=1&lt;/script&gt;"), true},
        {"numeric entities", QStringLiteral("&#60;img src=x onerror=window.__pwned=1&#62;"), true},
        {"entity in a query", QStringLiteral("http://127.0.0.1/?a=1&amp;b=2&quot;"), true},
        {"CR LF", QStringLiteral("http://127.0.0.1/a\r\n<script>window.__pwned=1</script>"), false},
        {"NUL and controls", nulAndControls, false},
        {"100,000 characters", QStringLiteral("http://127.0.0.1/") + QString(100000, QLatin1Char('x')), true},
        {"right-to-left mark", QStringLiteral("\u202Eexe.txt \u200Fabc"), true},
        {"dot dot", QStringLiteral(".."), true},
        {"CON", QStringLiteral("CON"), true},
        {"slash", QStringLiteral("a/b"), true},
        {"backslash", QStringLiteral("a\\b"), true},
    };
}

void addPayloadRows()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("shownAsIs");
    // Cells are streamed in the order the columns were added, with exactly their types; a new
    // Payload field needs its own addColumn before this loop.
    for (const Payload &p : payloads())
        QTest::newRow(p.name) << p.value << p.shownAsIs;
}

QString jsString(const QString &text)
{
    // A JSON document needs an array or object at its top, so the text is wrapped in an array and
    // the brackets are cut off again: a"b becomes ["a\"b"], then "a\"b". The quotes stay in the
    // result, so callers add none.
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

QStringList tree(const QString &dir)
{
    QStringList out;
    // Hidden brings in dot files, and System brings in broken links, which a plain listing leaves
    // out.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    // The iterator promises no order; sorting makes two listings comparable.
    out.sort();
    return out;
}
