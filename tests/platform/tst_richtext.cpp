// Tests of the RTF reader and writer: round trips, word processors' RTF, escapes, hostile input.
#include "TestMain.h"

#include "platform/RichText.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

Q_DECLARE_METATYPE(RichParagraph)

namespace {

RichRun run(const QString &text)
{
    RichRun r;
    r.text = text;
    r.font = QStringLiteral("Liberation Sans");
    r.points = 12;
    return r;
}

RichParagraph para(const QList<RichRun> &runs)
{
    RichParagraph p;
    p.runs = runs;
    return p;
}

QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(QORV_TEST_FIXTURES_DIR "/rtf/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// An input the fuzzer keeps in tests/fuzz/rtf.
QByteArray fuzzInput(const QString &name)
{
    QFile f(QStringLiteral(QORV_TEST_FIXTURES_DIR "/../fuzz/rtf/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The text of each paragraph of a document.
QStringList blockTexts(const QTextDocument &doc)
{
    QStringList t;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        t << b.text();
    return t;
}

QStringList texts(const QVector<RichParagraph> &ps)
{
    QStringList t;
    for (const RichParagraph &p : ps)
        t << p.text();
    return t;
}

// The runs of a paragraph whose text holds `needle`.
const RichRun *runWith(const QVector<RichParagraph> &ps, const QString &needle)
{
    for (const RichParagraph &p : ps)
        for (const RichRun &r : p.runs)
            if (r.text.contains(needle))
                return &r;
    return nullptr;
}

// The paragraph whose text is `needle`, or else the first that holds it.
const RichParagraph *paragraphWith(const QVector<RichParagraph> &ps, const QString &needle)
{
    for (const RichParagraph &p : ps)
        if (p.text() == needle)
            return &p;
    for (const RichParagraph &p : ps)
        if (p.text().contains(needle))
            return &p;
    return nullptr;
}

// The RTF of a document whose default font is Liberation Sans 12 pt: the
// header and font table this writer gives, then `body`.
QByteArray rtfDocument(const QByteArray &body, const QByteArray &moreFonts = QByteArray(), const QByteArray &colors = QByteArray())
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fnil\\fcharset0 Liberation Sans;}" + moreFonts
           + "}\r\n" + (colors.isEmpty() ? QByteArray() : "{\\colortbl ;" + colors + "}\r\n") + "\\viewkind4\\uc1" + body + "}";
}

}

class TestRichText : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void savedAndOpenedAgain_data();
    void savedAndOpenedAgain();
    void writesSevenBitEscapes_data();
    void writesSevenBitEscapes();
    void writesTheDocument_data();
    void writesTheDocument();
    void controlCharactersOfTheUpperHalf_data();
    void controlCharactersOfTheUpperHalf();
    void textWithoutASizeIsTwelvePoints_data();
    void textWithoutASizeIsTwelvePoints();
    void readsFontNames_data();
    void readsFontNames();
    void readsWordProcessorRtf();
    void readsWordProcessorRtfIntoTheDocument();
    void readsOwnRtfBackFromAWordProcessor();
    void readsConstructs_data();
    void readsConstructs();
    void plainTextIsNotParsed();
    void fuzzedInputsStayBounded();
    void hugeInputsStayLinear_data();
    void hugeInputsStayLinear();
};

void TestRichText::roundTrip_data()
{
    QTest::addColumn<RichParagraph>("paragraph");
    auto styled = [](const QString &text, auto change) {
        RichRun r = run(text);
        change(r);
        return para({r});
    };
    QTest::newRow("plain") << para({run(QStringLiteral("Texte simple"))});
    QTest::newRow("font") << styled(QStringLiteral("Serif"), [](RichRun &r) { r.font = QStringLiteral("Liberation Serif"); });
    QTest::newRow("font name outside cp1252") << styled(QStringLiteral("Oméga"), [](RichRun &r) { r.font = QStringLiteral("Ωmega Sans ☺"); });
    QTest::newRow("font name with accents and markup") << styled(QStringLiteral("x"), [](RichRun &r) { r.font = QStringLiteral("Police {é} \\ œ"); });
    QTest::newRow("size") << styled(QStringLiteral("Grand"), [](RichRun &r) { r.points = 18; });
    QTest::newRow("half size") << styled(QStringLiteral("Demi"), [](RichRun &r) { r.points = 10.5; });
    QTest::newRow("bold") << styled(QStringLiteral("Gras"), [](RichRun &r) { r.bold = true; });
    QTest::newRow("italic") << styled(QStringLiteral("Italique"), [](RichRun &r) { r.italic = true; });
    QTest::newRow("underline") << styled(QStringLiteral("Souligné"), [](RichRun &r) { r.underline = true; });
    QTest::newRow("colour") << styled(QStringLiteral("Rouge"), [](RichRun &r) { r.color = QColor(255, 0, 0); });
    QTest::newRow("accents") << para({run(QStringLiteral("élève, cœur, 5 €, Noël, «\u00a0ça\u00a0»"))});
    QTest::newRow("outside cp1252") << para({run(QStringLiteral("αβγ Ω ☺ 😀 ǅ"))});
    QTest::newRow("markup characters") << para({run(QStringLiteral("a\\b {c} d\te"))});
    QTest::newRow("line break") << para({run(QStringLiteral("ligne 1\u2028ligne 2"))});
    RichRun bold = run(QStringLiteral("gras "));
    bold.bold = true;
    RichRun red = run(QStringLiteral("rouge"));
    red.color = QColor(200, 10, 30);
    red.italic = true;
    QTest::newRow("several runs") << para({run(QStringLiteral("début ")), bold, red});
    for (auto [name, align] : {std::pair{"left", RichParagraph::Left}, std::pair{"right", RichParagraph::Right},
                               std::pair{"centre", RichParagraph::Center}, std::pair{"justify", RichParagraph::Justify}}) {
        RichParagraph p = para({run(QStringLiteral("aligné"))});
        p.align = align;
        QTest::newRow(name) << p;
    }
    RichParagraph indent = para({run(QStringLiteral("retrait"))});
    indent.leftTwips = 150;
    QTest::newRow("indent") << indent;
    indent.leftTwips = -150;
    QTest::newRow("outdent") << indent;
    indent.leftTwips = 720;
    indent.firstTwips = -360;
    indent.rightTwips = 300;
    QTest::newRow("hanging and right indents") << indent;
    RichParagraph bullet = para({run(QStringLiteral("puce"))});
    bullet.list = RichParagraph::Bullet;
    bullet.leftTwips = RichText::ListIndentTwips;
    bullet.firstTwips = -RichText::ListIndentTwips;
    QTest::newRow("bullet") << bullet;
    bullet.list = RichParagraph::Decimal;
    QTest::newRow("numbered") << bullet;
}

void TestRichText::roundTrip()
{
    QFETCH(RichParagraph, paragraph);
    RichParagraph second = para({run(QStringLiteral("Deuxième paragraphe"))});
    QTextDocument written;
    RichText::setParagraphs(written, {paragraph, second});
    const QByteArray rtf = RichText::toRtf(written);

    QTextDocument read;
    RichText::setRtf(read, rtf);
    const QVector<RichParagraph> back = RichText::paragraphs(read);
    QCOMPARE(back.size(), 2);
    const RichParagraph &p = back.at(0);
    QCOMPARE(p.text(), paragraph.text());
    QCOMPARE(p.align, paragraph.align);
    QCOMPARE(p.leftTwips, paragraph.leftTwips);
    QCOMPARE(p.firstTwips, paragraph.firstTwips);
    QCOMPARE(p.rightTwips, paragraph.rightTwips);
    QCOMPARE(p.list, paragraph.list);
    QCOMPARE(p.runs.size(), paragraph.runs.size());
    for (qsizetype i = 0; i < p.runs.size(); ++i) {
        const RichRun &a = p.runs.at(i);
        const RichRun &b = paragraph.runs.at(i);
        QCOMPARE(a.text, b.text);
        QCOMPARE(a.font, b.font);
        QCOMPARE(a.points, b.points);
        QCOMPARE(a.bold, b.bold);
        QCOMPARE(a.italic, b.italic);
        QCOMPARE(a.underline, b.underline);
        QCOMPARE(a.color, b.color);
    }
    QCOMPARE(back.at(1).text(), QStringLiteral("Deuxième paragraphe"));
}

// Any file opened, saved as RTF and opened again shows the same text in the
// same paragraphs. The files are inputs of tests/fuzz/rtf that once came back different.
void TestRichText::savedAndOpenedAgain_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("paragraphs");   // of the first opening
    QTest::newRow("plain text ending with a line end (plain-crlf.txt)")
        << fuzzInput(QStringLiteral("plain-crlf.txt")) << QStringList{QStringLiteral("pas du rtf été"), QString()};
    QTest::newRow("plain text with NUL bytes (roundtrip-3.rtf)")
        << fuzzInput(QStringLiteral("roundtrip-3.rtf")) << QStringList{QString(90, QChar(0)) + QStringLiteral("pas du rtf été"), QString()};
    QTest::newRow("plain text with control characters") << QByteArray("a\x01\x1b\x7f\x0c b\r\n\r\n")
                                                        << QStringList{QStringLiteral("a\x01\x1b\x7f\x0c b"), QString(), QString()};
    QTest::newRow("RTF ending with an empty paragraph") << QByteArray("{\\rtf1 un\\par\\par}")
                                                        << QStringList{QStringLiteral("un"), QString()};
    QTest::newRow("RTF with escaped control characters") << QByteArray("{\\rtf1 a\\'00\\'1fb\\par}")
                                                         << QStringList{QStringLiteral("a") + QChar(0) + QChar(0x1f) + QStringLiteral("b")};
}

