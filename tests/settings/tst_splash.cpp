// Tests of the profile chooser: the engine version gate, sorted users list, refused names, Escape.
#include "TestMain.h"

#include "platform/Connection.h"
#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"
#include "platform/Registry.h"
#include "platform/TextFile.h"
#include "settings/Settings.h"
#include "settings/SettingsLoader.h"
#include "settings/Splash.h"
#include "settings/VersionGate.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

Q_DECLARE_METATYPE(std::optional<QString>)

// An application folder with a settings file and a users file, the chooser over it,
// and a responder that records every message box.
struct ChooserFixture {
    QTemporaryDir dir;
    Settings settings;
    Connection connection;
    std::unique_ptr<SettingsLoader> loader;
    std::unique_ptr<Registry> registry;
    QList<DialogCall> messages;

    explicit ChooserFixture(const QString &usersFolder = QStringLiteral("\\Profils\\"),
                            const std::optional<QByteArray> &usersFile = QByteArray("invit\xE9\r\ndupont\r\nmartin\r\n"))
    {
        connection.setProbe([] { return false; });
        QDir(dir.path()).mkpath(QStringLiteral("Profils/mod\u00e8le"));
        const QString ini = QStringLiteral("[Profils]\r\nDossier utilisateurs=%1\r\nFichier utilisateurs=utilisateurs.txt\r\n").arg(usersFolder);
        write(QStringLiteral("QORV.ini"), TextFile::encode(ini));
        if (usersFile)
            write(QStringLiteral("Profils/utilisateurs.txt"), *usersFile);
        loader = std::make_unique<SettingsLoader>(settings, connection, dir.path());
        loader->InitVariables();
        loader->LoadSettings(settings.SettingsPath);
        registry = std::make_unique<Registry>(dir.filePath(QStringLiteral("registre.ini")));
        DialogResponder::install([this](const DialogCall &call) -> QVariant {
            messages << call;
            return vbOK;
        });
    }
    ~ChooserFixture() { DialogResponder::clear(); }

