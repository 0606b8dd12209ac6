#include "platform/Download.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>

Download::Download(QObject *parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
}

bool Download::start(const QUrl &source, const QString &localFile)
{
    const QString scheme = source.scheme().toLower();
    if (!source.isValid() || !(scheme == QLatin1String("http") || scheme == QLatin1String("https")
                               || scheme == QLatin1String("ftp") || scheme == QLatin1String("file")))
        return false;
    if (QNetworkReply *older = m_running.take(localFile)) {
        older->disconnect(this);
        older->abort();
        older->deleteLater();
    }
    QNetworkRequest request(source);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_network->get(request);
    m_running.insert(localFile, reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply, localFile] {
        m_running.remove(localFile);
        reply->deleteLater();
        bool ok = reply->error() == QNetworkReply::NoError;
        if (ok) {
            QSaveFile file(localFile);
            ok = file.open(QIODevice::WriteOnly) && file.write(reply->readAll()) >= 0 && file.commit();
        }
        emit finished(localFile, ok);
    });
    return true;
}

void Download::cancelAll()
{
    const auto running = m_running;
    m_running.clear();
    for (auto it = running.begin(); it != running.end(); ++it) {
        it.value()->disconnect(this);
        it.value()->abort();
        it.value()->deleteLater();
        emit finished(it.key(), false);
    }
}
