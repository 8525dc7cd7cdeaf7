#pragma once

// A table of field values expected on given records of a data source, and its check: every
// source kind answers DataValue the same way, so one loop serves them all.

#include "core/document/merge/Data.h"
#include "core/rtl/Exception.h"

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

// A field of a record as a strict run reads it (SetStrictValues): its text, or "error: " and
// the message the read raised.
inline QString StrictValueOf(TVLRData& aData, int32_t aRecord, const char* aField) {
    aData.SetStrictValues(true);
    aData.SetPos(aRecord);
    try {
        return aData.DataValue(QString::fromLatin1(aField), {});
    } catch (const Exception& e) {
        return QStringLiteral("error: ") + e.Message();
    }
}

// A table of fields as a strict run reads them: the text, or "error: " and the message.
struct TStrictValueCase {
    int32_t Record;
    const char* Field;
    QString Expected;
};

inline void ExpectStrictValues(TVLRData& aData, std::span<const TStrictValueCase> aCases) {
    for (const TStrictValueCase& c : aCases)
        EXPECT_EQ(StrictValueOf(aData, c.Record, c.Field), c.Expected)
            << c.Record << " " << c.Field;
}

} // namespace kvt::test
