// Fetches a web address anew into a file: streamed to disk, bounded in size, the last request wins.
#include "platform/Download.h"

#include "platform/ConfinedWriter.h"
#include "platform/Paths.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryFile>

namespace {

constexpr qint64 kPiece = 64 * 1024;   // what the reply holds at most before it is written out

// Appends what the reply holds to `part`; false when that would pass the limit
// or the write fails.
bool takeIn(QNetworkReply *reply, QTemporaryFile *part)
{
    if (part->pos() + reply->bytesAvailable() > Download::MaximumSize)
        return false;
    const QByteArray bytes = reply->readAll();
    return part->write(bytes) == bytes.size();
}

bool copy(QIODevice &from, QIODevice &to)
{
    if (!from.seek(0))
        return false;
    while (!from.atEnd()) {
        const QByteArray bytes = from.read(kPiece);
        if (bytes.isEmpty() || to.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

} // namespace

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
    drop(localFile);
    auto *part = new QTemporaryFile(QDir(QDir::tempPath()).filePath(QStringLiteral("qorv-cache-XXXXXX")));
    if (!part->open()) {
        delete part;
        return false;
    }
    QNetworkRequest request(source);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_network->get(request);
    reply->setReadBufferSize(kPiece);
    part->setParent(reply);   // goes with the reply, and the temporary file with it
    m_running.insert(localFile, reply);

    const auto giveUp = [this, localFile] {
        drop(localFile);
        emit finished(localFile, false);
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, giveUp] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > MaximumSize)
            giveUp();
    });
    connect(reply, &QNetworkReply::readyRead, this, [reply, part, giveUp] {
        if (!takeIn(reply, part))
            giveUp();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, part, localFile, folder, name] {
        m_running.remove(localFile);
        reply->deleteLater();
        bool ok = reply->error() == QNetworkReply::NoError && takeIn(reply, part) && part->flush();
        if (ok)
            ok = ConfinedWriter::write(folder, name, [part](QIODevice &file) { return copy(*part, file); });
        emit finished(localFile, ok);
    });
    return true;
}

void Download::drop(const QString &localFile)
{
    QNetworkReply *reply = m_running.take(localFile);
    if (!reply)
        return;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void Download::cancelAll()
{
    const QStringList running = m_running.keys();
    for (const QString &localFile : running) {
        drop(localFile);
        emit finished(localFile, false);
    }
}