    void write(const QString &rel, const QByteArray &bytes)
    {
        QFile f(dir.filePath(rel));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    void setVersion(const std::optional<QString> &version)
    {
        registry->setProvider(RegistryRoot::LocalMachine, QStringLiteral("Software\\Microsoft\\Internet Explorer"),
                              QStringLiteral("Version"), [version]() -> std::optional<RegistryValue> {
                                  if (!version)
                                      return std::nullopt;
                                  RegistryValue v;
                                  v.text = *version;
                                  return v;
                              });
    }
    std::unique_ptr<Splash> chooser() { return std::make_unique<Splash>(settings, *loader, *registry, dir.path()); }
    QStringList listed(const Splash &s) const
    {
        QStringList names;
        for (int i = 0; i < s.Combo1->count(); ++i)
            names << s.Combo1->itemText(i);
        return names;
    }
};

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    // No title, no control box, no task-bar entry: a frameless tool window.
    void toolWindowWithoutTaskBarEntry()
    {
        ChooserFixture fx;
        auto splash = fx.chooser();
        QCOMPARE(splash->windowType(), Qt::Tool);
        QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(!splash->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    }

    void versionGate_data()
    {
        QTest::addColumn<std::optional<QString>>("version");
        QTest::addColumn<bool>("opens");
        QTest::newRow("6.0") << std::optional<QString>(QStringLiteral("6.0")) << true;
        QTest::newRow("5.5") << std::optional<QString>(QStringLiteral("5.5")) << true;
        QTest::newRow("10.0 is above 5") << std::optional<QString>(QStringLiteral("10.0")) << true;
        QTest::newRow("5 without a full stop") << std::optional<QString>(QStringLiteral("5")) << true;
        QTest::newRow("4.72") << std::optional<QString>(QStringLiteral("4.72")) << false;
        QTest::newRow("empty") << std::optional<QString>(QString()) << false;
        QTest::newRow("not a number") << std::optional<QString>(QStringLiteral("abc.1")) << false;
        QTest::newRow("missing") << std::optional<QString>() << false;
    }
    void versionGate()
    {
        QFETCH(std::optional<QString>, version);
        QFETCH(bool, opens);
        ChooserFixture fx;
        fx.setVersion(version);
        auto splash = fx.chooser();
        QCOMPARE(splash->Load(), opens);
        if (opens) {
            QVERIFY(fx.messages.isEmpty());
        } else {
            QCOMPARE(fx.messages.size(), 1);
            QCOMPARE(fx.messages[0].text, QStringLiteral("Le navigateur QORV n\u00e9cessite l'installation de Microsoft Internet Explorer, version 5 ou sup\u00e9rieure."));
            QCOMPARE(fx.messages[0].style, int(vbCritical));
            QCOMPARE(fx.messages[0].title, QStringLiteral("Qorv"));
            QCOMPARE(splash->Combo1->count(), 0);   // nothing after the message ran
        }
    }

    void linkedEngineOpensTheChooser()
    {
        ChooserFixture fx;
        QVERIFY(VersionGate::passes(VersionGate::engineVersion(*fx.registry)));
    }

    void listIsSortedWithGuestInTheBox()
    {
        ChooserFixture fx(QStringLiteral("\\Profils\\"), QByteArray("martin\r\ninvit\xE9\r\n\xC9mile,dupont\r\n"));
        auto splash = fx.chooser();
        QVERIFY(splash->Load());
        QCOMPARE(fx.listed(*splash), QStringList({QStringLiteral("dupont"), QString::fromUtf8("\u00c9mile"),
                                                  QStringLiteral("invit\u00e9"), QStringLiteral("martin")}));
        QCOMPARE(splash->Combo1->currentText(), QStringLiteral("invit\u00e9"));
    }

    void missingUsersFilePublishesTheGuest()
    {
        ChooserFixture fx(QStringLiteral("\\Profils\\"), std::nullopt);
        auto splash = fx.chooser();
        QVERIFY(splash->Load());
        QCOMPARE(splash->Combo1->count(), 0);
        splash->cmdOK_Click();
        QCOMPARE(splash->context().CurrentUser, QStringLiteral("invit\u00e9"));
        QCOMPARE(splash->result(), int(QDialog::Accepted));
    }

    void publication_data()
    {
        QTest::addColumn<QString>("usersFolder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");   // "@" stands for the application folder
        QTest::addColumn<QString>("root");
        QTest::newRow("default root") << QStringLiteral("\\Profils\\") << QStringLiteral("dupont")
                                      << QStringLiteral("@\\Profils\\dupont") << QStringLiteral("@\\Profils\\");
        QTest::newRow("absolute with separator") << QStringLiteral("/srv/eleves/") << QStringLiteral("dupont")
                                                 << QStringLiteral("/srv/eleves/dupont") << QStringLiteral("/srv/eleves/");
        QTest::newRow("absolute without separator") << QStringLiteral("/srv/eleves") << QStringLiteral("dupont")
                                                    << QStringLiteral("/srv/elevesdupont") << QStringLiteral("/srv/eleves");
        QTest::newRow("typed, not listed") << QStringLiteral("\\Profils\\") << QStringLiteral("zo\u00e9 ")
                                           << QStringLiteral("@\\Profils\\zo\u00e9 ") << QStringLiteral("@\\Profils\\");
    }
    void publication()
    {
        QFETCH(QString, usersFolder);
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QFETCH(QString, root);
        ChooserFixture fx(usersFolder);
        auto splash = fx.chooser();
        QVERIFY(splash->Load());
        splash->Combo1->setEditText(name);
        splash->cmdOK_Click();
        QVERIFY(fx.messages.isEmpty());
        const QString app = fx.dir.path();
        QCOMPARE(splash->context().ProfileFolder, folder.replace(QLatin1Char('@'), app));
        QCOMPARE(splash->context().ProfilesRoot, root.replace(QLatin1Char('@'), app));
        QCOMPARE(splash->context().CurrentUser, name);
    }

    void refusedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << QStringLiteral("..");
        QTest::newRow("dot") << QStringLiteral(".");
        QTest::newRow("climbs out") << QStringLiteral("../../etc");
        QTest::newRow("slash") << QStringLiteral("a/b");
        QTest::newRow("backslash") << QStringLiteral("a\\b");
        QTest::newRow("control character") << QStringLiteral("a\tb");
        QTest::newRow("empty") << QString();
        QTest::newRow("the template") << QStringLiteral("mod\u00e8le");
        QTest::newRow("the template, upper case") << QStringLiteral("MOD\u00c8LE");
    }
    void refusedNames()
    {
        QFETCH(QString, name);
        ChooserFixture fx;
        auto splash = fx.chooser();
        QVERIFY(splash->Load());
        splash->Combo1->setEditText(name);
        splash->cmdOK_Click();
        QCOMPARE(fx.messages.size(), 1);
        QCOMPARE(fx.messages[0].style, int(vbExclamation));
        QVERIFY(splash->context().ProfileFolder.isEmpty());
        QVERIFY(splash->result() != QDialog::Accepted);
    }

    void escapeDoesNotGetPast()
    {
        ChooserFixture fx;
        auto splash = fx.chooser();
        QVERIFY(splash->Load());
        splash->show();
        QVERIFY(QTest::qWaitForWindowExposed(splash.get()));
        QTest::keyClick(splash.get(), Qt::Key_Escape);
        QVERIFY(splash->isVisible());
        QVERIFY(!splash->close());
        QVERIFY(splash->isVisible());
        QVERIFY(splash->context().CurrentUser.isEmpty());
    }

    void runUnderAResponderAsksAgainAfterARefusal()
    {
        ChooserFixture fx;
        QStringList answers{QStringLiteral("../x"), QStringLiteral("dupont")};
        DialogResponder::install([&](const DialogCall &call) -> QVariant {
            fx.messages << call;
            if (call.kind == QLatin1String("Splash"))
                return answers.takeFirst();
            return vbOK;
        });
        auto splash = fx.chooser();
        const auto context = splash->run();
        QVERIFY(context.has_value());
        QCOMPARE(context->CurrentUser, QStringLiteral("dupont"));
        QCOMPARE(fx.messages.size(), 3);   // chooser, refusal, chooser
        QCOMPARE(fx.messages[0].text, QStringLiteral("dupont\ninvit\u00e9\nmartin"));
        QCOMPARE(fx.messages[0].defaultText, QStringLiteral("invit\u00e9"));
    }
};

QORV_TEST_MAIN(TestSplash)
#include "tst_splash.moc"