void TestRichText::savedAndOpenedAgain()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, paragraphs);
    QVERIFY(!bytes.isEmpty());
    QTextDocument opened;
    RichText::setRtf(opened, bytes);
    QCOMPARE(blockTexts(opened), paragraphs);
    QTextDocument again;
    RichText::setRtf(again, RichText::toRtf(opened));
    QCOMPARE(blockTexts(again), paragraphs);
}

void TestRichText::writesSevenBitEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("escaped");
    QTest::newRow("é") << QStringLiteral("é") << QByteArray("\\'e9");
    QTest::newRow("œ") << QStringLiteral("œ") << QByteArray("\\'9c");
    QTest::newRow("€") << QStringLiteral("€") << QByteArray("\\'80");
    QTest::newRow("☺") << QStringLiteral("☺") << QByteArray("\\u9786?");
    QTest::newRow("Ω") << QStringLiteral("Ω") << QByteArray("\\u937?");
    QTest::newRow("😀") << QStringLiteral("😀") << QByteArray("\\u-10179?\\u-8704?");
    QTest::newRow("braces") << QStringLiteral("{\\}") << QByteArray("\\{\\\\\\}");
    QTest::newRow("tab") << QStringLiteral("\t") << QByteArray("\\tab ");
    QTest::newRow("NUL") << QString(QChar(0)) << QByteArray("\\'00");
    QTest::newRow("escape character") << QString(QChar(0x1b)) << QByteArray("\\'1b");
}

