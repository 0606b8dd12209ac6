// Tests of the settings values: the profiles root, literal values, the users file read and written.
#include "TestMain.h"

#include "settings/Settings.h"
#include "settings/UsersFile.h"

#include <QTemporaryDir>

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void profilesRoot_data()
    {
        QTest::addColumn<QString>("usersFolder");
        QTest::addColumn<QString>("root");
        QTest::newRow("the literal") << QStringLiteral("\\Profils\\") << QStringLiteral("/app\\Profils\\");
        QTest::newRow("lower case is a folder") << QStringLiteral("\\profils\\") << QStringLiteral("\\profils\\");
        QTest::newRow("absolute, closing separator") << QStringLiteral("/srv/eleves/") << QStringLiteral("/srv/eleves/");
        QTest::newRow("absolute, no separator") << QStringLiteral("/srv/eleves") << QStringLiteral("/srv/eleves");
        QTest::newRow("relative: in the application folder") << QStringLiteral("Eleves\\") << QStringLiteral("/app\\Eleves\\");
        QTest::newRow("relative, no separator") << QStringLiteral("Eleves") << QStringLiteral("/app\\Eleves");
        QTest::newRow("a drive is kept") << QStringLiteral("D:\\Eleves\\") << QStringLiteral("D:\\Eleves\\");
    }
    void profilesRoot()
    {
        QFETCH(QString, usersFolder);
        QFETCH(QString, root);
        Settings s;
        s.UsersFolder = usersFolder;
        s.UsersFile = QStringLiteral("utilisateurs.txt");
        QCOMPARE(s.profilesRoot(QStringLiteral("/app")), root);
        QCOMPARE(s.usersListPath(QStringLiteral("/app")), root + QStringLiteral("utilisateurs.txt"));
    }

    void literals_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("literal");
        QTest::newRow("exact") << QString() << true;
        QTest::newRow("other case") << QStringLiteral("upper") << false;
    }
    void literals()
    {
        QFETCH(QString, value);
        QFETCH(bool, literal);
        auto variant = [&](const QString &l) { return value.isEmpty() ? l : l.toUpper(); };
        Settings s;
        s.RubricListFile = variant(QStringLiteral("rubriques.txt"));
        s.FavoritesFolder = variant(QStringLiteral("\\Favoris\\"));
        s.HomePageFolder = variant(QStringLiteral("\\Html\\"));
        s.HomePageName = QStringLiteral("index.htm");
        s.OpenHomePage = variant(QStringLiteral("oui"));
        s.MultiTabNavigation = variant(QStringLiteral("oui"));
        s.HistoryFile = QStringLiteral("historique.txt");
        const QString profile = QStringLiteral("/app\\Profils\\dupont");
        // "RUBRIQUES.TXT" is a relative file name: it is taken in the application folder.
        QCOMPARE(s.rubricFilePath(QStringLiteral("/app"), profile),
                 literal ? profile + QStringLiteral("\\rubriques.txt") : QStringLiteral("/app\\RUBRIQUES.TXT"));
        QCOMPARE(s.favoritesRoot(QStringLiteral("/app"), profile), literal ? profile + QStringLiteral("\\Favoris\\") : s.FavoritesFolder);
        QCOMPARE(s.homePageUrl(QStringLiteral("/app")),
                 literal ? QStringLiteral("/app\\Html\\index.htm") : s.HomePageFolder + QStringLiteral("index.htm"));
        QCOMPARE(s.opensHomePage(), literal);
        QCOMPARE(s.multiTab(), literal);
        QCOMPARE(s.historyFilePath(profile), profile + QStringLiteral("\\historique.txt"));
    }

    void usersFileReadsItems_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("three lines") << QByteArray("invit\xE9\r\ndupont\r\nmartin\r\n")
                                     << QStringList{QStringLiteral("invit\u00e9"), QStringLiteral("dupont"), QStringLiteral("martin")};
        QTest::newRow("comma, blanks, empty line") << QByteArray("invit\xE9\r\n  dupont,martin\r\n\r\n,,\r\n")
                                                   << QStringList{QStringLiteral("invit\u00e9"), QStringLiteral("dupont"), QStringLiteral("martin")};
        QTest::newRow("LF only, no last line end") << QByteArray("a\nb") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    }
    void usersFileReadsItems()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("utilisateurs.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QCOMPARE(UsersFile::read(path), names);
    }

    void usersFileWritesLines()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("utilisateurs.txt"));
        QVERIFY(UsersFile::write(path, {QStringLiteral("invit\u00e9"), QStringLiteral("dupont")}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("invit\xE9\r\ndupont\r\n"));
        QVERIFY(UsersFile::read(dir.filePath(QStringLiteral("absent.txt"))).isEmpty());
    }
};

QORV_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
