#include "platform/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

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

    void writeFailure()
    {
        const QString path = m_dir.filePath(QStringLiteral("no-such-folder/x.txt"));
        QVERIFY(!TextFile::writeLines(path, {"a"}));
        QVERIFY(!TextFile::writeText(path, QStringLiteral("a")));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(TstTextFile)
#include "tst_textfile.moc"
