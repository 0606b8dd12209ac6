// Tests of the settings loader: every key read, values cut at 511, status texts, the pop-up rule.
#include "TestMain.h"

#include "platform/Connection.h"
#include "platform/TextFile.h"
#include "settings/Settings.h"
#include "settings/SettingsLoader.h"
#include "settings/SettingsView.h"

#include <QTemporaryDir>

namespace {

struct RecordingView : SettingsView {
    QStringList panel2;
    std::optional<bool> online;
    std::optional<bool> popUp;
    void setStatusPanel2(const QString &text) override { panel2 << text; }
    void setConnectionChecks(bool on) override { online = on; }
    void setPopUpCheck(bool allowed) override { popUp = allowed; }
};

const QString kAllowed = QStringLiteral("Banni\u00e8res (pop-up) autoris\u00e9es");
const QString kBlocked = QStringLiteral("Banni\u00e8res (pop-up) bloqu\u00e9es");

} // namespace

class TestSettingsLoader : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // A loader over a fresh settings value set, its file written from `text` in cp1252.
    struct Run {
        Settings settings;
        RecordingView view;
        Connection connection;
    };
    std::unique_ptr<Run> load(const std::optional<QString> &text, bool connected = false)
    {
        auto run = std::make_unique<Run>();
        const QString path = dir.filePath(QStringLiteral("QORV.ini"));
        QFile::remove(path);
        if (text) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(TextFile::encode(*text));
        }
        run->connection.setProbe([connected] { return connected; });
        SettingsLoader loader(run->settings, run->connection, dir.path());
        loader.setView(&run->view);
        loader.InitVariables();
        loader.LoadSettings(run->settings.SettingsPath);
        return run;
    }

