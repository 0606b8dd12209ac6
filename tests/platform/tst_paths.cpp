// Tests of the path helpers: separators, lookup without regard to case, base folder, checked names.
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstPaths : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void separators_data()
    {
        QTest::addColumn<QString>("programPath");
        QTest::addColumn<QString>("local");
        QTest::newRow("backslashes") << QStringLiteral("\\nowhere\\a\\b.txt") << QStringLiteral("/nowhere/a/b.txt");
        QTest::newRow("doubled") << QStringLiteral("/nowhere\\\\a//b\\/c\\") << QStringLiteral("/nowhere/a/b/c/");
        QTest::newRow("relative stays relative") << QStringLiteral("nowhere\\x") << QStringLiteral("nowhere/x");
        QTest::newRow("empty") << QString() << QString();
    }
    void separators()
    {
        QFETCH(QString, programPath);
        QFETCH(QString, local);
        QCOMPARE(Paths::local(programPath), local);
    }

    void ignoringCase_data()
    {
        QTest::addColumn<QStringList>("folders");   // created under a fresh folder
        QTest::addColumn<QString>("programPath");   // relative to it, program form
        QTest::addColumn<QString>("local");         // relative to it
        QTest::newRow("as written") << QStringList{"Html"} << QStringLiteral("\\Html\\Qorv.htm")
                                    << QStringLiteral("/Html/Qorv.htm");
        QTest::newRow("Html reaches html") << QStringList{"html"} << QStringLiteral("\\Html\\")
                                           << QStringLiteral("/html/");
        QTest::newRow("html reaches Html") << QStringList{"Html"} << QStringLiteral("\\html\\")
                                           << QStringLiteral("/Html/");
        QTest::newRow("first in name order") << QStringList{"html", "Html"} << QStringLiteral("\\HTML")
                                             << QStringLiteral("/Html");
        QTest::newRow("accents fold") << QStringList{u"Profils/mod\u00e8le"_qs} << u"\\PROFILS\\MOD\u00c8LE\\"_qs
                                      << u"/Profils/mod\u00e8le/"_qs;
        QTest::newRow("missing rest kept") << QStringList{"Profils"} << QStringLiteral("\\profils\\Dupont\\Cache")
                                           << QStringLiteral("/Profils/Dupont/Cache");
        QTest::newRow("through ..") << QStringList{"Aide", "Html"} << QStringLiteral("\\aide\\..\\html")
                                    << QStringLiteral("/Aide/../Html");
    }
    void ignoringCase()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, programPath);
        QFETCH(QString, local);
        const QString base = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
        for (const QString &f : folders)
            QVERIFY(QDir().mkpath(base + QLatin1Char('/') + f));
        QCOMPARE(Paths::local(base + programPath), base + local);
        // The same lookup reached from a base folder, for a relative program path.
        QCOMPARE(Paths::local(programPath.mid(1), base), base + local);
    }

    void baseDir()
    {
        QCOMPARE(Paths::local(QStringLiteral("\\nowhere\\x"), QStringLiteral("/base")), QStringLiteral("/nowhere/x"));
        QCOMPARE(Paths::local(QStringLiteral("x\\y"), QStringLiteral("/nowhere/")), QStringLiteral("/nowhere/x/y"));
    }

    void safeComponent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << QStringLiteral("dupont") << true;
        QTest::newRow("accents and blanks") << u"Marie-H\u00e9l\u00e8ne Durand"_qs << true;
        QTest::newRow("dots inside") << QStringLiteral("a..b") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow(".") << QStringLiteral(".") << false;
        QTest::newRow("..") << QStringLiteral("..") << false;
        QTest::newRow("slash") << QStringLiteral("a/b") << false;
        QTest::newRow("backslash") << QStringLiteral("..\\x") << false;
        QTest::newRow("tab") << QStringLiteral("a\tb") << false;
        QTest::newRow("line end") << QStringLiteral("a\n") << false;
        QTest::newRow("NUL") << QString(QStringLiteral("a") + QChar(QChar::Null)) << false;
        QTest::newRow("DEL") << QString(QStringLiteral("a") + QChar(0x7F)) << false;
    }
    void safeComponent()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(Paths::isSafeComponent(name), safe);
    }

    void directChild_data()
    {
        QTest::addColumn<QString>("child");   // relative to the fixture folder
        QTest::addColumn<bool>("isChild");
        QTest::newRow("existing folder") << QStringLiteral("root/dupont") << true;
        QTest::newRow("trailing separator") << QStringLiteral("root\\dupont\\") << true;
        QTest::newRow("not yet created") << QStringLiteral("root/martin") << true;
        QTest::newRow("grandchild") << QStringLiteral("root/dupont/Cache") << false;
        QTest::newRow("parent itself") << QStringLiteral("root") << false;
        QTest::newRow("..") << QStringLiteral("root/..") << false;
        QTest::newRow("up and out") << QStringLiteral("root/../other") << false;
        QTest::newRow("down and up") << QStringLiteral("root/dupont/../martin") << true;
        QTest::newRow("link inside") << QStringLiteral("root/near") << true;
        QTest::newRow("link escapes") << QStringLiteral("root/escape") << false;
        QTest::newRow("dangling link") << QStringLiteral("root/dangling") << false;
        QTest::newRow("under missing folder") << QStringLiteral("root/none/x") << false;
    }
    void directChild()
    {
        QFETCH(QString, child);
        QFETCH(bool, isChild);
        const QString base = m_dir.filePath(QStringLiteral("tree"));
        if (!QFileInfo::exists(base)) {
            QVERIFY(QDir().mkpath(base + QStringLiteral("/root/dupont/Cache")));
            QVERIFY(QDir().mkpath(base + QStringLiteral("/root/inner")));
            QVERIFY(QDir().mkpath(base + QStringLiteral("/other")));
            QVERIFY(QFile::link(base + QStringLiteral("/other"), base + QStringLiteral("/root/escape")));
            QVERIFY(QFile::link(base + QStringLiteral("/root/inner"), base + QStringLiteral("/root/near")));
            QVERIFY(QFile::link(base + QStringLiteral("/other/gone"), base + QStringLiteral("/root/dangling")));
        }
        QCOMPARE(Paths::isDirectChildOf(base + QLatin1Char('/') + child, base + QStringLiteral("\\root\\")), isChild);
    }

    void directChildOfMissingParent()
    {
        QVERIFY(!Paths::isDirectChildOf(m_dir.filePath(QStringLiteral("gone/x")), m_dir.filePath(QStringLiteral("gone"))));
    }
};

QTEST_GUILESS_MAIN(TstPaths)
#include "tst_paths.moc"
