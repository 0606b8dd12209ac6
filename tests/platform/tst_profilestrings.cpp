// Tests of the profile-string reads and writes, duplicate names, name lists and path checks.
#include "platform/ProfileStrings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstProfileStrings : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_ini;   // the shared read fixture

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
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
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_ini = write("QORV.ini", "[Pr\xE9" "f\xE9rences]\r\n"
                                  "banni\xE8res (pop-ups)=0\r\n"
                                  "vide=\r\n"
                                  "long600=" + QByteArray(600, 'a') + "\r\n"
                                  "long5000=" + QByteArray(5000, 'b') + "\r\n"
                                  "[InternetShortcut]\r\n"
                                  "URL=http://www.example.org/?a=1,b=2\r\n");
    }

    void read_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("file");   // "" for the fixture
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("defaultValue");
        QTest::addColumn<QString>("expected");
        const QString pref = u"Pr\u00e9f\u00e9rences"_qs;
        const QString absent = QStringLiteral("absent.ini");
        QTest::newRow("ReadIniKey 600") << "ReadIniKey" << "" << pref << "long600" << "" << QString(511, 'a');
        QTest::newRow("WithDefault 600") << "WithDefault" << "" << pref << "long600" << "" << QString(600, 'a');
        QTest::newRow("ReadProfileString 600") << "ReadProfileString" << "" << pref << "long600" << ""
                                               << QString(600, 'a');
        QTest::newRow("ReadIniKey 5000") << "ReadIniKey" << "" << pref << "long5000" << "" << QString(511, 'b');
        QTest::newRow("WithDefault 5000") << "WithDefault" << "" << pref << "long5000" << "" << QString(2047, 'b');
        QTest::newRow("ReadProfileString 5000") << "ReadProfileString" << "" << pref << "long5000" << ""
                                                << QString(4095, 'b');
        QTest::newRow("default too long is cut") << "WithDefault" << "" << pref << "none" << QString(3000, 'd')
                                                 << QString(2047, 'd');
        QTest::newRow("accents, other case") << "ReadIniKey" << "" << u"PR\u00c9F\u00c9RENCES"_qs
                                             << u"BANNI\u00c8RES (POP-UPS)"_qs << "" << "0";
        QTest::newRow("shortcut address") << "ReadProfileString" << "" << "InternetShortcut" << "URL" << ""
                                          << "http://www.example.org/?a=1,b=2";
        for (const char *op : {"ReadIniKey", "WithDefault", "ReadProfileString"}) {
            const bool takesDefault = qstrcmp(op, "ReadIniKey") != 0;
            const QString expected = takesDefault ? QStringLiteral("x") : QString();
            QTest::addRow("%s missing file", op) << op << absent << pref << "vide" << "x" << expected;
            QTest::addRow("%s missing section", op) << op << "" << "Absente" << "vide" << "x" << expected;
            QTest::addRow("%s missing key", op) << op << "" << pref << "absente" << "x" << expected;
            QTest::addRow("%s empty key is not missing", op) << op << "" << pref << "vide" << "x" << "";
            QTest::addRow("%s missing key, no default", op) << op << "" << pref << "absente" << "" << "";
        }
    }
    void read()
    {
        QFETCH(QString, operation);
        QFETCH(QString, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, defaultValue);
        QFETCH(QString, expected);
        const QString path = file.isEmpty() ? m_ini : m_dir.filePath(file);
        QString result;
        if (operation == QLatin1String("ReadIniKey"))
            result = ReadIniKey(section, key, path);
        else if (operation == QLatin1String("WithDefault"))
            result = ReadIniKeyWithDefault(section, key, defaultValue, path);
        else if (defaultValue.isEmpty())
            result = ReadProfileString(path, section, key);
        else
            result = ReadProfileString(path, section, key, defaultValue);
        QCOMPARE(result, expected);
    }

    void writeAndDelete()
    {
        const QByteArray before = "[Moteurs]\r\nUrl1=http://x/\r\n\r\n[Mod\xE8les]\r\nmodele1=a.htm\r\n";
        const QString path = write("edit.ini", before);
        QVERIFY(WriteIniKey("Moteurs", "Url2", "http://a/?q=1,b=2", path));
        QCOMPARE(bytesOf(path), QByteArray("[Moteurs]\r\nUrl1=http://x/\r\nUrl2=http://a/?q=1,b=2\r\n\r\n"
                                           "[Mod\xE8les]\r\nmodele1=a.htm\r\n"));
        QVERIFY(WriteIniKey("Nouvelle", "", "", path));   // what "Ajouter une section" writes
        QVERIFY(bytesOf(path).endsWith("[Nouvelle]\r\n=\r\n"));
        QCOMPARE(ReadIniKeyWithDefault("nouvelle", "", "x", path), QString());
        QCOMPARE(GetKeyNames("nouvelle", path), QString());   // an empty name is not listed
        QVERIFY(DeleteIniKey("Nouvelle", "", path));
        QCOMPARE(ReadIniKeyWithDefault("nouvelle", "", "x", path), QStringLiteral("x"));
        QVERIFY(DeleteIniSection("NOUVELLE", path));
        QVERIFY(DeleteIniKey("Moteurs", "url2", path));
        QCOMPARE(bytesOf(path), before);
        QVERIFY(!WriteIniKey("Moteurs", "Url1", "a\r\n[Profils]\r\nMot de passe=", path));
        QCOMPARE(bytesOf(path), before);
    }

    // A file edited by hand may repeat a key or a section: every call acts on
    // the first match, as the profile-string services do, and the key list
    // names every key line.
    void duplicates_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after");   // the file after the call
        QTest::addColumn<QString>("answer");     // keys (joined by '|') or the value read
        const QByteArray dup = "[s]\r\nk=1\r\nj=0\r\nK=2\r\n[t]\r\nk=3\r\n[S]\r\nk=4\r\n";
        QTest::newRow("read: the first line of the first section")
            << "read" << "S" << "K" << dup << "1";
        QTest::newRow("key list: every line, in file order")
            << "keys" << "s" << "" << dup << "k|j|K";
        QTest::newRow("delete key: the first line, the repeat shows through")
            << "deleteKey" << "s" << "k" << QByteArray("[s]\r\nj=0\r\nK=2\r\n[t]\r\nk=3\r\n[S]\r\nk=4\r\n") << "2";
        QTest::newRow("delete section: the first, the repeat stays")
            << "deleteSection" << "s" << "k" << QByteArray("[t]\r\nk=3\r\n[S]\r\nk=4\r\n") << "4";
    }
    void duplicates()
    {
        QFETCH(QString, call);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QByteArray, after);
        QFETCH(QString, answer);
        const QString path = write(QStringLiteral("dup-%1.ini").arg(QTest::currentDataTag()).replace(QLatin1Char(':'), QLatin1Char('-')),
                                   "[s]\r\nk=1\r\nj=0\r\nK=2\r\n[t]\r\nk=3\r\n[S]\r\nk=4\r\n");
        QString got;
        if (call == QLatin1String("keys")) {
            QString list = GetKeyNames(section, path);
            QStringList names;
            while (!list.isEmpty())
                names << PopNullSeparatedItem(list);
            got = names.join(QLatin1Char('|'));
        } else {
            if (call == QLatin1String("deleteKey"))
                QVERIFY(DeleteIniKey(section, key, path));
            else if (call == QLatin1String("deleteSection"))
                QVERIFY(DeleteIniSection(section, path));
            got = ReadIniKey(section, key, path);
        }
        QCOMPARE(bytesOf(path), after);
        QCOMPARE(got, answer);
    }

    void namesWalk()
    {
        const QString path = write("names.ini", "[a]\r\nk1=1\r\n;c=2\r\nK2=\r\n[Mod\xE8les]\r\n[A]\r\nk3=3\r\n");
        QString keys = GetKeyNames("A", path);
        QCOMPARE(keys, QString(QStringLiteral("k1") + QChar(0) + QStringLiteral("K2") + QChar(0)));
        QStringList walked;
        while (!keys.isEmpty())
            walked << PopNullSeparatedItem(keys);
        QCOMPARE(walked, (QStringList{"k1", "K2"}));
        QString sections = GetSectionNames(path);
        QCOMPARE(PopNullSeparatedItem(sections), QStringLiteral("a"));
        QCOMPARE(PopNullSeparatedItem(sections), u"Mod\u00e8les"_qs);
        QCOMPARE(sections, QString());
        QCOMPARE(GetSectionNames(m_dir.filePath("absent.ini")), QString());
    }

    void popNullSeparatedItem()
    {
        const QChar nul(QChar::Null);
        QString list = QStringLiteral("Url1") + nul + QStringLiteral("Url2") + nul;
        QCOMPARE(PopNullSeparatedItem(list), QStringLiteral("Url1"));
        QCOMPARE(list, QString(QStringLiteral("Url2") + nul));
        QCOMPARE(PopNullSeparatedItem(list), QStringLiteral("Url2"));
        QCOMPARE(list, QString());
        QCOMPARE(PopNullSeparatedItem(list), QString());
        QCOMPARE(list, QString());

        QString noNul = QStringLiteral("abc");
        QCOMPARE(PopNullSeparatedItem(noNul), QString());
        QCOMPARE(noNul, QStringLiteral("abc"));

        QString empties = QString(nul) + nul;
        QCOMPARE(PopNullSeparatedItem(empties), QString());
        QCOMPARE(empties, QString(nul));
    }

    void pathExists_data()
    {
        QTest::addColumn<QString>("path");   // "@" stands for the temporary folder
        QTest::addColumn<bool>("exists");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("folder") << "@" << false;
        QTest::newRow("file") << "@/QORV.ini" << true;
        QTest::newRow("file, program path in other case") << "@\\qorv.INI" << true;
        QTest::newRow("hidden file") << "@/.cache.ini" << false;
        QTest::newRow("missing file") << "@/absent.ini" << false;
    }
    void pathExists()
    {
        QFETCH(QString, path);
        QFETCH(bool, exists);
        write(".cache.ini", "x");
        path.replace("@", m_dir.path());
        QCOMPARE(PathExists(path), exists);
    }
};

QTEST_GUILESS_MAIN(TstProfileStrings)
#include "tst_profilestrings.moc"
