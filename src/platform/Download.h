#pragma once

#include <QHash>
#include <QObject>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches a web address (http or https) anew into a file of a folder, written
// whole through the ConfinedWriter (the name comes from outside text). A later
// request for the same file replaces an earlier one still running, so the last
// request wins.
class Download : public QObject {
    Q_OBJECT
public:
    explicit Download(QObject *parent = nullptr);

    // False when the address is no web address or the confined writer refuses
    // `name` in `folder`; the file is then left as it was. The writer's check
    // runs again when the bytes arrive.
    bool start(const QUrl &source, const QString &folder, const QString &name);
    // Cancels every download still running: their files stay as they were, and
    // finished() reports each of them as failed.
    void cancelAll();

signals:
    // `localFile` is the folder and the name joined; ok is false when nothing was written.
    void finished(const QString &localFile, bool ok);

private:
    QNetworkAccessManager *m_network;
    QHash<QString, QNetworkReply *> m_running;
};
