// Tests of the text file helper: Windows-1252, line ends, item and line readers, failed writes.
#include "platform/ContentDigest.h"
#include "platform/LineIndex.h"
#include "platform/Parallel.h"
#include "platform/TextFile.h"

#include "Faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

// The line reader's rule, written out over the system's Windows-1252 decoder:
// CR LF, LF and CR each end a line, the first empty line ends the list, and
// with `unique` a line equal to an earlier one is left out. `exact`: the bytes
// are the lines kept, each followed by CR LF.
QStringList referenceLines(const QByteArray &bytes, bool unique, bool *exact)
{
    const QString text = QStringDecoder("windows-1252").decode(bytes);
    QStringList lines;
    QByteArray rewritten;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != u'\r' && text.at(i) != u'\n')
            continue;
        if (i == text.size() && start == i)
            break;
        const QString line = text.mid(start, i - start);
        if (line.isEmpty())
            break;
        if (!unique || !lines.contains(line)) {
            lines << line;
            rewritten += bytes.mid(start, i - start) + "\r\n";
        }
        if (i + 1 < text.size() && text.at(i) == u'\r' && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    *exact = rewritten == bytes;
    return lines;
}

} // namespace

class TstTextFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString fixture(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("f%1.txt").arg(++m_count));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write fixture");
        return path;
    }
    QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    int m_count = 0;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void encoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<bool>("encodable");
        QTest::newRow("ascii") << QStringLiteral("abc") << QByteArray("abc") << QByteArray("abc") << true;
        QTest::newRow("accents") << QStringLiteral("invit\u00e9 \u00c9") << QByteArray("invit\xE9 \xC9")
                                 << QByteArray("invit\xE9 \xC9") << true;
        QTest::newRow("0x80-0x9F") << QStringLiteral("\u20ac\u0153\u2019\u0178") << QByteArray("\x80\x9C\x92\x9F")
                                   << QByteArray("\x80\x9C\x92\x9F") << true;
        QTest::newRow("cjk") << QStringLiteral("a\u4e2db") << QByteArray("a?b") << QByteArray("a&#20013;b") << false;
        QTest::newRow("outside BMP") << QStringLiteral("x\U0001F600") << QByteArray("x?")
                                     << QByteArray("x&#128512;") << false;
        QTest::newRow("markup kept") << QStringLiteral("<b>&amp;</b>") << QByteArray("<b>&amp;</b>")
                                     << QByteArray("<b>&amp;</b>") << true;
    }
    void encoding()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, html);
        QFETCH(bool, encodable);
        QCOMPARE(TextFile::encode(text), plain);
        QCOMPARE(TextFile::encodeHtml(text), html);
        QCOMPARE(TextFile::canEncode(text), encodable);
        QVERIFY(!plain.contains('\x1A'));
        if (encodable)
            QCOMPARE(TextFile::decode(plain), text);
    }

    void splitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("LF") << QStringLiteral("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("CR") << QStringLiteral("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("no final end") << QStringLiteral("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("empty lines") << QStringLiteral("\r\na\r\n\r\n") << QStringList{"", "a", ""};
        QTest::newRow("LF CR is two ends") << QStringLiteral("a\n\rb") << QStringList{"a", "", "b"};
    }
    void splitLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(TextFile::splitLines(text), lines);
    }

    void readItems_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("three lines") << QByteArray("invit\xE9\r\ndupont\r\nmartin\r\n")
                                     << QStringList{u"invit\u00e9"_qs, "dupont", "martin"};
        QTest::newRow("comma") << QByteArray("dupont,martin\r\n") << QStringList{"dupont", "martin"};
        QTest::newRow("only separators") << QByteArray("\r\n\r\n,,\r\n") << QStringList();
        QTest::newRow("leading blanks dropped, trailing kept") << QByteArray("  lead\r\n\ttab ,  x\r\n")
                                                               << QStringList{"lead", "tab ", "x"};
        QTest::newRow("LF only") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("no final end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("blank item skipped") << QByteArray("a,   ,b\r\n") << QStringList{"a", "b"};
        QTest::newRow("empty file") << QByteArray() << QStringList();
    }
    void readItems()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, items);
        QCOMPARE(TextFile::readItems(fixture(bytes)), items);
    }

    void readLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("http://a/\r\nhttp://b/?x=1,2\r\n")
                               << QStringList{"http://a/", "http://b/?x=1,2"};
        QTest::newRow("LF only") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("no final end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("stops at first empty line") << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a"};
        QTest::newRow("leading blanks kept") << QByteArray("  a\r\n") << QStringList{"  a"};
        QTest::newRow("starts empty") << QByteArray("\r\na\r\n") << QStringList();
    }
    void readLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(TextFile::readLines(fixture(bytes)), lines);
    }

    // The one-pass reader of the history file.
    void uniqueLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<bool>("linesOnly");   // as exact, repeats allowed
        QTest::newRow("CR LF, a repeat left out, the first stays")
            << QByteArray("b\r\na\r\nb\r\nc\r\na\r\n") << QStringList{"b", "a", "c"} << false << true;
        QTest::newRow("as written") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"} << true << true;
        QTest::newRow("empty file") << QByteArray() << QStringList() << true << true;
        QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"} << false << false;
        QTest::newRow("CR") << QByteArray("a\rb\r") << QStringList{"a", "b"} << false << false;
        QTest::newRow("mixed ends, the last line without one")
            << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"} << false << false;
        QTest::newRow("stops at the first empty line")
            << QByteArray("a\r\nb\r\n\r\nc\r\na\r\n") << QStringList{"a", "b"} << false << false;
        QTest::newRow("an empty first line") << QByteArray("\r\na\r\n") << QStringList() << false << false;
        QTest::newRow("CR then CR LF is an empty line") << QByteArray("a\r\r\nb\r\n") << QStringList{"a"} << false << false;
        QTest::newRow("LF then CR is an empty line") << QByteArray("a\n\rb\r\n") << QStringList{"a"} << false << false;
        QTest::newRow("case matters") << QByteArray("A\r\na\r\nA\r\n") << QStringList{"A", "a"} << false << true;
        QTest::newRow("blanks are part of the line")
            << QByteArray("a \r\na\r\n a\r\n") << QStringList{"a ", "a", " a"} << true << true;
        QTest::newRow("bytes 0x80 to 0x9F") << QByteArray("\x80\x82\x8a\x9c\x9f\r\n\xe9\xff\r\n")
                                           << QStringList{u"\u20ac\u201a\u0160\u0153\u0178"_qs, u"\u00e9\u00ff"_qs} << true << true;
        QTest::newRow("a NUL byte stays in its line") << QByteArray("a\0b\r\na\r\n", 8)
                                                      << QStringList{QString::fromLatin1("a\0b", 3), "a"} << true << true;
    }
    void uniqueLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFETCH(bool, exact);
        QFETCH(bool, linesOnly);
        const QString path = fixture(bytes);
        LineIndex index;
        bool wasExact = !exact;
        bool wasLinesOnly = !linesOnly;
        QCOMPARE(TextFile::readLines(path, &index, &wasExact, nullptr, &wasLinesOnly), lines);
        QCOMPARE(wasExact, exact);
        QCOMPARE(wasLinesOnly, linesOnly);
        QCOMPARE(index.size(), lines.size());
        for (qsizetype row = 0; row < lines.size(); ++row)
            QCOMPARE(index.find(lines, lines.at(row)), row);
        QCOMPARE(index.find(lines, u"absent"), -1);
    }

    // The bytes Windows-1252 leaves undefined decode as the system's decoder has
    // them, each to its own character: lines that differ by them stay apart.
    void undefinedBytesStayApart()
    {
        const QByteArray undefined("\x81\x8d\x8f\x90\x9d");
        QByteArray bytes;
        for (const char b : undefined + undefined)
            bytes += QByteArray("x") + b + "\r\n";
        QStringList expected;
        for (const char b : undefined)
            expected << QStringDecoder("windows-1252").decode(QByteArray("x") + b);
        LineIndex index;
        bool exact = true;
        QCOMPARE(TextFile::readLines(fixture(bytes), &index, &exact), expected);
        QVERIFY(!exact);
        QCOMPARE(TextFile::readLines(fixture(bytes)), expected + expected);
    }

    // A file of a few megabytes read in pieces: lines of every length up to far
    // longer than a piece, each end (CR LF, LF, CR) falling anywhere in a piece,
    // repeats, bytes of every value but CR and LF; as the rule reads it.
    void readLinesAgreesWithTheRule_data()
    {
        QTest::addColumn<bool>("unique");
        QTest::addColumn<bool>("stop");   // an empty line near the end
        QTest::newRow("every line") << false << false;
        QTest::newRow("repeats left out") << true << false;
        QTest::newRow("repeats left out, an empty line near the end") << true << true;
    }
    void readLinesAgreesWithTheRule()
    {
        QFETCH(bool, unique);
        QFETCH(bool, stop);
        QRandomGenerator random(42);
        QList<QByteArray> seen;
        QByteArray bytes;
        for (int i = 0; bytes.size() < 3'000'000; ++i) {
            QByteArray line;
            if (!seen.isEmpty() && random.bounded(4) == 0) {
                line = seen.at(random.bounded(qsizetype(seen.size())));
            } else {
                const int length = i % 97 == 0 ? 1 + random.bounded(300'000) : 1 + random.bounded(200);
                for (int k = 0; k < length; ++k) {
                    char c = char(random.bounded(256));
                    line += c == '\r' || c == '\n' ? 'x' : c;
                }
                seen << line;
            }
            static const char *const ends[] = {"\r\n", "\r\n", "\n", "\r"};
            bytes += line + ends[random.bounded(4)];
        }
        if (stop)
            bytes += "\r\n" + seen.first() + "\r\n";
        bool exact = false;
        const QStringList expected = referenceLines(bytes, unique, &exact);
        LineIndex index;
        bool wasExact = !exact;
        const QStringList lines = TextFile::readLines(fixture(bytes), unique ? &index : nullptr, &wasExact);
        QCOMPARE(lines.size(), expected.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            QVERIFY2(lines.at(i) == expected.at(i), qPrintable(QStringLiteral("line %1").arg(i)));
        QCOMPARE(wasExact, exact);
        if (unique)
            for (qsizetype row = 0; row < lines.size(); row += 13)
                QCOMPARE(index.find(lines, lines.at(row)), row);
    }

    // A file read in pieces cuts a CR LF in two at some shift of its lines: one
    // of three shifts puts the CR last in the first piece, whatever its size.
    void crLfCutBetweenPieces()
    {
        for (int shift = 1; shift <= 3; ++shift) {
            QByteArray bytes = QByteArray(shift, 'y') + "\r\n";
            for (int i = 0; i < 400'000; ++i)
                bytes += "x\r\n";
            bytes += "z\r\n";
            bool exact = false;
            const QStringList expected = referenceLines(bytes, false, &exact);
            QVERIFY(exact);
            bool wasExact = false;
            const QStringList lines = TextFile::readLines(fixture(bytes), nullptr, &wasExact);
            QCOMPARE(lines.size(), expected.size());
            QCOMPARE(lines.last(), QStringLiteral("z"));
            QVERIFY(lines == expected);
            QVERIFY(wasExact);
        }
    }

    // What the reader returns as exact is what writeLines writes for the lines.
    void exactAsWritten()
    {
        const QString path = m_dir.filePath(QStringLiteral("round.txt"));
        const QStringList lines{"https://www.a.fr/", u"\u20acuro \u00e9t\u00e9"_qs, "b"};
        bool readsBack = false;
        QVERIFY(TextFile::writeLines(path, lines, &readsBack));
        QVERIFY(readsBack);
        LineIndex index;
        bool exact = false;
        QCOMPARE(TextFile::readLines(path, &index, &exact), lines);
        QVERIFY(exact);
    }

    void writeLinesReadsBack_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("readsBack");
        QTest::newRow("plain lines") << QStringList{"a", "b"} << true;
        QTest::newRow("none") << QStringList() << true;
        QTest::newRow("Windows-1252 characters") << QStringList{u"\u00e9\u20ac\u0178"_qs} << true;
        QTest::newRow("an empty line ends the list") << QStringList{"a", "", "b"} << false;
        QTest::newRow("a line end within a line") << QStringList{"x\ny"} << false;
        QTest::newRow("a CR within a long line") << QStringList{"https://www.exemple.fr/\r/page-longue.html"} << false;
        QTest::newRow("a character Windows-1252 lacks") << QStringList{u"http://a.fr/\u4e2d"_qs} << false;
    }
    void writeLinesReadsBack()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, readsBack);
        const QString path = m_dir.filePath(QStringLiteral("back.txt"));
        bool told = !readsBack;
        QVERIFY(TextFile::writeLines(path, lines, &told));
        QCOMPARE(told, readsBack);
        QCOMPARE(TextFile::readLines(path) == lines, readsBack);
    }

    void appendLines()
    {
        const QString path = m_dir.filePath(QStringLiteral("append.txt"));
        const QStringList lines{"a", "b", "c", u"d\u00e9"_qs};
        QVERIFY(TextFile::writeLines(path, lines.first(2)));
        bool readsBack = false;
        QVERIFY(TextFile::appendLines(path, 6, lines, 2, &readsBack));
        QVERIFY(readsBack);
        QCOMPARE(bytesOf(path), QByteArray("a\r\nb\r\nc\r\nd\xe9\r\n"));
        // The file is not the length it was left at: nothing is written.
        QVERIFY(!TextFile::appendLines(path, 6, lines, 2));
        QCOMPARE(bytesOf(path), QByteArray("a\r\nb\r\nc\r\nd\xe9\r\n"));
        QVERIFY(TextFile::appendLines(path, 13, {u"\u4e2d"_qs}, 0, &readsBack));
        QVERIFY(!readsBack);
        QCOMPARE(bytesOf(path), QByteArray("a\r\nb\r\nc\r\nd\xe9\r\n?\r\n"));
        // Never through a symbolic link in place of the file.
        const QString target = m_dir.filePath(QStringLiteral("target.txt"));
        const QString link = m_dir.filePath(QStringLiteral("link.txt"));
        QVERIFY(TextFile::writeLines(target, {"t"}));
        QVERIFY(QFile::link(target, link));
        QVERIFY(!TextFile::appendLines(link, 3, {"x"}, 0));
        QCOMPARE(bytesOf(target), QByteArray("t\r\n"));
        // Nor to a file that is not there.
        const QString gone = m_dir.filePath(QStringLiteral("gone.txt"));
        QVERIFY(!TextFile::appendLines(gone, 0, {"x"}, 0));
        QVERIFY(!QFile::exists(gone));
    }

    // Pieces encoded one after another into one buffer.
    void encoder_data()
    {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<bool>("html");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<bool>("lineEnd");
        const QString longAscii = QStringLiteral("https://www.exemple.fr/dossier/page.html?id=1");
        QTest::newRow("ASCII and accents") << QStringList{"abc", u"d\u00e9f"_qs} << false << QByteArray("abcd\xe9" "f") << true << false;
        QTest::newRow("long ASCII") << QStringList{longAscii, longAscii} << false << (longAscii + longAscii).toLatin1()
                                    << true << false;
        QTest::newRow("0x80-0x9F among long ASCII")
            << QStringList{longAscii + u"\u20ac"_qs + longAscii + u"\u0153\u2019"_qs + longAscii} << false
            << (longAscii.toLatin1() + "\x80" + longAscii.toLatin1() + "\x9c\x92" + longAscii.toLatin1()) << true << false;
        QTest::newRow("lacking, plain") << QStringList{longAscii + u"\u4e2d"_qs, "x"} << false
                                        << longAscii.toLatin1() + "?x" << false << false;
        QTest::newRow("lacking, HTML") << QStringList{u"a\u4e2d"_qs + longAscii, u"\U0001F600"_qs} << true
                                       << "a&#20013;" + longAscii.toLatin1() + "&#128512;" << false << false;
        QTest::newRow("a line end in a long piece") << QStringList{longAscii + "\n" + longAscii} << false
                                                    << longAscii.toLatin1() + "\n" + longAscii.toLatin1() << true << true;
        QTest::newRow("a CR in a short piece") << QStringList{"a\rb"} << false << QByteArray("a\rb") << true << true;
        QTest::newRow("a tab is no line end") << QStringList{longAscii + "\t" + longAscii} << false
                                              << longAscii.toLatin1() + "\t" + longAscii.toLatin1() << true << false;
    }
    void encoder()
    {
        QFETCH(QStringList, pieces);
        QFETCH(bool, html);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, exact);
        QFETCH(bool, lineEnd);
        for (const qsizetype reserve : {qsizetype(0), qsizetype(3), qsizetype(10000)}) {
            TextFile::Encoder out(html, reserve);
            for (const QString &piece : pieces)
                out << piece;
            QCOMPARE(out.exact(), exact);
            QCOMPARE(out.sawLineEnd(), lineEnd);
            QCOMPARE(out.take(), bytes);
        }
        QCOMPARE(html ? TextFile::encodeHtml(pieces.join(QString())) : TextFile::encode(pieces.join(QString())), bytes);
    }

    // Pieces written to the file as they are encoded, a few hundred kilobytes
    // at a time: the file holds the bytes that encoding them all at once gives.
    void writeEncoded_data()
    {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<bool>("html");
        QStringList links;
        for (int i = 0; i < 60000; ++i)
            links << QStringLiteral("<a href=https://www.exemple.fr/page-%1>").arg(i)
                  << (i % 7 == 0 ? u"résumé 中"_qs : QStringLiteral("page")) << QStringLiteral("<br>\r\n");
        QTest::newRow("many pieces, references among them") << links << true;
        QTest::newRow("a piece longer than a write")
            << QStringList{"debut", QString(700000, u'x') + u"中"_qs + QString(300000, u'y'), "fin"} << false;
        QTest::newRow("nothing") << QStringList() << true;
    }
    void writeEncoded()
    {
        QFETCH(QStringList, pieces);
        QFETCH(bool, html);
        const QString path = m_dir.filePath(QStringLiteral("encoded.htm"));
        QVERIFY(TextFile::writeEncoded(path, html, [&](TextFile::Encoder &out) {
            for (const QString &piece : pieces)
                out << piece;
        }));
        const QString text = pieces.join(QString());
        const QByteArray written = bytesOf(path);
        QCOMPARE(written.size(), (html ? TextFile::encodeHtml(text) : TextFile::encode(text)).size());
        QVERIFY(written == (html ? TextFile::encodeHtml(text) : TextFile::encode(text)));
    }

    // A generated page takes the old one's place in one step: the new bytes
    // there, nothing left beside them, the old page's permissions kept. A page
    // that may not be written, a symbolic link in its place or a missing
    // folder: false, and everything stays as it was.
    void generatedPage_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("written");
        QTest::newRow("no page yet") << "none" << true;
        QTest::newRow("an old page") << "page" << true;
        QTest::newRow("an old page a reader holds open") << "held open" << true;
        QTest::newRow("a folder in place of the page") << "folder" << false;
        QTest::newRow("an old page that may not be written") << "unwritable" << false;
        QTest::newRow("a symbolic link in place of the page") << "link" << false;
        QTest::newRow("no folder") << "no folder" << false;
    }
    void generatedPage()
    {
        QFETCH(QString, before);
        QFETCH(bool, written);
        const QString folder = m_dir.filePath(QStringLiteral("pages-%1").arg(++m_count));
        QVERIFY(QDir().mkpath(folder));
        const QString outside = m_dir.filePath(QStringLiteral("outside-%1.htm").arg(m_count));
        QVERIFY(QFile(outside).open(QIODevice::WriteOnly));
        const QString page = folder + QStringLiteral("/historique.htm");
        const QFile::Permissions kept = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        if (before == QLatin1String("page") || before == QLatin1String("unwritable") || before == QLatin1String("held open")) {
            QFile old(page);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("ancienne") == 8);
            old.close();
            QVERIFY(old.setPermissions(kept));
        } else if (before == QLatin1String("link")) {
            QVERIFY(QFile::link(outside, page));
        } else if (before == QLatin1String("no folder")) {
            QVERIFY(QDir(folder).removeRecursively());
        } else if (before == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(page + QStringLiteral("/images")));
        }
        QFile reader(page);
        if (before == QLatin1String("held open"))
            QVERIFY(reader.open(QIODevice::ReadOnly));
        std::optional<Unwritable> unwritable;
        if (before == QLatin1String("unwritable")) {
            unwritable.emplace(page);
            if (!unwritable->active())
                QSKIP("this file system cannot make a file unwritable for this user");
        }

        QCOMPARE(TextFile::writeGeneratedPage(page, [](TextFile::Encoder &out) { out << u"<p>\u00e9t\u00e9 \u4e2d</p>"_qs; }),
                 written);
        unwritable.reset();
        if (before == QLatin1String("no folder")) {
            QVERIFY(!QFileInfo::exists(folder));
            return;
        }
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("historique.htm")});
        QCOMPARE(bytesOf(outside), QByteArray());
        if (before == QLatin1String("link")) {
            QVERIFY(QFileInfo(page).isSymLink());
            return;
        }
        if (before == QLatin1String("folder")) {
            QVERIFY(QFileInfo(page + QStringLiteral("/images")).isDir());
            return;
        }
        if (reader.isOpen())
            QCOMPARE(reader.readAll(), QByteArray("ancienne"));   // what it had begun to read stays whole
        QCOMPARE(bytesOf(page), written ? QByteArray("<p>\xE9t\xE9 &#20013;</p>") : QByteArray("ancienne"));
        if (before != QLatin1String("none"))
            QCOMPARE(QFile::permissions(page) & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), kept);
    }

    void missingFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("absent.txt"));
        QVERIFY(!TextFile::read(path));
        QCOMPARE(TextFile::readItems(path), QStringList());
        QCOMPARE(TextFile::readLines(path), QStringList());
        QVERIFY(!TextFile::read(m_dir.path()));   // a folder is not a readable file
    }

    void readThroughProgramPath()
    {
        const QString path = m_dir.filePath(QStringLiteral("Sub/Liste.txt"));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(TextFile::writeLines(path, {"x"}));
        QCOMPARE(TextFile::read(m_dir.path() + QStringLiteral("\\sub\\LISTE.TXT")), QStringLiteral("x\r\n"));
    }

    void writeLines()
    {
        const QString path = m_dir.filePath(QStringLiteral("users.txt"));
        QVERIFY(TextFile::writeLines(path, {u"invit\u00e9"_qs, "dupont"}));
        QCOMPARE(bytesOf(path), QByteArray::fromHex("696E766974E90D0A6475706F6E740D0A"));
        QVERIFY(TextFile::writeLines(path, {u"\u4e2d"_qs}));   // replaces the whole file
        QCOMPARE(bytesOf(path), QByteArray("?\r\n"));
        QVERIFY(TextFile::writeLines(path, {}));
        QCOMPARE(bytesOf(path), QByteArray());
    }

    void writeText()
    {
        const QString path = m_dir.filePath(QStringLiteral("page.htm"));
        const QString text = u"<p>\u00e9\u4e2d</p>\n"_qs;
        QVERIFY(TextFile::writeText(path, text));
        QCOMPARE(bytesOf(path), QByteArray("<p>\xE9?</p>\n"));
        QVERIFY(TextFile::writeText(path, text, true));
        QCOMPARE(bytesOf(path), QByteArray("<p>\xE9&#20013;</p>\n"));
    }

    // An index filled by several threads finds every row, wherever rows
    // crowd: on one slot at the edge of a thread's range of the table, and
    // past the table's last slot, where the search goes on from the first.
    void indexBuiltSideBySide_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<QString>("hashes");
        for (const int threads : {1, 3, 8})
            for (const char *hashes : {"random", "crowded at a range's edge", "crowded at the table's end"})
                QTest::addRow("%d threads, %s", threads, hashes) << threads << QString::fromLatin1(hashes);
    }
    void indexBuiltSideBySide()
    {
        QFETCH(int, threads);
        QFETCH(QString, hashes);
        // 20,000 rows take 32,768 slots: the ranges of 3 threads start at 10,923 and 21,846.
        constexpr std::size_t rows = 20000;
        std::vector<quint32> hashOf(rows);
        QRandomGenerator random(7);
        for (std::size_t row = 0; row < rows; ++row) {
            quint32 hash = random.generate();
            if (row % 4 == 0 && hashes == QLatin1String("crowded at a range's edge"))
                hash = (hash & ~0x7FFFu) | (10923 - 20);
            if (row % 4 == 0 && hashes == QLatin1String("crowded at the table's end"))
                hash = (hash & ~0x7FFFu) | 32760;
            hashOf[row] = hash;
        }
        LineIndex index;
        index.startFilling(qsizetype(rows), threads);
        Parallel::run(threads, [&](int share) {
            index.fillShare(share, [&](const auto &take) {
                for (std::size_t row = 0; row < rows; ++row)
                    take(qsizetype(row), hashOf[row]);
            });
        });
        index.finishFilling();
        QCOMPARE(index.size(), qsizetype(rows));
        for (std::size_t row = 0; row < rows; ++row)
            QCOMPARE(index.find(hashOf[row], [&](qsizetype r) { return r == qsizetype(row); }), qsizetype(row));
        QCOMPARE(index.find(hashOf[0], [](qsizetype) { return false; }), qsizetype(-1));
    }

    // The digest of a file is the same whether its bytes come in one piece,
    // in pieces of any size, or in parts digested apart and joined; and any
    // byte changed changes it.
    void digestOfPieces()
    {
        QRandomGenerator random(11);
        QByteArray bytes(3'000'003, Qt::Uninitialized);
        for (char &b : bytes)
            b = char(random.bounded(256));
        ContentDigest whole;
        whole.add(bytes);
        ContentDigest pieces;
        for (qsizetype at = 0; at < bytes.size();) {
            const qsizetype n = std::min<qsizetype>(random.bounded(1, 100), bytes.size() - at);
            pieces.add(bytes.constData() + at, n);
            at += n;
        }
        QCOMPARE(pieces.value(), whole.value());
        for (const qsizetype cut : {qsizetype(0), qsizetype(8), qsizetype(4096), qsizetype(2'999'992)}) {
            ContentDigest first;
            first.add(bytes.constData(), cut);
            ContentDigest second;
            second.add(bytes.constData() + cut, bytes.size() - cut);
            first.join(second);
            QCOMPARE(first.value(), whole.value());
        }
        const QString path = fixture(bytes);
        QCOMPARE(ContentDigest::ofFile(path), std::optional<quint64>(whole.value()));
        ContentDigest read;
        TextFile::readLines(path, nullptr, nullptr, &read);
        QCOMPARE(read.value(), whole.value());
        for (const qsizetype at : {qsizetype(0), qsizetype(1'500'000), bytes.size() - 1}) {
            QByteArray changed = bytes;
            changed[at] = char(changed[at] ^ 1);
            QVERIFY(ContentDigest::ofFile(fixture(changed)) != std::optional<quint64>(whole.value()));
        }
        QVERIFY(ContentDigest::ofFile(fixture(bytes + '\0')) != std::optional<quint64>(whole.value()));
    }

    void writeFailure()
    {
        const QString path = m_dir.filePath(QStringLiteral("no-such-folder/x.txt"));
        QVERIFY(!TextFile::writeLines(path, {"a"}));
        QVERIFY(!TextFile::writeText(path, QStringLiteral("a")));
        QVERIFY(!TextFile::writeEncoded(path, false, [](TextFile::Encoder &out) { out << QLatin1String("a"); }));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(TstTextFile)
#include "tst_textfile.moc"
