// The internet connection: its probed state and the dialer behind connecting and disconnecting.
#include "platform/Connection.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QNetworkInformation>

namespace {

bool reachabilityProbe()
{
    static const bool loaded = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation *info = QNetworkInformation::instance();
    if (!loaded || !info)
        return false;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Online:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Local:
        return true;
    default:
        return false;
    }
}

bool networkManagerDialer(bool connect)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.NetworkManager"), QStringLiteral("/org/freedesktop/NetworkManager"),
        QStringLiteral("org.freedesktop.NetworkManager"), QStringLiteral("Enable"));
    message << connect;
    return bus.call(message, QDBus::Block, 10000).type() == QDBusMessage::ReplyMessage;
}

} // namespace

Connection::Connection() : m_probe(reachabilityProbe), m_dialer(networkManagerDialer) {}

void Connection::setProbe(Probe probe) { m_probe = probe ? std::move(probe) : Probe(reachabilityProbe); }

void Connection::setDialer(Dialer dialer) { m_dialer = dialer ? std::move(dialer) : Dialer(networkManagerDialer); }

void Connection::GetConnectionState()
{
    if (m_probe()) {
        ConnectionState = QStringLiteral("Connection via Proxy");
        ConnectionSeen = true;
    } else if (!ConnectionSeen) {
        ConnectionState = QStringLiteral("Offline");
    }
}

bool Connection::ConnectInternet() { return m_dialer(true); }

bool Connection::DisconnectInternet() { return m_dialer(false); }
