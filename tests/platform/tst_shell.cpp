// Tests of opening documents and starting programs, with the fallback to choosing a program.
#include "TestMain.h"
#include "platform/Shell.h"

#include <QFile>
#include <QTemporaryDir>

class TstShell : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void cleanup() { Shell::resetHandlers(); }

    void toUrl_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QUrl>("url");
        QTest::newRow("mailto") << u"mailto:"_qs << QUrl(u"mailto:"_qs);
        QTest::newRow("address") << u"https://exemple.fr/a?q=1#haut"_qs << QUrl(u"https://exemple.fr/a?q=1#haut"_qs);
        QTest::newRow("local path") << u"/nowhere/cours.htm"_qs << QUrl::fromLocalFile(u"/nowhere/cours.htm"_qs);
        QTest::newRow("backslashes") << u"\\nowhere\\Html\\a.htm"_qs
                                     << QUrl::fromLocalFile(u"/nowhere/Html/a.htm"_qs);
        QTest::newRow("# ? % in a file name") << u"/nowhere/a#1?b%20.htm"_qs
                                              << QUrl::fromLocalFile(u"/nowhere/a#1?b%20.htm"_qs);
        QTest::newRow("drive letter is not a scheme") << u"C:\\x.htm"_qs << QUrl::fromLocalFile(u"C:/x.htm"_qs);
        QTest::newRow("empty") << QString() << QUrl();
    }
    void toUrl()
    {
        QFETCH(QString, file);
        QFETCH(QUrl, url);
        QCOMPARE(Shell::toUrl(file), url);
    }

    void openFallsBackToChooser_data()
    {
        QTest::addColumn<bool>("opened");
        QTest::newRow("opener succeeds") << true;
        QTest::newRow("opener fails") << false;
    }
    void openFallsBackToChooser()
    {
        QFETCH(bool, opened);
        QList<QUrl> openerCalls, chooserCalls;
        Shell::setOpener([&](const QUrl &url) { openerCalls.append(url); return opened; });
        Shell::setChooser([&](const QUrl &url) { chooserCalls.append(url); });
        ShellOpenFile(u"Open"_qs, u"mailto:"_qs, u"0"_qs, u"0"_qs, 1);
        QCOMPARE(openerCalls, QList<QUrl>{QUrl(u"mailto:"_qs)});
        QCOMPARE(chooserCalls, opened ? QList<QUrl>() : QList<QUrl>{QUrl(u"mailto:"_qs)});
    }

    void startProgramRefuses_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("empty") << QString();
        QTest::newRow("missing path") << m_dir.filePath(u"absent"_qs);
        QTest::newRow("missing bare name") << u"qorv-no-such-program-here"_qs;
        QTest::newRow("not executable") << m_dir.filePath(u"plain.sh"_qs);
        QTest::newRow("folder") << m_dir.path();
    }
    void startProgramRefuses()
    {
        QFETCH(QString, program);
        QFile plain(m_dir.filePath(u"plain.sh"_qs));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        QVERIFY(plain.write("#!/bin/sh\nexit 0\n") > 0);
        plain.close();
        QVERIFY(!Shell::startProgram(program, {}));
    }

    // The arguments reach the program one by one, blanks and all.
    void startProgramPassesArgumentVector()
    {
        const QString out = m_dir.filePath(u"out.txt"_qs);
        QFile script(m_dir.filePath(u"echo.sh"_qs));
        QVERIFY(script.open(QIODevice::WriteOnly));
        QVERIFY(script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$(dirname \"$0\")/out.txt\"\n") > 0);
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
        QVERIFY(Shell::startProgram(script.fileName(), {u"a b"_qs, u"0"_qs, u"$HOME;x"_qs}));
        QTRY_VERIFY(QFile::exists(out));
        QFile result(out);
        QVERIFY(result.open(QIODevice::ReadOnly));
        QCOMPARE(result.readAll(), QByteArray("a b\n0\n$HOME;x\n"));
    }

    void startProgramFindsBareName() { QVERIFY(Shell::startProgram(u"true"_qs, {})); }
};

QORV_TEST_MAIN(TstShell)
#include "tst_shell.moc"
