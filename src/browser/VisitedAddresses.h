#pragma once

#include <QStringList>

// The visited-address list of all sessions, as the main window sees it: the
// history window owns it; the address bar reads it and removes its duplicates.
class VisitedAddresses {
public:
    virtual ~VisitedAddresses() = default;
    virtual QStringList entries() const = 0;
    virtual void append(const QString &address) = 0;
    // Removes repeated entries, the first occurrence of each staying in place.
    virtual void removeDuplicates() = 0;
};
