// Tests of INI files: values, names, edits that keep every other byte, reading after writing.
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A settings file in Windows-1252 with a comment, an LF-only line and a line of odd bytes.
const QByteArray kHead = "; r\xE9glages\r\n";
const QByteArray kMoteurs = "[Moteurs]\r\nMenu1=Google\r\nUrl1=http://x/?a=1\r\n\r\n";
const QByteArray kProfils = "[Profils]\nMot de passe = \"secret\" \r\nodd\xA0\x81" "bytes\r\n";
const QByteArray kBase = kHead + kMoteurs + kProfils;

} // namespace

class TstIniFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_count = 0;

    QString fixture(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("f%1.ini").arg(++m_count));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write fixture");
        return path;
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void value_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("value");
        const QString pref = u"Pr\u00e9f\u00e9rences"_qs;
        QTest::newRow("accents, other case") << u"PR\u00c9F\u00c9RENCES"_qs << u"BANNI\u00c8RES (POP-UPS)"_qs << true << "0";
        QTest::newRow("blanks around name and value") << pref << "spaced key" << true << "spaced value";
        QTest::newRow("blanks around the asked names") << u" pr\u00e9f\u00e9rences "_qs << " SPACED KEY " << true
                                                       << "spaced value";
        QTest::newRow("double quotes") << pref << "dq" << true << " a ";
        QTest::newRow("single quotes") << pref << "sq" << true << " b ";
        QTest::newRow("quotes that do not match") << pref << "mismatched" << true << "\"c'";
        QTest::newRow("a lone quote") << pref << "lonely" << true << "\"";
        QTest::newRow("empty value") << pref << "empty" << true << "";
        QTest::newRow("key=\"\"") << pref << "quotedempty" << true << "";
        QTest::newRow("key=''") << pref << "squotedempty" << true << "";
        QTest::newRow("'=' inside the value") << pref << "eq" << true << "a=b";
        QTest::newRow("Ctrl-Z is a blank") << pref << "ctrlz" << true << "v";
        QTest::newRow("first key wins") << pref << "dup" << true << "first";
        QTest::newRow("first section wins") << pref << "late" << false << "";
        QTest::newRow("LF-only lines") << "autre" << "x" << true << "1";
        QTest::newRow("comment line") << pref << ";comment" << false << "";
        QTest::newRow("line without '='") << pref << "noequal" << false << "";
        QTest::newRow("key before any section") << "" << "k0" << false << "";
        QTest::newRow("missing key") << pref << "absent" << false << "";
        QTest::newRow("missing section") << "Absente" << "x" << false << "";
    }
    void value()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(bool, found);
        QFETCH(QString, value);
        static const QString path = fixture(
            "k0=before any section\r\n"
            "[Pr\xE9" "f\xE9rences]\r\n"
            "banni\xE8res (pop-ups)=0\r\n"
            "  spaced key  =   spaced value  \r\n"
            "dq=\" a \"\r\n"
            "sq=' b '\r\n"
            "mismatched=\"c'\r\n"
            "lonely=\"\r\n"
            "empty=\r\n"
            "quotedempty=\"\"\r\n"
            "squotedempty=''\r\n"
            ";comment=1\r\n"
            "noequal\r\n"
            "dup=first\r\n"
            "DUP=second\r\n"
            "eq=a=b\r\n"
            "ctrlz=v\x1A\r\n"
            "[Autre]\n"
            "x=1\n"
            "[PR\xC9" "F\xC9RENCES]\r\n"
            "late=1\r\n");
        const auto v = IniFile(path).value(section, key);
        QCOMPARE(v.has_value(), found);
        if (found)
            QCOMPARE(*v, value);
    }

    void names()
    {
        const IniFile ini(fixture(
            "[Pr\xE9" "f\xE9rences]\r\n"
            "banni\xE8res=0\r\n; a=1\r\nnoequal\r\n=\r\n  b = 2\r\nB=3\r\nc=\r\n"
            "[Vide]\r\n"
            "[PR\xC9" "F\xC9RENCES]\r\nlate=1\r\n"));
        QCOMPARE(ini.sectionNames(), (QStringList{u"Pr\u00e9f\u00e9rences"_qs, "Vide"}));
        QCOMPARE(ini.keyNames(u"pr\u00e9f\u00e9rences"_qs), (QStringList{u"banni\u00e8res"_qs, "b", "B", "c"}));
        QCOMPARE(ini.keyNames("vide"), QStringList());
        QCOMPARE(ini.keyNames("absente"), QStringList());
        const IniFile missing(m_dir.filePath("absent.ini"));
        QVERIFY(!missing.exists());
        QCOMPARE(missing.sectionNames(), QStringList());
        QVERIFY(!missing.value("a", "b"));
    }

    void edit_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("new key after the section's last key")
            << kBase << "write" << "Moteurs" << "Url2" << "http://a/?q=1,b=2" << true
            << kHead + "[Moteurs]\r\nMenu1=Google\r\nUrl1=http://x/?a=1\r\nUrl2=http://a/?q=1,b=2\r\n\r\n" + kProfils;
        QTest::newRow("existing key, other case")
            << kBase << "write" << "moteurs" << "URL1" << "http://y/" << true
            << kHead + "[Moteurs]\r\nMenu1=Google\r\nUrl1=http://y/\r\n\r\n" + kProfils;
        QTest::newRow("existing key in LF section, accented value")
            << kBase << "write" << "PROFILS" << "mot de passe" << u"d\u00e9j\u00e0 \u4e2d"_qs << true
            << kHead + kMoteurs + "[Profils]\nMot de passe=d\xE9j\xE0 ?\r\nodd\xA0\x81" "bytes\r\n";
        QTest::newRow("new section at the end")
            << kBase << "write" << "Navigation" << "page d'accueil" << "oui" << true
            << kBase + "[Navigation]\r\npage d'accueil=oui\r\n";
        QTest::newRow("empty key and value give '='")
            << kBase << "write" << "Profils" << "" << "" << true
            << kHead + kMoteurs + "[Profils]\nMot de passe = \"secret\" \r\n=\r\nodd\xA0\x81" "bytes\r\n";
        QTest::newRow("empty section gets its first key")
            << QByteArray("[a]\r\n[b]\r\n") << "write" << "A" << "k" << "v" << true
            << QByteArray("[a]\r\nk=v\r\n[b]\r\n");
        QTest::newRow("last line without line end")
            << QByteArray("[a]\r\nk=1") << "write" << "a" << "j" << "2" << true
            << QByteArray("[a]\r\nk=1\r\nj=2\r\n");
        QTest::newRow("new section after a last line without end")
            << QByteArray("[a]\r\nk=1") << "write" << "b" << "j" << "2" << true
            << QByteArray("[a]\r\nk=1\r\n[b]\r\nj=2\r\n");
        QTest::newRow("empty file")
            << QByteArray() << "write" << "s" << "k" << "v" << true << QByteArray("[s]\r\nk=v\r\n");
        QTest::newRow("delete key")
            << kBase << "removeKey" << "MOTEURS" << "menu1" << "" << true
            << kHead + "[Moteurs]\r\nUrl1=http://x/?a=1\r\n\r\n" + kProfils;
        QTest::newRow("delete key named ''")
            << QByteArray("[s]\r\n=\r\nk=1\r\n") << "removeKey" << "s" << "" << "" << true
            << QByteArray("[s]\r\nk=1\r\n");
        QTest::newRow("delete key: its first line only")
            << QByteArray("[s]\r\nk=1\r\nK=2\r\n") << "removeKey" << "s" << "k" << "" << true
            << QByteArray("[s]\r\nK=2\r\n");
        QTest::newRow("delete key: in the first section of the name only")
            << QByteArray("[s]\r\nj=0\r\n[S]\r\nk=2\r\n") << "removeKey" << "s" << "k" << "" << true
            << QByteArray("[s]\r\nj=0\r\n[S]\r\nk=2\r\n");
        QTest::newRow("delete missing key")
            << kBase << "removeKey" << "Moteurs" << "Url9" << "" << true << kBase;
        QTest::newRow("delete section")
            << kBase << "removeSection" << "moteurs" << "" << "" << true << kHead + kProfils;
        QTest::newRow("delete section: the first of the name only")
            << QByteArray("[s]\r\na=1\r\n[t]\r\nb=2\r\n[S]\r\nc=3\r\n") << "removeSection" << "s" << "" << "" << true
            << QByteArray("[t]\r\nb=2\r\n[S]\r\nc=3\r\n");
        QTest::newRow("delete missing section")
            << kBase << "removeSection" << "Absente" << "" << "" << true << kBase;
        QTest::newRow("CR in value refused")
            << kBase << "write" << "Moteurs" << "Url1" << "x\r[Profils]" << false << kBase;
        QTest::newRow("LF in key refused")
            << kBase << "write" << "Moteurs" << "a\nb" << "x" << false << kBase;
        QTest::newRow("NUL in section refused")
            << kBase << "write" << QString(QStringLiteral("Mo") + QChar(QChar::Null)) << "k" << "x" << false << kBase;
        QTest::newRow("LF in key to delete refused")
            << kBase << "removeKey" << "Moteurs" << "Url1\n" << "" << false << kBase;
        QTest::newRow("CR in section to delete refused")
            << kBase << "removeSection" << "Moteurs\r" << "" << "" << false << kBase;
    }
    void edit()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, operation);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, ok);
        QFETCH(QByteArray, after);
        const QString path = fixture(before);
        IniFile ini(path);
        bool result = false;
        if (operation == QLatin1String("write"))
            result = ini.writeValue(section, key, value);
        else if (operation == QLatin1String("removeKey"))
            result = ini.removeKey(section, key);
        else
            result = ini.removeSection(section);
        QCOMPARE(result, ok);
        QCOMPARE(bytesOf(path), after);
    }

    void createsFile()
    {
        const QString path = m_dir.filePath("new.ini");
        IniFile ini(path);
        QVERIFY(!ini.exists());
        QVERIFY(ini.removeKey("s", "k"));   // nothing to remove: no file is made
        QVERIFY(!ini.exists());
        QVERIFY(ini.writeValue("s", "k", "v"));
        QVERIFY(ini.exists());
        QCOMPARE(bytesOf(path), QByteArray("[s]\r\nk=v\r\n"));
        QVERIFY(!IniFile(m_dir.filePath("no-such-folder/x.ini")).writeValue("s", "k", "v"));
    }

    void readSeesLastWrite()
    {
        const QString path = fixture("[s]\r\nk=1\r\n");
        const IniFile reader(path);
        QCOMPARE(reader.value("s", "k").value_or("<none>"), QString("1"));
        QVERIFY(IniFile(path).writeValue("s", "k", "2"));
        QCOMPARE(reader.value("s", "k").value_or("<none>"), QString("2"));
        QVERIFY(IniFile(path).removeKey("s", "k"));
        QVERIFY(!reader.value("s", "k"));
    }

    void snapshotAnswersFromOneReading()
    {
        const QString path = fixture("[s]\r\nk=1\r\n");
        IniFile held = IniFile::snapshot(path);
        QVERIFY(IniFile(path).writeValue("s", "k", "2"));
        QCOMPARE(held.value("s", "k").value_or("<none>"), QString("1"));
        QCOMPARE(held.keyNames("s"), QStringList{"k"});
        // A write through the snapshot goes to the file and ends the snapshot.
        QVERIFY(held.writeValue("s", "j", "3"));
        QCOMPARE(held.value("s", "k").value_or("<none>"), QString("2"));
        QCOMPARE(bytesOf(path), QByteArray("[s]\r\nk=2\r\nj=3\r\n"));
        QVERIFY(!IniFile::snapshot(m_dir.filePath("absent.ini")).value("s", "k"));
    }

    void programPath()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("App"));
        const QString real = m_dir.filePath("App/QORV.ini");
        QFile f(real);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Profils]\r\nfavoris=\\Favoris\\\r\n");
        f.close();
        const IniFile ini(m_dir.path() + "\\app\\qorv.INI");
        QVERIFY(ini.exists());
        QCOMPARE(ini.value("profils", "FAVORIS").value_or("<none>"), QString("\\Favoris\\"));   // backslashes kept
    }
};

QTEST_GUILESS_MAIN(TstIniFile)
#include "tst_inifile.moc"
