#pragma once

#include <QString>
#include <optional>

class Registry;

// The program needs a browser engine of major version 5 or later.
class VersionGate {
public:
    static QString message();
    // True when the version text's major number (before the first full stop) is a number >= 5.
    static bool passes(const std::optional<QString> &version);
    static std::optional<QString> engineVersion(const Registry &registry);
};
