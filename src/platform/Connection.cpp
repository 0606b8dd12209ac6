// The internet connection: its probed state and the dialer behind connecting and disconnecting.
#include "platform/Connection.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QList>

namespace {

// Route flags, as the system's routing tables give them.
constexpr uint kRouteUp = 0x0001;
constexpr uint kRouteRejects = 0x0200;

// The rows of a routing table, each cut at its blanks; the IPv4 table begins with a heading.
QList<QList<QByteArray>> rowsOf(QByteArrayView table)
{
    QList<QList<QByteArray>> rows;
    for (const QByteArray &line : table.toByteArray().split('\n'))
        if (QList<QByteArray> fields = line.simplified().split(' '); !fields.value(0).isEmpty())
            rows << fields;
    return rows;
}

bool isDefault(const QByteArray &destination, const QByteArray &mask, const QByteArray &flags, const QByteArray &device)
{
    bool ok = false;
    const uint f = flags.toUInt(&ok, 16);
    return ok && destination.count('0') == destination.size() && mask.count('0') == mask.size()
        && (f & kRouteUp) && !(f & kRouteRejects) && device != "lo";
}

QByteArray readAll(const char *path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool routeProbe()
{
    return Connection::hasDefaultRoute(readAll("/proc/net/route"), readAll("/proc/net/ipv6_route"));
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

Connection::Connection() : m_probe(routeProbe), m_dialer(networkManagerDialer) {}

void Connection::setProbe(Probe probe) { m_probe = probe ? std::move(probe) : Probe(routeProbe); }

bool Connection::hasDefaultRoute(QByteArrayView ipv4, QByteArrayView ipv6)
{
    // IPv4: Iface Destination Gateway Flags RefCnt Use Metric Mask ...
    for (const QList<QByteArray> &row : rowsOf(ipv4))
        if (row.size() >= 8 && row[0] != "Iface" && isDefault(row[1], row[7], row[3], row[0]))
            return true;
    // IPv6: destination, its prefix length, source, its prefix length, next hop, metric, use, references, flags, device.
    for (const QList<QByteArray> &row : rowsOf(ipv6))
        if (row.size() >= 10 && isDefault(row[0], row[1], row[8], row[9]))
            return true;
    return false;
}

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
