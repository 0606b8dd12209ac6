// The settings editor's administrator password, kept as a salted PBKDF2 hash.
#include "settings/AdminPassword.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include <optional>

namespace {

const QLatin1String kScheme("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
constexpr int kMaxIterations = 10000000;   // a hand-edited value must not freeze the dialog
constexpr auto kBase64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, kKeyBytes);
}

// Looks at every byte whatever the contents, so the time taken does not tell
// how much of the value was right.
bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

std::optional<QByteArray> fromBase64(const QString &text)
{
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(), kBase64
                                                       | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return result.decoded;
}

} // namespace

QString AdminPassword::hash(const QString &password, int iterations)
{
    if (password.isEmpty() || iterations < 1)
        return QString();
    quint32 words[kSaltBytes / 4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray salt(reinterpret_cast<const char *>(words), kSaltBytes);
    const QByteArray key = derive(password, salt, iterations);
    return kScheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$')
        + QString::fromLatin1(salt.toBase64(kBase64)) + QLatin1Char('$') + QString::fromLatin1(key.toBase64(kBase64));
}

bool AdminPassword::isHash(const QString &stored)
{
    return stored.startsWith(kScheme + QLatin1Char('$'));
}

bool AdminPassword::verify(const QString &entry, const QString &stored)
{
    if (entry.isEmpty() || stored.isEmpty())
        return false;
    if (!isHash(stored))
        return constantTimeEquals(entry.toUtf8(), stored.toUtf8());

    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    const auto salt = fromBase64(parts.at(2));
    const auto key = fromBase64(parts.at(3));
    if (!ok || iterations < 1 || iterations > kMaxIterations || !salt || salt->isEmpty() || !key
        || key->size() != kKeyBytes)
        return false;
    return constantTimeEquals(derive(entry, *salt, iterations), *key);
}
