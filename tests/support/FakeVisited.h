#pragma once

#include "browser/VisitedAddresses.h"

// A visited-address list kept as a plain list, for tests of the parts that read it.
class FakeVisited : public VisitedAddresses {
public:
    QStringList list;
    QStringList entries() const override { return list; }
    void append(const QString &address) override { list << address; }
    void removeDuplicates() override { list.removeDuplicates(); }
};
