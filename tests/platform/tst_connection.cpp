// Tests of the connection state from its probes, and of the dialer.
#include "TestMain.h"
#include "platform/Connection.h"

class TstConnection : public QObject {
    Q_OBJECT

private slots:
    void state_data()
    {
        QTest::addColumn<QList<bool>>("probes");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("seen");
        QTest::newRow("never probed") << QList<bool>{} << QString() << false;
        QTest::newRow("on") << QList<bool>{true} << u"Connection via Proxy"_qs << true;
        QTest::newRow("off") << QList<bool>{false} << u"Offline"_qs << false;
        QTest::newRow("on, off") << QList<bool>{true, false} << u"Connection via Proxy"_qs << true;
        QTest::newRow("off, on") << QList<bool>{false, true} << u"Connection via Proxy"_qs << true;
        QTest::newRow("off, on, off") << QList<bool>{false, true, false} << u"Connection via Proxy"_qs << true;
    }
    void state()
    {
        QFETCH(QList<bool>, probes);
        QFETCH(QString, state);
        QFETCH(bool, seen);
        Connection connection;
        int next = 0;
        connection.setProbe([&] { return probes.at(next++); });
        for (int i = 0; i < probes.size(); ++i)
            connection.GetConnectionState();
        QCOMPARE(connection.ConnectionState, state);
        QCOMPARE(connection.ConnectionSeen, seen);
    }

    void dialer()
    {
        Connection connection;
        QList<bool> calls;
        connection.setDialer([&](bool connect) {
            calls.append(connect);
            return connect;   // dialling works, hanging up fails
        });
        QVERIFY(connection.ConnectInternet());
        QVERIFY(!connection.DisconnectInternet());
        QCOMPARE(calls, (QList<bool>{true, false}));
        QCOMPARE(connection.ConnectionState, QString());
    }
};

QORV_TEST_MAIN(TstConnection)
#include "tst_connection.moc"
