#pragma once

#include <QStringList>

#include <optional>

// The visited-address list of all sessions, as the main window sees it: the
// history window owns it; the address bar reads it and removes its duplicates.
class VisitedAddresses {
public:
    virtual ~VisitedAddresses() = default;
    virtual QStringList entries() const = 0;
    virtual void append(const QString &address) = 0;
    // Removes repeated entries, the first occurrence of each staying in place.
    virtual void removeDuplicates() = 0;
    // A number that changes whenever the list changes, so that a reader can
    // tell it is the list it last saw; none when the list keeps no such number.
    virtual std::optional<quint64> revision() const { return std::nullopt; }
};
