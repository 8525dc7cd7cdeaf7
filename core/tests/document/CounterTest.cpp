// Counters: the numbered texts of a print-merge run, their limits, the label count and the
// records.

#include "RecordTestUtil.h"
#include "TestLabel.h"

#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

class CounterTest : public ::testing::Test {
protected:
    TTestLabel doc;
    TVLRCounter& c = *TVLRCounter::Create(&doc);

    // The texts of n labels of a run.
    QStringList Run(int n) {
        c.Reset();
        QStringList texts{c.Value()};
        for (int i = 1; i < n; ++i) {
            c.Next();
            texts << c.Value();
        }
        return texts;
    }
};

} // namespace

TEST_F(CounterTest, NewCounter) {
    EXPECT_EQ(doc.CounterCount(), 1);
    EXPECT_EQ(doc.Counter(1), &c);
    EXPECT_EQ(c.NumFrom(), 1);
    EXPECT_EQ(c.NumTo(), 100);
    EXPECT_EQ(c.Step(), 1);
    EXPECT_EQ(c.Repetition(), 1);
    EXPECT_EQ(c.NumLabs(), 0);
    c.CalcNumLabs();
    EXPECT_EQ(c.NumLabs(), 100);
}

TEST_F(CounterTest, RunsWithFormatRepetitionAndTexts) {
    struct TCase {
        const char* Name;
        int64_t From, To;
        int32_t Step;
        int16_t Repeat;
        const char* Format;
        const char* Before;
        const char* After;
        int Labels;
        QStringList Texts;
        int32_t NumLabs;
    };
    const TCase cases[] = {
        {"repetition and zero placeholders",
         1,
         3,
         1,
         2,
         "000",
         "N-",
         "",
         7,
         {"N-001", "N-001", "N-002", "N-002", "N-003", "N-003", "N-003"},
         6},
        {"step 3 reaches the last number",
         1,
         10,
         3,
         1,
         "",
         "",
         "",
         5,
         {"1", "4", "7", "10", "10"},
         4},
        {"step past the end", 1, 9, 3, 1, "", "", "", 4, {"1", "4", "7", "7"}, 3},
        {"negative numbers in plain digits",
         -5,
         -3,
         1,
         1,
         "",
         "",
         " pcs",
         3,
         {"-5 pcs", "-4 pcs", "-3 pcs"},
         3},
        {"grouping and literal text",
         999,
         1001,
         2,
         1,
         "#,##0 'kg'",
         "",
         "",
         2,
         {"999 kg", "1,001 kg"},
         2},
        {"one number", 7, 7, 1, 3, "", "#", "", 4, {"#7", "#7", "#7", "#7"}, 3},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        c.SetNumTo(INT64_MAX); // so that any NumFrom is accepted as given
        c.SetNumFrom(k.From);
        c.SetNumTo(k.To);
        c.SetStep(k.Step);
        c.SetRepeat(k.Repeat);
        c.SetFormat(k.Format);
        c.SetTextBefore(k.Before);
        c.SetTextAfter(k.After);
        c.CalcNumLabs();
        EXPECT_EQ(Run(k.Labels), k.Texts);
        EXPECT_EQ(c.NumLabs(), k.NumLabs);
    }
}

TEST_F(CounterTest, NumLabsCountsEveryNumberTheRunPrints) {
    // Step 3 on 1..10 prints 1, 4, 7 and 10: four labels, not 10 div 3.
    c.SetNumTo(10);
    c.SetStep(3);
    EXPECT_EQ(c.NumLabs(), 4);
    c.SetRepeat(2);
    EXPECT_EQ(c.NumLabs(), 8);
    // The whole Int64 range: the count saturates.
    c.SetNumFrom(INT64_MIN);
    c.SetNumTo(INT64_MAX);
    c.SetStep(1);
    EXPECT_EQ(c.NumLabs(), INT32_MAX);
}

TEST_F(CounterTest, SettersKeepTheLimits) {
    c.SetNumTo(20);
    c.SetNumFrom(50);
    EXPECT_EQ(c.NumTo(), 50);
    c.SetNumFrom(10);
    c.SetNumTo(5);
    EXPECT_EQ(c.NumFrom(), 5);
    c.SetRepeat(0);
    EXPECT_EQ(c.Repetition(), 1);
    c.SetStep(0);
    EXPECT_EQ(c.Step(), 1);
    c.SetStep(-4);
    EXPECT_EQ(c.Step(), 1);
    EXPECT_FALSE(doc.Modified());
}

TEST_F(CounterTest, NextNeverOverflows) {
    c.SetNumTo(INT64_MAX);
    c.SetNumFrom(INT64_MAX - 1);
    c.SetStep(5);
    c.Reset();
    c.Next();
    EXPECT_EQ(c.Counter(), INT64_MAX - 1);
    EXPECT_EQ(c.Value(), QString::number(INT64_MAX - 1));
}

