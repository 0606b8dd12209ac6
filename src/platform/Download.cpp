#include "platform/Download.h"

#include "platform/ConfinedWriter.h"
#include "platform/Paths.h"

#include <QDir>

#include <QNetworkAccessManager>
#include <QNetworkReply>

Download::Download(QObject *parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
}

bool Download::start(const QUrl &source, const QString &folder, const QString &name)
{
    const QString scheme = source.scheme().toLower();
    if (!source.isValid() || !(scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return false;
    if (!ConfinedWriter::allows(folder, name))
        return false;
    const QString localFile = QDir(Paths::local(folder)).filePath(name);
    if (QNetworkReply *older = m_running.take(localFile)) {
        older->disconnect(this);
        older->abort();
        older->deleteLater();
    }
    QNetworkRequest request(source);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_network->get(request);
    m_running.insert(localFile, reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply, localFile, folder, name] {
        m_running.remove(localFile);
        reply->deleteLater();
        bool ok = reply->error() == QNetworkReply::NoError;
        if (ok)
            ok = ConfinedWriter::write(folder, name, reply->readAll());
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
