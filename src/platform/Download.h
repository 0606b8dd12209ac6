#pragma once

#include <QHash>
#include <QObject>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches a web address (http or https) anew into a file of a folder, written
// whole through the ConfinedWriter (the name comes from outside text). The
// bytes go to a temporary file as they arrive, never all into memory, and a
// reply longer than MaximumSize is given up. A later request for the same file
// replaces an earlier one still running, so the last request wins.
class Download : public QObject {
    Q_OBJECT
public:
    // The most one download brings: far above a page's own HTML.
    static constexpr qint64 MaximumSize = 16 * 1024 * 1024;

    explicit Download(QObject *parent = nullptr);

    // False when the address is no web address or the confined writer refuses
    // `name` in `folder`; the file is then left as it was. The writer's check
    // runs again when the bytes have arrived.
    bool start(const QUrl &source, const QString &folder, const QString &name);
    // Cancels every download still running: their files stay as they were, and
    // finished() reports each of them as failed.
    void cancelAll();

signals:
    // `localFile` is the folder and the name joined; ok is false when nothing
    // was written (the fetch failed or was cancelled, or the reply was too long).
    void finished(const QString &localFile, bool ok);

private:
    // Stops the download of `localFile`, if one runs, without reporting it.
    void drop(const QString &localFile);

    QNetworkAccessManager *m_network;
    QHash<QString, QNetworkReply *> m_running;
};
