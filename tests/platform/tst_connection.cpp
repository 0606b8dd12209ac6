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
        // Before a first probe the state is an empty text, which differs from "Offline".
        QTest::newRow("never probed") << QList<bool>{} << QString() << false;
        QTest::newRow("on") << QList<bool>{true} << u"Connection via Proxy"_qs << true;
        QTest::newRow("off") << QList<bool>{false} << u"Offline"_qs << false;
        // A later failed probe does not take the state back: after true then false it still reads
        // "Connection via Proxy" and the seen flag stays set. "Offline" is left only while no
        // probe has succeeded.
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
        // Each probe takes the next answer of the row. GetConnectionState() must therefore probe
        // once per call, or the index would run past the list.
        int next = 0;
        connection.setProbe([&] { return probes.at(next++); });
        for (int i = 0; i < probes.size(); ++i)
            connection.GetConnectionState();
        QCOMPARE(connection.ConnectionState, state);
        QCOMPARE(connection.ConnectionSeen, seen);
    }

    // The system's routing tables, in the form it lists them.
    void defaultRoute_data()
    {
        const QByteArray head = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
        // An interface that is up, but with a destination and a mask that are not zero: a local
        // network, so not a default route.
        const QByteArray local4 = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
        // The second line has an all-zero destination and a zero prefix length, like a default
        // route, but it sits on `lo` and its flags carry the reject bit. Looking at the
        // destination alone would wrongly count it as a connection.
        const QByteArray local6 = "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
                                  "00000000000000000000000000000000 00000100 00000002 00000000 00000001     eth0\n"
                                  "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                  "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
        QTest::addColumn<QByteArray>("ipv4");
        QTest::addColumn<QByteArray>("ipv6");
        QTest::addColumn<bool>("connected");
        QTest::newRow("no tables") << QByteArray() << QByteArray() << false;
        QTest::newRow("local networks only") << head + local4 << local6 << false;
        // The flags column is hexadecimal: 0003 is up (1) plus gateway (2). The next two rows keep
        // the zero destination and mask and change the flags: 0002 lacks the up bit, and 0201 is
        // up but has the reject bit (200).
        QTest::newRow("IPv4 default route")
            << head + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n" + local4 << local6 << true;
        QTest::newRow("IPv4 default route that is down")
            << head + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n" << local6 << false;
        QTest::newRow("IPv4 default route that rejects")
            << head + "eth0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n" << QByteArray() << false;
        // The IPv4 table holds no default route here, so the IPv6 table has to be enough by
        // itself.
        QTest::newRow("IPv6 default route")
            << head + local4
            << local6 + "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                        "fd000000000000000000000000000001 00000400 00000005 00000000 00000003     eth0\n"
            << true;
    }
    void defaultRoute()
    {
        QFETCH(QByteArray, ipv4);
        QFETCH(QByteArray, ipv6);
        QFETCH(bool, connected);
        // The tables come in as arguments, so the result does not depend on the network of the
        // machine that runs the test.
        QCOMPARE(Connection::hasDefaultRoute(ipv4, ipv6), connected);
    }

    void dialer()
    {
        Connection connection;
        QList<bool> calls;
        // The dialer returns its own argument, so connecting gives true and hanging up gives
        // false. Each result must reach the caller unchanged.
        connection.setDialer([&](bool connect) {
            calls.append(connect);
            return connect;   // dialling works, hanging up fails
        });
        QVERIFY(connection.ConnectInternet());
        QVERIFY(!connection.DisconnectInternet());
        QCOMPARE(calls, (QList<bool>{true, false}));
        // Dialling by itself leaves the state alone: no probe has run, so the text is still empty.
        QCOMPARE(connection.ConnectionState, QString());
    }
};

QORV_TEST_MAIN(TstConnection)
#include "tst_connection.moc"
