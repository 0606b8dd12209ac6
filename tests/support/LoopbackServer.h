#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

// A tiny HTTP server on 127.0.0.1 for tests: serves fixed bodies by path.
class QTcpSocket;

class LoopbackServer : public QObject {
    Q_OBJECT
public:
    explicit LoopbackServer(QObject *parent = nullptr);
    bool isListening() const { return m_server.isListening(); }
    void serve(const QString &path, const QByteArray &body, const QByteArray &contentType = "text/html; charset=windows-1252",
               int status = 200);
    // A path whose request is read and never answered: the page stays loading.
    void hold(const QString &path) { m_held.insert(path); }
    // A path whose page is answered with `start` and then never ends: the page
    // is shown while it stays loading.
    void serveUnfinished(const QString &path, const QByteArray &start) { m_unfinished.insert(path, start); }
    // A path answered with a body that never ends: `chunk` again and again, as
    // fast as the client reads, until the client goes away.
    void serveEndless(const QString &path, const QByteArray &chunk, const QByteArray &contentType = "text/html");
    QUrl url(const QString &path) const;
    int requests(const QString &path) const { return m_requests.value(path); }
    // Every path asked for so far (with its query), in the order of the requests.
    QStringList requestedPaths() const { return m_order; }
    // The bytes of endless bodies sent so far, and whether each such client has gone.
    qint64 endlessBytesSent() const { return m_endlessSent; }
    int endlessClientsGone() const { return m_endlessGone; }

private:
    struct Resource {
        QByteArray body;
        QByteArray type;
        int status = 200;
    };
    void onConnection();
    void sendEndless(QTcpSocket *socket, const QByteArray &chunk);
    QTcpServer m_server;
    QHash<QString, Resource> m_resources;
    QHash<QString, int> m_requests;
    QSet<QString> m_held;
    QHash<QString, QByteArray> m_unfinished;
    QHash<QString, Resource> m_endless;
    QStringList m_order;
    qint64 m_endlessSent = 0;
    int m_endlessGone = 0;
};
