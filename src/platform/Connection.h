#pragma once

#include <QString>

#include <functional>

// The internet connection: a probe whose result is kept in ConnectionState,
// and the dialer behind the "Connexion" and "Déconnexion" commands.
class Connection {
public:
    // Default: QNetworkInformation's reachability (Online, Site or Local count
    // as connected; Disconnected, Unknown or no backend do not).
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

    QString ConnectionState;
    bool ConnectionSeen = false;

private:
    Probe m_probe;
    Dialer m_dialer;
};