void TestRichText::writesSevenBitEscapes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, escaped);
    QCOMPARE(RtfWriter::escape(text), escaped);
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 12));
    doc.setPlainText(text);
    QCOMPARE(RichText::toRtf(doc), rtfDocument("\\pard\\ql {\\f0\\fs24 " + escaped + "}\\par\r\n"));
}

// Documents and the exact bytes written for them.
void TestRichText::writesTheDocument_data()
{
    QTest::addColumn<QVector<RichParagraph>>("paragraphs");
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("one paragraph") << QVector<RichParagraph>{para({run(QStringLiteral("Texte"))})}
                                   << rtfDocument("\\pard\\ql {\\f0\\fs24 Texte}\\par\r\n");
    QTest::newRow("empty document") << QVector<RichParagraph>{para({})} << rtfDocument("\\pard\\ql \\par\r\n");
    QTest::newRow("empty last paragraph") << QVector<RichParagraph>{para({run(QStringLiteral("un"))}), para({})}
                                          << rtfDocument("\\pard\\ql {\\f0\\fs24 un}\\par\r\n\\pard\\ql \\par\r\n");
    RichRun styled = run(QStringLiteral("rouge"));
    styled.bold = styled.italic = styled.underline = true;
    styled.color = QColor(200, 10, 30);
    RichRun blue = run(QStringLiteral("bleu"));
    blue.color = QColor(0, 0, 255);
    QTest::newRow("styles and colours")
        << QVector<RichParagraph>{para({run(QStringLiteral("début ")), styled, blue})}
        << rtfDocument("\\pard\\ql {\\f0\\fs24 d\\'e9but }{\\f0\\fs24\\cf1\\b\\i\\ul rouge}{\\f0\\fs24\\cf2 bleu}\\par\r\n", {},
                       "\\red200\\green10\\blue30;\\red0\\green0\\blue255;");
    RichRun serif = run(QStringLiteral("petit"));
    serif.font = QStringLiteral("Liberation Serif");
    serif.points = 10.5;
    RichRun omega = run(QStringLiteral("grand"));
    omega.font = QStringLiteral("Ωmega");
    omega.points = 18;
    QTest::newRow("fonts and sizes")
        << QVector<RichParagraph>{para({serif, omega, run(QStringLiteral("x"))})}
        << rtfDocument("\\pard\\ql {\\f1\\fs21 petit}{\\f2\\fs36 grand}{\\f0\\fs24 x}\\par\r\n",
                       "{\\f1\\fnil\\fcharset0 Liberation Serif;}{\\f2\\fnil\\fcharset0 \\u937?mega;}");
    RichParagraph centred = para({run(QStringLiteral("centré"))});
    centred.align = RichParagraph::Center;
    RichParagraph right = para({run(QStringLiteral("droite"))});
    right.align = RichParagraph::Right;
    right.leftTwips = 720;
    right.firstTwips = -360;
    right.rightTwips = 300;
    RichParagraph justified = para({run(QStringLiteral("justifié"))});
    justified.align = RichParagraph::Justify;
    justified.leftTwips = -150;
    QTest::newRow("alignments and indents")
        << QVector<RichParagraph>{centred, right, justified}
        << rtfDocument("\\pard\\qc {\\f0\\fs24 centr\\'e9}\\par\r\n"
                       "\\pard\\qr\\li720\\fi-360\\ri300 {\\f0\\fs24 droite}\\par\r\n"
                       "\\pard\\qj\\li-150 {\\f0\\fs24 justifi\\'e9}\\par\r\n");
    RichParagraph bullet = para({run(QStringLiteral("puce"))});
    bullet.list = RichParagraph::Bullet;
    bullet.leftTwips = RichText::ListIndentTwips;
    bullet.firstTwips = -RichText::ListIndentTwips;
    RichParagraph number = bullet;
    number.list = RichParagraph::Decimal;
    number.runs = {run(QStringLiteral("un"))};
    RichParagraph emptyBullet = bullet;
    emptyBullet.runs.clear();
    QTest::newRow("lists")
        << QVector<RichParagraph>{bullet, emptyBullet, number, number}
        << rtfDocument("\\pard\\ql{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\li360\\fi-360 {\\f0\\fs24 puce}\\par\r\n"
                       "\\pard\\ql{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\li360\\fi-360 \\par\r\n"
                       "\\pard\\ql{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnindent0{\\pntxta .}}\\li360\\fi-360 {\\f0\\fs24 un}\\par\r\n"
                       "\\pard\\ql{\\pntext 2.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnindent0{\\pntxta .}}\\li360\\fi-360 {\\f0\\fs24 un}\\par\r\n",
                       "{\\f1\\fnil\\fcharset2 Symbol;}");
    QTest::newRow("escapes") << QVector<RichParagraph>{para({run(QStringLiteral("a\\b {c}\td\u2028e\u00a0Ω"))})}
                             << rtfDocument("\\pard\\ql {\\f0\\fs24 a\\\\b \\{c\\}\\tab d\\line e\\~\\u937?}\\par\r\n");
}

