// Tests of the emulated registry: its store, typed values, the engine version and providers.
#include "platform/Registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString kTyped = QStringLiteral("Software\\Microsoft\\Internet Explorer\\TypedURLs");
const QString kExplorer = QStringLiteral("Software\\Microsoft\\Internet Explorer");
}

class TstRegistry : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_store;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_store = m_dir.filePath("registre.ini");
        QFile f(m_store);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArrayLiteral("[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\TypedURLs]\r\n"
                                  "url1=http://www.example.org/\r\n"
                                  "url2=abc\0def\r\n"
                                  "Compte=dword:0000002a\r\n"
                                  "vide=\r\n"
                                  "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Internet Explorer]\r\n"
                                  "Version=dword:00000006\r\n"));
    }

    void store_data()
    {
        QTest::addColumn<int>("root");
        QTest::addColumn<QString>("subKey");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("text");
        const int hkcu = int(RegistryRoot::CurrentUser);
        QTest::newRow("text") << hkcu << kTyped << "url1" << true << "http://www.example.org/";
        QTest::newRow("key path and name in other case")
            << hkcu << "software\\MICROSOFT\\internet explorer\\typedurls" << "URL1" << true << "http://www.example.org/";
        QTest::newRow("embedded NUL") << hkcu << kTyped << "url2" << true << "abc";
        QTest::newRow("empty text") << hkcu << kTyped << "vide" << true << "";
        QTest::newRow("dword is not text") << hkcu << kTyped << "Compte" << false << "";
        QTest::newRow("missing value") << hkcu << kTyped << "url3" << false << "";
        QTest::newRow("missing key") << hkcu << kTyped + "\\Autre" << "url1" << false << "";
        QTest::newRow("other root") << int(RegistryRoot::Users) << kTyped << "url1" << false << "";
    }
    void store()
    {
        QFETCH(int, root);
        QFETCH(QString, subKey);
        QFETCH(QString, name);
        QFETCH(bool, found);
        QFETCH(QString, text);
        const Registry registry(m_store);
        const auto v = registry.GetRegistryString(RegistryRoot(root), subKey, name);
        QCOMPARE(v.has_value(), found);
        if (found)
            QCOMPARE(*v, text);
    }

    void typedValue()
    {
        const auto v = Registry(m_store).value(RegistryRoot::CurrentUser, kTyped, "compte");
        QVERIFY(v);
        QCOMPARE(v->type, RegistryValue::Dword);
        QCOMPARE(v->dword, 42u);
        QVERIFY(!Registry(m_dir.filePath("absent.ini")).GetRegistryString(RegistryRoot::CurrentUser, kTyped, "url1"));
    }

    void defaultVersion()
    {
        const Registry registry(m_dir.filePath("absent.ini"));   // no store needed
        const auto version = registry.GetRegistryString(RegistryRoot::LocalMachine, kExplorer, "Version");
        QVERIFY(version);
        QCOMPARE(*version, Registry::linkedEngineVersion());
        bool ok = false;
        QVERIFY(version->section('.', 0, 0).toInt(&ok) >= 5);
        QVERIFY(ok);
    }

    void providers()
    {
        Registry registry(m_store);
        // Without the engine provider the store answers: a dword, so nothing.
        registry.removeProvider(RegistryRoot::LocalMachine, "software\\microsoft\\internet explorer", "version");
        QVERIFY(!registry.GetRegistryString(RegistryRoot::LocalMachine, kExplorer, "Version"));

        registry.setProvider(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Internet Explorer", "VERSION",
                             [] { return std::optional<RegistryValue>(RegistryValue{RegistryValue::Text, "6.0", 0}); });
        QCOMPARE(registry.GetRegistryString(RegistryRoot::LocalMachine, kExplorer, "version").value_or("<none>"),
                 QStringLiteral("6.0"));

        registry.setProvider(RegistryRoot::LocalMachine, kExplorer, "Version",
                             [] { return std::optional<RegistryValue>(RegistryValue{RegistryValue::Dword, {}, 4}); });
        QVERIFY(!registry.GetRegistryString(RegistryRoot::LocalMachine, kExplorer, "Version"));

        // A provider takes precedence over the store, and may answer nothing.
        registry.setProvider(RegistryRoot::CurrentUser, kTyped, "url1", [] { return std::optional<RegistryValue>(); });
        QVERIFY(!registry.GetRegistryString(RegistryRoot::CurrentUser, kTyped, "url1"));
        registry.removeProvider(RegistryRoot::CurrentUser, kTyped, "URL1");
        QCOMPARE(registry.GetRegistryString(RegistryRoot::CurrentUser, kTyped, "url1").value_or("<none>"),
                 QStringLiteral("http://www.example.org/"));
    }
};

QTEST_GUILESS_MAIN(TstRegistry)
#include "tst_registry.moc"
