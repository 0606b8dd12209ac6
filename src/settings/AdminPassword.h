#pragma once

#include <QString>

// The administrator password of the settings editor. The settings file keeps
// it as one text value "pbkdf2-sha256$<iterations>$<salt>$<key>" (salt and key
// in base64 without padding): PBKDF2 with HMAC-SHA-256 over the UTF-8 password
// and a random salt. A value without that prefix is a password written in
// clear by an older installation and is still accepted as it is.
class AdminPassword {
public:
    static constexpr int kIterations = 100000;

    // A new hash with a fresh random salt. An empty password gives "".
    static QString hash(const QString &password, int iterations = kIterations);
    // True when `entry` is the password that `stored` holds. An empty entry or
    // an empty stored value never matches; a malformed hash matches nothing.
    static bool verify(const QString &entry, const QString &stored);
    static bool isHash(const QString &stored);
    // No password configured: the administrator must choose one first.
    static bool isUnset(const QString &stored) { return stored.isEmpty(); }
};
