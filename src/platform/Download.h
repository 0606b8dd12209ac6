#pragma once

#include <QHash>
#include <QObject>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches an address anew into a local file, written whole. A later request
// for the same file replaces an earlier one still running, so the last
// request wins.
class Download : public QObject {
    Q_OBJECT
public:
    explicit Download(QObject *parent = nullptr);

    // False when the address cannot be fetched at all (no scheme the service
    // speaks); the file is then left as it was.
    bool start(const QUrl &source, const QString &localFile);
    // Cancels every download still running: their files stay as they were, and
    // finished() reports each of them as failed.
    void cancelAll();

signals:
    void finished(const QString &localFile, bool ok);

private:
    QNetworkAccessManager *m_network;
    QHash<QString, QNetworkReply *> m_running;
};