void TestRichText::writesTheDocument()
{
    QFETCH(QVector<RichParagraph>, paragraphs);
    QFETCH(QByteArray, rtf);
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 12));
    RichText::setParagraphs(doc, paragraphs);
    QCOMPARE(RichText::toRtf(doc), rtf);
}

// U+0080 to U+009F (control characters, not the printable characters that
// cp1252 puts at bytes 80 to 9F) are written in 7 bits and read back as
// themselves: "\uN?", or "\'hh" for the five bytes cp1252 leaves undefined,
// which it passes through.
void TestRichText::controlCharactersOfTheUpperHalf_data()
{
    QTest::addColumn<QChar>("c");
    QTest::addColumn<QByteArray>("escaped");
    for (char16_t u = 0x80; u <= 0x9F; ++u) {
        const bool undefined = u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D;
        QTest::addRow("U+%04X", unsigned(u)) << QChar(u)
                                             << (undefined ? "\\'" + QByteArray::number(u, 16) : "\\u" + QByteArray::number(u) + "?");
    }
}

void TestRichText::controlCharactersOfTheUpperHalf()
{
    QFETCH(QChar, c);
    QFETCH(QByteArray, escaped);
    const QString text = QStringLiteral("a") + c + QStringLiteral("b");
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 12));
    RichText::setParagraphs(doc, {para({run(text)})});
    const QByteArray rtf = RichText::toRtf(doc);
    QCOMPARE(rtf, rtfDocument("\\pard\\ql {\\f0\\fs24 a" + escaped + "b}\\par\r\n"));
    QCOMPARE(texts(RtfReader::read(rtf)), QStringList{text});
    QTextDocument again;
    RichText::setRtf(again, rtf);
    QCOMPARE(blockTexts(again), QStringList{text});
}

// Text before any "\fs", or after "\plain", is 12 pt whatever the editor's own
// size, in what is read and in the editor's document.
void TestRichText::textWithoutASizeIsTwelvePoints_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("no size at all") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 texte}");
    QTest::newRow("no font table either") << QByteArray("{\\rtf1 texte}");
    QTest::newRow("after \\plain") << QByteArray("{\\rtf1\\fs40 grand \\plain texte}");
    QTest::newRow("\\fs0 is no size") << QByteArray("{\\rtf1\\fs0 texte}");
    QTest::newRow("a sized group closed before") << QByteArray("{\\rtf1{\\fs40 grand }texte}");
}

void TestRichText::textWithoutASizeIsTwelvePoints()
{
    QFETCH(QByteArray, rtf);
    const RichRun *r = runWith(RtfReader::read(rtf), QStringLiteral("texte"));
    QVERIFY(r);
    QCOMPARE(r->points, 12.0);
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 9));
    RichText::setRtf(doc, rtf);
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    QCOMPARE(cursor.charFormat().fontPointSize(), 12.0);
    QVERIFY(RichText::toRtf(doc).contains("\\fs24 texte}"));
}

