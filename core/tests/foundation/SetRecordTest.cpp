#include "core/foundation/Set.h"
#include "core/rtl/RecordPrimitives.h"

#include "core/tests/rtl/QtPrinters.h"
#include "core/tests/rtl/RecordBuffer.h"

#include <gtest/gtest.h>

namespace kvt {
namespace {

enum TTestColour { tcRed, tcGreen, tcBlue, tcGrey };
using TTestColours = TSet<TTestColour, 1>;
enum TTestWide { twA, twB = 9 };
using TTestWideSet = TSet<TTestWide, 2>;
using Record = RecordBuffer;

TEST(RecordPrimitives, SetsAreStoredAsTheirMask) {
    Record r;
    WriteSet(r.writer, TTestColours{tcRed, tcGrey}); // ordinals 0 and 3: mask 9
    WriteSet(r.writer, TTestWideSet{twB});
    WriteSet(r.writer, TTestColours::FromMask(0xF0)); // bits of no member survive a round trip
    EXPECT_EQ(r.Hex(), QByteArray("09"
                                  "0002"
                                  "f0"));
    r.Rewind();
    const auto colours = ReadSet<TTestColours>(r.reader);
    EXPECT_TRUE(colours.Contains(tcRed));
    EXPECT_TRUE(colours.Contains(tcGrey));
    EXPECT_FALSE(colours.Contains(tcGreen));
    EXPECT_TRUE(ReadSet<TTestWideSet>(r.reader).Contains(twB));
    EXPECT_EQ(ReadSet<TTestColours>(r.reader).Mask(), 0xF0);
    EXPECT_THROW(ReadSet<TTestWideSet>(r.reader), EReadError);
}

} // namespace
} // namespace kvt
