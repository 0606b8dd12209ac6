// A tiny HTTP server on 127.0.0.1 for tests: fixed bodies, stalled pages and endless bodies.
#include "LoopbackServer.h"

#include <QTcpSocket>

LoopbackServer::LoopbackServer(QObject *parent) : QObject(parent)
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackServer::onConnection);
}

void LoopbackServer::serve(const QString &path, const QByteArray &body, const QByteArray &contentType, int status)
{
    m_resources.insert(path, {body, contentType, status});
}

void LoopbackServer::serveEndless(const QString &path, const QByteArray &chunk, const QByteArray &contentType)
{
    m_endless.insert(path, {chunk, contentType, 200});
}

void LoopbackServer::sendEndless(QTcpSocket *socket, const QByteArray &chunk)
{
    // No length and no end: the body goes on while the client reads. A new
    // piece is written whenever the last one has left, so the server itself
    // holds little.
    connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket, chunk] {
        if (socket->bytesToWrite() == 0 && socket->state() == QAbstractSocket::ConnectedState) {
            m_endlessSent += chunk.size();
            socket->write(chunk);
        }
    });
    connect(socket, &QTcpSocket::disconnected, this, [this] { ++m_endlessGone; });
    m_endlessSent += chunk.size();
    socket->write(chunk);
}

QUrl LoopbackServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void LoopbackServer::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        auto *buffer = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
            delete buffer;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const int end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
            buffer->remove(0, end + 4);
            const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
            m_requests[path] += 1;
            m_order << path;
            if (m_held.contains(path))
                return;
            if (const auto unfinished = m_unfinished.constFind(path); unfinished != m_unfinished.constEnd()) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=windows-1252\r\n\r\n" + *unfinished);
                return;
            }
            if (const auto endless = m_endless.constFind(path); endless != m_endless.constEnd()) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + endless->type + "\r\nConnection: close\r\n\r\n");
                sendEndless(socket, endless->body);
                return;
            }
            const auto it = m_resources.constFind(path);
            const Resource r = it != m_resources.constEnd() ? *it : Resource{"not found", "text/plain", 404};
            QByteArray reply = "HTTP/1.1 " + QByteArray::number(r.status) + (r.status == 200 ? " OK" : " Error")
                               + "\r\nContent-Type: " + r.type + "\r\nContent-Length: " + QByteArray::number(r.body.size())
                               + "\r\nConnection: close\r\n\r\n" + r.body;
            socket->write(reply);
            socket->disconnectFromHost();
        });
    }
}
