#pragma once

// A table of field values expected on given records of a data source, and its check: every
// source kind answers DataValue the same way, so one loop serves them all.

#include "core/document/Data.h"

#include <gtest/gtest.h>
#include <span>

namespace kvt::test {

struct TRecordValueCase {
    int32_t Record;
    const char* Field;
    const char* Format;
    const char16_t* Text;
};

inline void ExpectRecordValues(TVLRData& aData, std::span<const TRecordValueCase> aCases) {
    for (const TRecordValueCase& c : aCases) {
        aData.SetPos(c.Record);
        EXPECT_EQ(aData.DataValue(QString::fromLatin1(c.Field), QString::fromLatin1(c.Format)),
                  QString::fromUtf16(c.Text))
            << c.Record << " " << c.Field << " " << c.Format;
    }
}

} // namespace kvt::test
