#pragma once

#include "platform/LineIndex.h"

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
    // The entries appended since the list's revision was `revision`, in the
    // order they came (repeats among them included, though they may have gone
    // again); none when the list cannot tell, its rows having been replaced or
    // put in since otherwise than by appending. Removed entries add nothing.
    virtual std::optional<QStringList> addedSince(quint64 revision) const
    {
        Q_UNUSED(revision);
        return std::nullopt;
    }
    // True while the list is still being read from where it is kept: append()
    // and revision() then answer at once, and the window's
    // visitedAddressesRead() comes once it is complete; any other member waits
    // for it to be complete.
    virtual bool isReading() const { return false; }
    // An index of every entry (LineIndex::hash, row for row), for the caller to
    // keep, when no entry repeats another; none otherwise, or when the list
    // keeps no such index.
    virtual std::optional<LineIndex> indexOfEntries() { return std::nullopt; }
};
