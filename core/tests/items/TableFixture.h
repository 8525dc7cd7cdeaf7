#pragma once

// The table tests' starting point: a table of a given frame on the item tests' document, with
// one column per caption.

#include "core/tests/items/ItemsFixture.h"

#include <QString>
#include <initializer_list>

namespace kvt::test {

class TableTest : public ItemsTest {
protected:
    // A table 100 mm wide and aHeight base units high at (0, 0), with columns named by
    // aFields (each also its caption).
    TTable* NewTable(int64_t aHeight, std::initializer_list<const char*> aFields = {}) {
        auto* t = static_cast<TTable*>(doc->AddBaseTable(0, 0, 100000, aHeight));
        for (const char* f : aFields)
            t->AddColumn(QString::fromLatin1(f), QString::fromLatin1(f));
        return t;
    }

    static std::vector<float> Percents(const TVLRBaseTable& aTable) {
        std::vector<float> p;
        for (int32_t i = 1; i <= aTable.ColumnCount(); ++i)
            p.push_back(aTable.GetColumn(i)->Percent());
        return p;
    }

    // The first aCount positions of the current table.
    static std::vector<int32_t> Positions(const TVLRBaseTable& aTable, int32_t aCount) {
        std::vector<int32_t> p;
        for (int32_t i = 0; i < aCount; ++i)
            p.push_back(aTable.GetLinePos(i));
        return p;
    }
};

} // namespace kvt::test