TEST_F(CounterTest, MoveTo) {
    struct TCase {
        int64_t To;
        int16_t Repeat;
        int32_t Step;
        int32_t Label;
        const char* Text;
    };
    const TCase cases[] = {
        {10, 2, 1, 4, "2"},   {10, 2, 1, 1, "1"}, {10, 2, 1, -3, "1"},        {10, 2, 1, 20, "10"},
        {10, 2, 1, 21, "10"}, {10, 1, 3, 3, "7"}, {10, 3, 4, INT32_MAX, "9"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Label);
        c.SetNumTo(k.To);
        c.SetRepeat(k.Repeat);
        c.SetStep(k.Step);
        c.MoveTo(k.Label);
        EXPECT_EQ(c.Value(), k.Text);
        // The same place as the run reaches label by label.
        if (k.Label > 0 && k.Label < 40) {
            EXPECT_EQ(Run(k.Label).back(), k.Text);
        }
    }
    // After MoveTo the run continues from there.
    c.SetNumTo(10);
    c.SetStep(1);
    c.SetRepeat(2);
    c.MoveTo(4);
    c.Next();
    EXPECT_EQ(c.Value(), "3");
}

namespace {

const char* kCounterRecord = R"(
    03 4E 75 6D                     # Name "Num"
    05 00 00 00 00 00 00 00         # NumFrom 5
    E8 03 00 00 00 00 00 00         # NumTo 1000
    02 00 00 00                     # Step 2
    03 00                           # Repetition 3 (Int16)
    03 30 30 30                     # Format "000"
    02 4E 2D                        # TextBefore "N-"
    01 21                           # TextAfter "!"
)";

} // namespace

TEST_F(CounterTest, BinaryRecord) {
    c.SetName("Num");
    c.SetNumFrom(5);
    c.SetNumTo(1000);
    c.SetStep(2);
    c.SetRepeat(3);
    c.SetFormat("000");
    c.SetTextBefore("N-");
    c.SetTextAfter("!");
    EXPECT_EQ(Written([&](TBinaryWriter& w) { c.WriteData(w); }).toHex(' '),
              Hex(kCounterRecord).toHex(' '));

    TVLRCounter& read = *TVLRCounter::Create(&doc);
    ASSERT_TRUE(ReadAll(Hex(kCounterRecord), [&](TBinaryReader& r) { read.ReadData(3200, r); }));
    EXPECT_EQ(read.Name(), "Num");
    EXPECT_EQ(read.NumLabs(), (995 / 2 + 1) * 3);
    read.Reset();
    EXPECT_EQ(read.Value(), "N-005!");
    ExpectEveryTruncationRefused(Hex(kCounterRecord),
                                 [&](TBinaryReader& r) { read.ReadData(3200, r); });
}

TEST_F(CounterTest, ReadersKeepTheLimits) {
    // NumFrom 50 above NumTo 20, step 0, repetition 0: the merge would divide by zero or never
    // end.
    const QByteArray bytes = Hex(R"(
        00  32 00 00 00 00 00 00 00  14 00 00 00 00 00 00 00  00 00 00 00  00 00  00 00 00)");
    ASSERT_TRUE(ReadAll(bytes, [&](TBinaryReader& r) { c.ReadData(3200, r); }));
    EXPECT_EQ(c.NumFrom(), 20);
    EXPECT_EQ(c.NumTo(), 20);
    EXPECT_EQ(c.Step(), 1);
    EXPECT_EQ(c.Repetition(), 1);
    EXPECT_EQ(c.NumLabs(), 1);

    TVLRCounter& j = *TVLRCounter::Create(&doc);
    j.ReadJson(3200, ParseJson(QByteArray(R"({"NumFrom":9,"NumTo":3,"Step":-2,"Repeat":0})")));
    EXPECT_EQ(j.NumFrom(), 3);
    EXPECT_EQ(j.Step(), 1);
    EXPECT_EQ(j.Repetition(), 1);
    EXPECT_EQ(j.NumLabs(), 1);
}

TEST_F(CounterTest, JsonRecord) {
    c.SetName("Num");
    c.SetNumTo(INT64_MAX);
    c.SetNumFrom(5000000000);
    c.SetStep(2);
    c.SetRepeat(3);
    c.SetFormat("000");
    c.SetTextBefore("N-");
    c.SetTextAfter("!");
    TJson counters = TJson::array();
    c.WriteJson(counters);
    EXPECT_EQ(JsonToString(counters),
              R"([{"Name":"Num","NumFrom":5000000000,"NumTo":9223372036854775807,"Step":2,)"
              R"("Repeat":3,"Format":"000","Before":"N-","After":"!"}])");

    TVLRCounter& read = *TVLRCounter::Create(&doc);
    read.ReadJson(3200, ParseJson(JsonToUtf8(counters))[0]);
    EXPECT_EQ(Written([&](TBinaryWriter& w) { read.WriteData(w); }),
              Written([&](TBinaryWriter& w) { c.WriteData(w); }));
    EXPECT_EQ(read.NumLabs(), INT32_MAX);
}
