// Tests of the administrator password's hash form and its check.
#include "TestMain.h"

#include "settings/AdminPassword.h"

class TestAdminPassword : public QObject {
    Q_OBJECT
    QString m_secret;   // a hash of "Secret", made once: each hash takes a noticeable time

private slots:
    void initTestCase() { m_secret = AdminPassword::hash(QStringLiteral("Secret")); }

    void hashForm()
    {
        const QStringList parts = m_secret.split(QLatin1Char('$'));
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts.at(0), QStringLiteral("pbkdf2-sha256"));
        QVERIFY(parts.at(1).toInt() >= 100000);
        QCOMPARE(QByteArray::fromBase64(parts.at(2).toLatin1()).size(), 16);
        QCOMPARE(QByteArray::fromBase64(parts.at(3).toLatin1()).size(), 32);
        QVERIFY(!m_secret.contains(QStringLiteral("Secret")));
        QVERIFY(AdminPassword::isHash(m_secret));
        // A fresh salt every time: the same password never gives the same value.
        const QString again = AdminPassword::hash(QStringLiteral("Secret"));
        QVERIFY(again != m_secret);
        QVERIFY(AdminPassword::verify(QStringLiteral("Secret"), again));
        QCOMPARE(AdminPassword::hash(QString()), QString());
    }

    void verify_data()
    {
        QTest::addColumn<QString>("stored");   // "%SECRET%" stands for the hash of "Secret"
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("hash, right") << "%SECRET%" << "Secret" << true;
        QTest::newRow("hash, wrong case") << "%SECRET%" << "secret" << false;
        QTest::newRow("hash, trailing blank") << "%SECRET%" << "Secret " << false;
        QTest::newRow("hash, empty entry") << "%SECRET%" << "" << false;
        QTest::newRow("legacy plain, right") << "Secret" << "Secret" << true;
        QTest::newRow("legacy plain, wrong case") << "Secret" << "secret" << false;
        QTest::newRow("legacy plain, prefix") << "Secret" << "Secre" << false;
        QTest::newRow("nothing stored") << "" << "" << false;
        QTest::newRow("nothing stored, entry") << "" << "Secret" << false;
        // PBKDF2-HMAC-SHA-256 of "passwd" with salt "salt" and 1 iteration (RFC 7914, first 32 bytes).
        QTest::newRow("published vector")
            << "pbkdf2-sha256$1$c2FsdA$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw" << "passwd" << true;
        QTest::newRow("published vector, other password")
            << "pbkdf2-sha256$1$c2FsdA$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw" << "passwe" << false;
        QTest::newRow("iterations not a number") << "pbkdf2-sha256$x$c2FsdA$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw"
                                                 << "passwd" << false;
        QTest::newRow("no iterations") << "pbkdf2-sha256$0$c2FsdA$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw"
                                       << "passwd" << false;
        QTest::newRow("key cut short") << "pbkdf2-sha256$1$c2FsdA$VawEblbjCJ/sFpHCJUS2Bfl" << "passwd" << false;
        QTest::newRow("part missing") << "pbkdf2-sha256$1$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw"
                                      << "passwd" << false;
        // A value that merely starts like a hash is not taken as a plain password either.
        QTest::newRow("malformed, typed as it stands") << "pbkdf2-sha256$1$" << "pbkdf2-sha256$1$" << false;
    }
    void verify()
    {
        QFETCH(QString, stored);
        QFETCH(QString, entry);
        QFETCH(bool, accepted);
        stored.replace(QStringLiteral("%SECRET%"), m_secret);
        QCOMPARE(AdminPassword::verify(entry, stored), accepted);
    }
};

QORV_TEST_MAIN(TestAdminPassword)
#include "tst_adminpassword.moc"