// The name of a font table entry, with what it may hold.
void TestRichText::readsFontNames_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("font");
    QTest::newRow("plain name") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}\\f0 x}") << "Arial";
    QTest::newRow("entries without groups") << QByteArray("{\\rtf1{\\fonttbl\\f0\\fswiss Arial;\\f1\\froman Times;}\\f1 x}") << "Times";
    QTest::newRow("unicode with its fallback") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset0 \\u937?mega Sans;}}\\f0 x}")
                                               << "Ωmega Sans";
    QTest::newRow("unicode with two fallbacks") << QByteArray("{\\rtf1\\uc2{\\fonttbl{\\f0 \\u937\\'4f\\'4fmega;}}\\f0 x}") << "Ωmega";
    QTest::newRow("uc set inside the table") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\uc0 \\u937 mega;}}\\f0 x}") << "Ωmega";
    QTest::newRow("two unicode characters") << QByteArray("{\\rtf1{\\fonttbl{\\f0 \\u26085?\\u26412? Sans;}}\\f0 x}") << "日本 Sans";
    QTest::newRow("hex escapes") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Caf\\'e9;}}\\f0 x}") << "Café";
    QTest::newRow("hex escapes in the font's charset") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 \\'cc\\'e8\\'f0;}}\\f0 x}")
                                                       << "Мир";
    QTest::newRow("alternative name and panose skipped")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\froman{\\*\\panose 02020603050405020304}Times New Roman{\\*\\falt Times};}}\\f0 x}")
        << "Times New Roman";
    QTest::newRow("nothing after the semicolon") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;Bold}}\\f0 x}") << "Arial";
    QTest::newRow("control characters dropped") << QByteArray("{\\rtf1{\\fonttbl{\\f0 A\\'01r\\tab ial\\u59?;}}\\f0 x}") << "Arial";
}

void TestRichText::readsFontNames()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, font);
    const QVector<RichParagraph> ps = RtfReader::read(rtf);
    QCOMPARE(texts(ps), QStringList{QStringLiteral("x")});
    QCOMPARE(ps.at(0).runs.at(0).font, font);
}

// Written by a word processor (LibreOffice Writer, from tests/fixtures/rtf/echantillon-source.html).
void TestRichText::readsWordProcessorRtf()
{
    const QByteArray rtf = fixture(QStringLiteral("echantillon-traitement-de-texte.rtf"));
    QVERIFY(!rtf.isEmpty());
    const QVector<RichParagraph> ps = RtfReader::read(rtf);
    const QStringList expected{
        QStringLiteral("Fiche de lecture : l'élève et l'œuvre"),
        QStringLiteral("Le cœur du problème coûte 5 € ; «\u00a0déjà vu\u00a0» à Noël, naïf, garçon."),
        QStringLiteral("Gras, italique, souligné, rouge et Serif 18."),
        QStringLiteral("Paragraphe centré"),
        QStringLiteral("Paragraphe à droite"),
        QStringLiteral("Première puce"),
        QStringLiteral("Deuxième puce"),
        QStringLiteral("Un"),
        QStringLiteral("Deux"),
        QStringLiteral("Auteur\tTitre"),
        QStringLiteral("Hugo\tLes Misérables"),
        QStringLiteral("Une image :  fin."),
        QStringLiteral("Grec : αβγ, Ω, et ☺."),
    };
    QStringList got = texts(ps);
    got.removeAll(QString());
    QCOMPARE(got, expected);

    QVERIFY(runWith(ps, QStringLiteral("Gras"))->bold);
    QVERIFY(!runWith(ps, QStringLiteral("Gras"))->italic);
    QVERIFY(runWith(ps, QStringLiteral("italique"))->italic);
    QVERIFY(runWith(ps, QStringLiteral("souligné"))->underline);
    QCOMPARE(runWith(ps, QStringLiteral("rouge"))->color, QColor(255, 0, 0));
    QCOMPARE(runWith(ps, QStringLiteral("Serif 18"))->points, 18.0);
    QCOMPARE(runWith(ps, QStringLiteral("Serif 18"))->font, QStringLiteral("Liberation Serif"));
    QCOMPARE(paragraphWith(ps, QStringLiteral("centré"))->align, RichParagraph::Center);
    QCOMPARE(paragraphWith(ps, QStringLiteral("à droite"))->align, RichParagraph::Right);
    QCOMPARE(paragraphWith(ps, QStringLiteral("Première puce"))->list, RichParagraph::Bullet);
    QCOMPARE(paragraphWith(ps, QStringLiteral("Deux"))->list, RichParagraph::Decimal);
    QCOMPARE(paragraphWith(ps, QStringLiteral("Hugo"))->list, RichParagraph::NoList);
    // The heading's style is written out as direct formatting, which is kept.
    QVERIFY(runWith(ps, QStringLiteral("Fiche de lecture"))->bold);
}