private slots:
    void popUpRule_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("checked");
        QTest::newRow("1 allows") << QStringLiteral("banni\u00e8res (pop-ups)=1") << 1 << true;
        QTest::newRow("0 blocks") << QStringLiteral("banni\u00e8res (pop-ups)=0") << 0 << false;
        QTest::newRow("2 is stored as 0") << QStringLiteral("banni\u00e8res (pop-ups)=2") << 0 << false;
        QTest::newRow("not a number keeps 1") << QStringLiteral("banni\u00e8res (pop-ups)=abc") << 1 << true;
        QTest::newRow("missing keeps 1") << QString() << 1 << true;
        QTest::newRow("names in another case") << QStringLiteral("BANNI\u00c8RES (POP-UPS)=0") << 0 << false;
    }
    void popUpRule()
    {
        QFETCH(QString, line);
        QFETCH(int, value);
        QFETCH(bool, checked);
        auto run = load(QStringLiteral("[PR\u00c9F\u00c9RENCES]\r\n") + line + QStringLiteral("\r\n"));
        QCOMPARE(run->settings.PopUpsAllowed, value);
        QCOMPARE(run->view.popUp, std::optional<bool>(checked));
        QCOMPARE(run->view.panel2.last(), checked ? kAllowed : kBlocked);
    }

    void statusSequence_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("connectionText");
        QTest::newRow("online") << true << QStringLiteral("En ligne");
        QTest::newRow("offline") << false << QStringLiteral("Hors ligne");
    }
    void statusSequence()
    {
        QFETCH(bool, connected);
        QFETCH(QString, connectionText);
        auto run = load(std::nullopt, connected);
        QCOMPARE(run->view.panel2, QStringList({QStringLiteral("Initialisation des variables"),
                                                QStringLiteral("Veuillez patienter pendant la r\u00e9-initialisation du fichier ini.."),
                                                connectionText, kAllowed}));
        QCOMPARE(run->view.online, std::optional<bool>(connected));
    }

    void connectionSeenStaysOnline()
    {
        Settings settings;
        RecordingView view;
        Connection connection;
        bool connected = true;
        connection.setProbe([&connected] { return connected; });
        SettingsLoader loader(settings, connection, dir.path());
        loader.setView(&view);
        loader.InitVariables();
        loader.LoadSettings(settings.SettingsPath);
        connected = false;   // lost before the reload: still shown as connected
        loader.InitVariables();
        loader.LoadSettings(settings.SettingsPath);
        QCOMPARE(view.online, std::optional<bool>(true));
        QVERIFY(view.panel2.contains(QStringLiteral("En ligne")));
        QVERIFY(!view.panel2.contains(QStringLiteral("Hors ligne")));
    }

    void missingFileLeavesTextsEmpty()
    {
        auto run = load(std::nullopt);
        const Settings &s = run->settings;
        QVERIFY(s.OpenHomePage.isEmpty());
        QVERIFY(s.UsersFolder.isEmpty());
        QVERIFY(s.EngineUrls[36].isEmpty());
        QCOMPARE(s.PopUpsAllowed, qint16(1));
        QCOMPARE(s.TabCaptionSetting, qint16(0));
        QCOMPARE(s.CaptionedToolbar, qint16(0));
        QCOMPARE(s.SettingsPath, dir.path() + QStringLiteral("/QORV.ini"));
    }

    void everyKeyIsRead()
    {
        QString text = QStringLiteral(
            "[Profils]\r\nMot de passe=secret\r\nDossier utilisateurs=\\Profils\\\r\nFichier utilisateurs=u.txt\r\n"
            "historique=h.txt\r\nliste de rubriques=rubriques.txt\r\nfavoris=\\Favoris\\\r\n"
            "[Autre]\r\nMenu1=ailleurs\r\n"
            "[Navigation]\r\npage d'accueil=oui\r\nchemin de la page d'accueil=\\Html\\\r\n"
            "nom de la page d'accueil=Qorv.htm\r\nnavigation multi-onglets=non\r\ntitre ou url de la page=1\r\nhors ligne=3\r\n"
            "[Pr\u00e9f\u00e9rences]\r\nBarre de navigation l\u00e9gend\u00e9e=1\r\n[Moteurs]\r\n");
        for (int k = 1; k <= 36; ++k)
            text += QStringLiteral("Menu%1=M%1\r\nUrl%1=https://e%1.example/?q=a,b\r\n").arg(k);
        text += QStringLiteral("[Mod\u00e8les]\r\nFiche vierge=a.htm\r\nGrille d'\u00e9valuation d\u00e9taill\u00e9e=e.htm\r\n"
                               "Page personnalis\u00e9e 3=z.htm\r\n");
        auto run = load(text);
        const Settings &s = run->settings;
        QCOMPARE(s.AdminPassword, QStringLiteral("secret"));
        QCOMPARE(s.UsersFolder, QStringLiteral("\\Profils\\"));
        QCOMPARE(s.UsersFile, QStringLiteral("u.txt"));
        QCOMPARE(s.HistoryFile, QStringLiteral("h.txt"));
        QCOMPARE(s.FavoritesFolder, QStringLiteral("\\Favoris\\"));
        QCOMPARE(s.HomePageName, QStringLiteral("Qorv.htm"));
        QCOMPARE(s.MultiTabNavigation, QStringLiteral("non"));
        QCOMPARE(s.TabCaptionSetting, qint16(1));
        QCOMPARE(s.OfflineSetting, qint16(3));
        QCOMPARE(s.CaptionedToolbar, qint16(1));
        QCOMPARE(s.EngineCaptions[1], QStringLiteral("M1"));   // not the other section's Menu1
        QCOMPARE(s.EngineCaptions[36], QStringLiteral("M36"));
        QCOMPARE(s.EngineUrls[17], QStringLiteral("https://e17.example/?q=a,b"));
        QCOMPARE(s.TemplateFiles[0], QStringLiteral("a.htm"));
        QCOMPARE(s.TemplateFiles[4], QStringLiteral("e.htm"));
        QCOMPARE(s.TemplateFiles[18], QStringLiteral("z.htm"));
        QVERIFY(s.TemplateFiles[1].isEmpty());
    }

    void valuesAreCutAt511()
    {
        auto run = load(QStringLiteral("[Moteurs]\r\nUrl1=") + QString(600, QLatin1Char('x')) + QStringLiteral("\r\n"));
        QCOMPARE(run->settings.EngineUrls[1].size(), 511);
    }

    void aLaterLoadKeepsIntegersThatDoNotConvert()
    {
        Settings settings;
        RecordingView view;
        Connection connection;
        const QString path = dir.filePath(QStringLiteral("QORV.ini"));
        auto write = [&](const QString &text) {
            QFile f(path);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(TextFile::encode(text));
        };
        connection.setProbe([] { return false; });
        SettingsLoader loader(settings, connection, dir.path());
        loader.setView(&view);
        write(QStringLiteral("[Navigation]\r\ntitre ou url de la page=1\r\npage d'accueil=oui\r\n"));
        loader.InitVariables();
        loader.LoadSettings(path);
        write(QStringLiteral("[Navigation]\r\ntitre ou url de la page=x\r\n"));
        loader.LoadSettings(path);
        QCOMPARE(settings.TabCaptionSetting, qint16(1));
        QVERIFY(settings.OpenHomePage.isEmpty());
    }
};

QORV_TEST_MAIN(TestSettingsLoader)
#include "tst_settingsloader.moc"
