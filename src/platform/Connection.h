#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

// The internet connection: a probe whose result is kept in ConnectionState,
// and the dialer behind the "Connexion" and "Déconnexion" commands.
class Connection {
public:
    // Default: whether the system routes to any address (hasDefaultRoute over
    // the system's routing tables).
    using Probe = std::function<bool()>;
    // Default: NetworkManager on the system bus, networking enabled or
    // disabled; false where it is absent or refuses.
    using Dialer = std::function<bool(bool connect)>;

    Connection();
    // An empty function puts the default back.
    void setProbe(Probe probe);
    void setDialer(Dialer dialer);

    // Connected: "Connection via Proxy" and ConnectionSeen. Not connected:
    // "Offline" unless a connection was seen before, then nothing changes.
    void GetConnectionState();
    // True when the dialer did it.
    bool ConnectInternet();
    bool DisconnectInternet();

    // Whether the routing tables given, as the system lists them (/proc/net/route
    // for IPv4, /proc/net/ipv6_route for IPv6), hold a default route that is up
    // and sends somewhere: not a route that rejects, not one on the loopback.
    static bool hasDefaultRoute(QByteArrayView ipv4, QByteArrayView ipv6);

    QString ConnectionState;
    bool ConnectionSeen = false;

private:
    Probe m_probe;
    Dialer m_dialer;
};