void TestRichText::readsWordProcessorRtfIntoTheDocument()
{
    QTextDocument doc;
    RichText::setRtf(doc, fixture(QStringLiteral("echantillon-traitement-de-texte.rtf")));
    const QString text = doc.toPlainText();
    QVERIFY(text.contains(QStringLiteral("Fiche de lecture : l'élève et l'œuvre\n")));
    QVERIFY(text.contains(QStringLiteral("Hugo\tLes Misérables")));
    QVERIFY(!text.contains(QStringLiteral("png")));
    QVERIFY(!text.contains(QStringLiteral("Heading")));
    QVERIFY(!text.contains(QStringLiteral("Liberation")));
}

// qorv-ecrit.rtf is this writer's output; a word processor opened it, saved it as
// ODT and wrote that back as RTF: the text and its formatting came through.
void TestRichText::readsOwnRtfBackFromAWordProcessor()
{
    for (const char *name : {"qorv-ecrit.rtf", "qorv-relu-par-traitement-de-texte.rtf"}) {
        const QVector<RichParagraph> ps = RtfReader::read(fixture(QString::fromLatin1(name)));
        const QStringList expected{
            QStringLiteral("Titre : l'élève, le cœur, 5 €, ☺ et Ω"),
            QStringLiteral("gras italique souligné rouge Serif 16"),
            QStringLiteral("À droite"),
            QStringLiteral("Retrait de 150"),
            QStringLiteral("Puce une"),
            QStringLiteral("Puce deux"),
        };
        QCOMPARE(texts(ps), expected);
        const RichRun *title = runWith(ps, QStringLiteral("Titre"));
        QVERIFY(title->bold);
        QCOMPARE(title->points, 20.0);
        QCOMPARE(title->font, QStringLiteral("Liberation Sans"));
        QVERIFY(runWith(ps, QStringLiteral("gras"))->bold);
        QVERIFY(runWith(ps, QStringLiteral("italique"))->italic);
        QVERIFY(runWith(ps, QStringLiteral("souligné"))->underline);
        QCOMPARE(runWith(ps, QStringLiteral("rouge"))->color, QColor(255, 0, 0));
        QCOMPARE(runWith(ps, QStringLiteral("Serif 16"))->font, QStringLiteral("Liberation Serif"));
        QCOMPARE(runWith(ps, QStringLiteral("Serif 16"))->points, 16.0);
        QCOMPARE(ps.at(0).align, RichParagraph::Center);
        QCOMPARE(ps.at(2).align, RichParagraph::Right);
        QCOMPARE(ps.at(3).leftTwips, 150);
        QCOMPARE(ps.at(4).list, RichParagraph::Bullet);
        QCOMPARE(ps.at(5).list, RichParagraph::Bullet);
        QCOMPARE(ps.at(4).leftTwips, 360);
        QCOMPARE(ps.at(4).firstTwips, -360);
    }
}

void TestRichText::readsConstructs_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("paragraphs");
    const auto one = [](const char *t) { return QStringList{QString::fromUtf8(t)}; };
    QTest::newRow("hex escape") << QByteArray("{\\rtf1\\ansi \\'e9t\\'e9}") << one("été");
    QTest::newRow("unicode with one fallback") << QByteArray("{\\rtf1\\uc1 \\u233\\'e9t\\u233?}") << one("été");
    QTest::newRow("unicode with two fallbacks") << QByteArray("{\\rtf1\\uc2 \\u8364\\'80\\'80 x}") << one("€ x");
    QTest::newRow("unicode without fallback") << QByteArray("{\\rtf1\\uc0 \\u8364 x}") << one("€x");
    QTest::newRow("uc is scoped by groups") << QByteArray("{\\rtf1{\\uc2 \\u233ab}\\u233cd}") << one("ééd");
    QTest::newRow("negative unicode") << QByteArray("{\\rtf1\\u-4064?}") << QStringList{QString(QChar(0xF020))};
    QTest::newRow("code page 1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cc\\'e8\\'f0}") << one("Мир");
    QTest::newRow("font charset") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset238 Arial CE;}}\\f1 \\'b9\\f0 \\'b9}")
                                  << one("ą¹");
    QTest::newRow("double-byte code page") << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'93\\'fa\\'96\\'7b}") << one("日本");
    QTest::newRow("unknown optional destination") << QByteArray("{\\rtf1 a{\\*\\zzz {nested} b}c}") << one("ac");
    QTest::newRow("field result") << QByteArray("{\\rtf1 voir {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt le lien}}.}")
                                  << one("voir le lien.");
    QTest::newRow("embedded object") << QByteArray("{\\rtf1 a{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0105}{\\result b}}c}")
                                     << one("abc");
    QTest::newRow("picture") << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e47}b}") << one("ab");
    QTest::newRow("binary data") << QByteArray("{\\rtf1 a{\\pict\\bin6 }}{{\\}}b}") << one("ab");
    QTest::newRow("binary longer than the input") << QByteArray("{\\rtf1 a\\bin99999999999 xyz") << one("a");
    QTest::newRow("header and footer") << QByteArray("{\\rtf1{\\header entete}{\\footer pied}corps}") << one("corps");
    QTest::newRow("style sheet and info") << QByteArray("{\\rtf1{\\stylesheet{\\s1 Titre;}}{\\info{\\title T}}x}") << one("x");
    QTest::newRow("table") << QByteArray("{\\rtf1\\trowd\\cellx1000\\cellx2000 a\\cell b\\cell\\row\\trowd c\\cell d\\cell\\row}")
                           << QStringList{QStringLiteral("a\tb"), QStringLiteral("c\td")};
    QTest::newRow("row without its last cell mark") << QByteArray("{\\rtf1\\trowd a\\cell b\\row}") << one("a\tb");
    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 un\\par deux\\par\r\ntrois\\par}")
                                << QStringList{QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")};
    QTest::newRow("empty paragraphs kept") << QByteArray("{\\rtf1 un\\par\\par trois}")
                                           << QStringList{QStringLiteral("un"), QString(), QStringLiteral("trois")};
    QTest::newRow("empty last paragraph kept") << QByteArray("{\\rtf1 un\\par\\par}") << QStringList{QStringLiteral("un"), QString()};
    QTest::newRow("symbols") << QByteArray("{\\rtf1 a\\tab b\\line c\\~d\\emdash e\\-f\\{\\}\\\\}")
                             << QStringList{QString::fromUtf8("a\tb\u2028c\u00a0d—ef{}\\")};
    QTest::newRow("line ends in the source are no text") << QByteArray("{\\rtf1 a\r\nb\nc}") << one("abc");
    // Older writers end a paragraph with a backslash at the end of the line.
    QTest::newRow("backslash CR: a paragraph mark") << QByteArray("{\\rtf1 un\\\rdeux}")
                                                    << QStringList{QStringLiteral("un"), QStringLiteral("deux")};
    QTest::newRow("backslash LF: a paragraph mark") << QByteArray("{\\rtf1 un\\\ndeux}")
                                                    << QStringList{QStringLiteral("un"), QStringLiteral("deux")};
    QTest::newRow("backslash CR LF: one paragraph mark") << QByteArray("{\\rtf1 un\\\r\ndeux\\\r\n\\\r\ntrois\\\r\n}")
                                                         << QStringList{QStringLiteral("un"), QStringLiteral("deux"), QString(),
                                                                        QStringLiteral("trois")};
    QTest::newRow("nested table on its row's line")
        << QByteArray("{\\rtf1\\trowd\\cellx3000\\cellx6000\r\n\\pard\\intbl\\itap1 A1\\cell\r\n"
                      "\\pard\\intbl\\itap2 N1\\nestcell N2\\nestcell\r\n"
                      "{\\*\\nesttableprops\\trowd\\cellx1500\\cellx3000\\nestrow}{\\nonesttables\\par}\r\n"
                      "\\pard\\intbl\\itap2 N3\\nestcell N4\\nestcell\r\n"
                      "{\\*\\nesttableprops\\trowd\\cellx1500\\cellx3000\\nestrow}{\\nonesttables\\par}\r\n"
                      "\\pard\\intbl\\itap1 \\cell\r\n\\pard\\intbl\\itap1 {\\trowd\\cellx3000\\cellx6000\\row}\r\n"
                      "\\pard\\intbl\\itap1 B1\\cell B2\\cell\\trowd\\cellx3000\\cellx6000\\row\r\n\\pard apr\\'e8s\\par}")
        << QStringList{QStringLiteral("A1\tN1\tN2\tN3\tN4"), QStringLiteral("B1\tB2"), QStringLiteral("après")};
    QTest::newRow("text after a nested table in its cell")
        << QByteArray("{\\rtf1\\pard\\intbl A1\\cell\\itap2 N1\\nestcell{\\*\\nesttableprops\\nestrow}{\\nonesttables\\par}"
                      "\\itap1 suite\\cell B1\\cell\\row}")
        << one("A1\tN1\tsuite\tB1");
    QTest::newRow("fallback for readers without nested tables skipped")
        << QByteArray("{\\rtf1 a{\\nonesttables\\par N1\\tab N2\\par}b}") << one("ab");
    QTest::newRow("missing closing braces") << QByteArray("{\\rtf1 {\\b gras") << one("gras");
    QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 a}}}b") << one("a");
    QTest::newRow("too deep") << QByteArray("{\\rtf1 a") + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "b}"
                              << one("ab");
    QTest::newRow("huge numbers") << QByteArray("{\\rtf1\\fs99999999999999\\li-99999999999\\u99999999?a}") << one("a");
}

void TestRichText::readsConstructs()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, paragraphs);
    QCOMPARE(texts(RtfReader::read(rtf)), paragraphs);
}

void TestRichText::plainTextIsNotParsed()
{
    QTextDocument doc;
    RichText::setRtf(doc, QByteArray("ligne {\\b un}\r\nl\xe9gende\r\n"));
    QCOMPARE(doc.toPlainText(), QStringLiteral("ligne {\\b un}\nlégende\n"));
}

// Random and mutated inputs: no crash, output no longer than the input, time bounded.
void TestRichText::fuzzedInputsStayBounded()
{
    QRandomGenerator random(20261222);
    QList<QByteArray> seeds{fixture(QStringLiteral("echantillon-traitement-de-texte.rtf"))};
    {
        QTextDocument doc;
        RichText::setParagraphs(doc, RtfReader::read(seeds.first()));
        seeds << RichText::toRtf(doc);
    }
    static const QByteArray tokens[] = {"{", "}", "\\", "\\'", "\\u", "\\uc9", "\\bin", "\\bin2147483647 ", "\\*",
                                        "{\\*\\x ", "\\par", "\\cell", "\\row", "\\fonttbl", "{\\colortbl;",
                                        "\\f99999", "\\fs-5", "\\'zz", "\\ansicpg932", "\\ansicpg65001", "\\pn",
                                        "{\\listtext", "\\ls1", "\\pntext", "\\field", "\x00", "\xff"};
    QElapsedTimer total;
    total.start();
    qint64 slowest = 0;
    for (int i = 0; i < 10000; ++i) {
        QByteArray input;
        if (i % 2 == 0) {
            const int length = random.bounded(1, 4096);
            input.resize(length);
            for (int k = 0; k < length; ++k)
                input[k] = char(random.bounded(256));
            if (i % 4 == 0)
                input.prepend("{\\rtf1 ");
        } else {
            input = seeds.at(i % seeds.size());
            const int edits = random.bounded(1, 40);
            for (int e = 0; e < edits && !input.isEmpty(); ++e) {
                const qsizetype at = random.bounded(int(input.size()));
                switch (random.bounded(4)) {
                case 0:
                    input[at] = char(random.bounded(256));
                    break;
                case 1:
                    input.insert(at, tokens[random.bounded(int(std::size(tokens)))]);
                    break;
                case 2:
                    input.remove(at, random.bounded(1, 64));
                    break;
                default:
                    input.truncate(at);
                    break;
                }
            }
        }
        QElapsedTimer one;
        one.start();
        const QVector<RichParagraph> ps = RtfReader::read(input);
        qsizetype chars = 0;
        for (const RichParagraph &p : ps)
            chars += p.text().size();
        QVERIFY2(chars <= input.size(), qPrintable(QString::number(i)));
        QVERIFY2(ps.size() <= input.size() + 1, qPrintable(QString::number(i)));
        if (i % 50 == 0) {
            // Written and read again: the same paragraphs.
            QTextDocument doc;
            RichText::setParagraphs(doc, ps);
            QTextDocument again;
            RichText::setRtf(again, RichText::toRtf(doc));
            QCOMPARE(blockTexts(again), blockTexts(doc));
        }
        slowest = qMax(slowest, one.elapsed());
    }
    qInfo("10000 inputs in %lld ms, slowest %lld ms", total.elapsed(), slowest);
    QVERIFY2(slowest < 2000, qPrintable(QString::number(slowest)));
    QVERIFY2(total.elapsed() < 120000, qPrintable(QString::number(total.elapsed())));
}

void TestRichText::hugeInputsStayLinear_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("deep groups") << QByteArray("{\\rtf1 ") + QByteArray(4 << 20, '{');
    QTest::newRow("many paragraphs") << QByteArray("{\\rtf1 ") + QByteArray("\\par").repeated(1 << 20);
    QTest::newRow("many unicode escapes") << QByteArray("{\\rtf1 ") + QByteArray("\\u233?").repeated(1 << 19);
    QTest::newRow("many groups in sequence") << QByteArray("{\\rtf1 ") + QByteArray("{\\b a}").repeated(1 << 19);
}

void TestRichText::hugeInputsStayLinear()
{
    QFETCH(QByteArray, input);
    QElapsedTimer timer;
    timer.start();
    const QVector<RichParagraph> ps = RtfReader::read(input);
    qsizetype chars = 0;
    for (const RichParagraph &p : ps)
        chars += p.text().size();
    QVERIFY(chars <= input.size());
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
}

QORV_TEST_MAIN(TestRichText)
#include "tst_richtext.moc"
