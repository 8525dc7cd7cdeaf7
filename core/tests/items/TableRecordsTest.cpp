// The table's binary record and JSON object: golden bytes, key order, round trips, what the
// readers repair (clear alphas, clamped interline) and what they refuse (a column count the
// stream cannot hold).

#include "core/document/files/RecordHelpers.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/document/RecordTestUtil.h"
#include "core/tests/items/TableFixture.h"

namespace kvt::test {
namespace {

// A default cell up to its text: 8 mm high, 6 mm font, left, centred, not filled, white,
// no gradient, plain "Arial" in black.
const char* const kDefaultCellStart = R"(
  401F0000 70170000   # height 8000, font height 6000
  0000 0100           # haLeft, vaCenter as Int16
  00 FFFFFFFF         # not filled, white
  0000 FFFFFFFF       # grNone, gradient colour
  00 00 00 00         # bold, italic, underline, strikeout
  05 417269616C       # "Arial"
  000000FF            # font colour
)";
const char* const kInterline1 = "0000803F # interline 1.0";

// The record of the table the golden test builds, in three pieces: up to the column count,
// the count, the columns.
QByteArray GoldenHead() {
    return Hex(R"(
      13000000                                 # itTable
      01000000 0141 0000 000000FF 64000000 00000000 0F000000   # InID 1, "A", header
      0200 0000000000000000 0000000000000000 A086010000000000 50C3000000000000
      01 FFFFFFFF                              # filled, white
      # title
      01 88130000 A00F0000                     # visible, 5 mm, 4 mm font
      00 FFFFFFFF 00 00 00 00                  # not filled, white, plain
      05 417269616C 000000FF                   # "Arial", black
      0000 0000                                # haLeft, vaTop
      0000803F 01 54                           # interline 1.0, "T"
      # table
      0300 64000000 000000FF                   # gtBoth, grid 0.1 mm black
      00000000 00000000                        # padding
      05 6C696E6573                            # detail "lines"
      01 01                                    # FixedSize, BottomFooter
    )");
}

QByteArray GoldenColumns() {
    const QByteArray cell = Hex(kDefaultCellStart);
    const QByteArray one = Hex(kInterline1);
    return Hex("00004842 00 0171 00") + cell + Hex("0151") + one + // 50 %, "q", header "Q"
           Hex("01 64000000 000000FF") +                           // visible, pen, border
           cell + Hex("0151") + one +                              // row "Q"
           cell + Hex("00") + one +                                // footer, no text
           Hex("0400 64000000 000000FF 04 302E3030") +             // foSum, "0.00"
           Hex("00004842 00 0170 00") + cell + Hex("0150") + one + // 50 %, "p", header "P"
           Hex("01 64000000 000000FF") + cell + Hex("0150") + one + cell + Hex("00") + one +
           Hex("0000 64000000 000000FF 00"); // foNone
}

QByteArray Count(int32_t aCount) {
    return Written([&](TBinaryWriter& w) { w.WriteInt32(aCount); });
}

// A one-item document stream around a record.
QByteArray Stream(const QByteArray& aRecord) {
    return Written([&](TBinaryWriter& w) {
               w.WriteInt32(KVTFormatVersion);
               w.WriteInt32(1);
           }) +
           aRecord;
}

class TableRecords : public TableTest {
protected:
    TTable* Golden() {
        TTable* t = NewTable(50000);
        t->SetID(QStringLiteral("A"));
        t->Title()->SetVisible(true);
        t->Title()->SetText(QStringLiteral("T"));
        t->SetDetail(QStringLiteral("lines"));
        TVLRColumn* q = t->AddColumn(QStringLiteral("Q"), QStringLiteral("q"));
        q->ColumnFoot()->SetFooter(foSum);
        q->ColumnFoot()->SetFormat(QStringLiteral("0.00"));
        t->AddColumn(QStringLiteral("P"), QStringLiteral("p"));
        return t;
    }
};

TEST_F(TableRecords, GoldenBinaryRecord) {
    TTable* t = Golden();
    EXPECT_EQ(RecordOf(*t), GoldenHead() + Count(2) + GoldenColumns());

    TItemsTestLabel target;
    auto* back = static_cast<TTable*>(RoundTrip(target));
    ASSERT_EQ(back->ColumnCount(), 2);
    EXPECT_EQ(RecordOf(*back), RecordOf(*t));
    EXPECT_EQ(back->UpdateIndex(), -1);
    EXPECT_EQ(back->PosCount(), 2 + 1 + 1 + 3) << "laid out after reading";
}

TEST_F(TableRecords, BinaryReaderMakesClearColoursOpaque) {
    QByteArray columns = GoldenColumns();
    const QByteArray black = Hex("000000FF");
    // The first header's font colour.
    const qsizetype at = columns.indexOf(black);
    columns.replace(at, 4, Hex("33221100"));
    QByteArray head = GoldenHead();
    head.replace(head.lastIndexOf(Hex("64000000 000000FF")) + 4, 4, Hex("99887700"));
    doc->LoadKinds(Stream(head + Count(2) + columns));
    auto* t = static_cast<TTable*>(doc->GetItem(doc->GetItemsCount()));
    EXPECT_EQ(t->GridColor(), 0xFF778899u);
    EXPECT_EQ(t->GetColumn(1)->ColumnHead()->FontColor(), 0xFF112233u);
}

// The count comes from the file: a negative one or one the bytes left cannot hold is refused
// before any column is made, and the read leaves nothing behind.
TEST_F(TableRecords, ImpossibleColumnCountsAreRefused) {
    const int32_t counts[] = {-1, 3, 1000000, INT32_MAX};
    for (const int32_t n : counts) {
        TItemsTestLabel target;
        EXPECT_THROW(target.LoadKinds(Stream(GoldenHead() + Count(n) + GoldenColumns())),
                     EReadError)
            << n;
        EXPECT_EQ(target.GetItemsCount(), 0) << n;
    }
    TItemsTestLabel target;
    target.LoadKinds(Stream(GoldenHead() + Count(0)));
    EXPECT_EQ(static_cast<TTable*>(target.GetItem(1))->ColumnCount(), 0);
}

std::vector<std::string> Keys(const TJson& aObj) {
    std::vector<std::string> keys;
    for (auto it = aObj.begin(); it != aObj.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

std::vector<std::string> Tail(const std::vector<std::string>& aKeys, size_t aCount) {
    return {aKeys.end() - static_cast<std::ptrdiff_t>(aCount), aKeys.end()};
}

TEST_F(TableRecords, JsonKeysInTheirOrder) {
    const TJson obj = Golden()->WriteJson();
    using K = std::vector<std::string>;
    EXPECT_EQ(Tail(Keys(obj), 10),
              (K{"Title", "Detail", "GridType", "GridColor", "GridWidth", "PaddingX", "PaddingY",
                 "FixedSize", "BottomFooter", "Columns"}));
    EXPECT_EQ(Keys(obj["Title"]), (K{"Visible", "Height", "Text", "HorzAlign", "VertAlign",
                                     "Interline", "FillBackground", "BackColor", "Font"}));
    const TJson& column = obj["Columns"][0];
    EXPECT_EQ(Keys(column), (K{"Field", "Format", "Width", "FixedWidth", "ColumnHead", "ColumnRow",
                               "ColumnFoot"}));
    const K cell{"Height",   "HorzAlign", "VertAlign", "FillBackground", "BackColor",
                 "Gradient", "GradColor", "Font",      "Text",           "Interline"};
    EXPECT_EQ(Keys(column["ColumnRow"]), cell);
    K head = cell;
    head.insert(head.end(), {"Visible", "PenWidth", "BorderColor"});
    EXPECT_EQ(Keys(column["ColumnHead"]), head);
    K foot = cell;
    foot.insert(foot.end(), {"Operation", "PenWidth", "BorderColor", "Format"});
    EXPECT_EQ(Keys(column["ColumnFoot"]), foot);
    EXPECT_EQ(column["ColumnFoot"]["Operation"], 4);
    EXPECT_EQ(column["Width"], 50.0);
    EXPECT_EQ(obj["GridWidth"], 0.1);
    EXPECT_EQ(obj["Detail"], "lines");
    EXPECT_EQ(obj["Columns"][0]["ColumnHead"]["Font"]["FontHeight"], 6.0);
}

TEST_F(TableRecords, JsonRoundTripAndWhatIsNotKept) {
    TTable* t = Golden();
    t->GetColumn(2)->ColumnRow()->SetWrapText(false);
    t->GetColumn(2)->ColumnRow()->SetInterline(2.5f);
    t->SetPaddingX(1.25f);
    const TJson obj = t->WriteJson();
    TItemsTestLabel target;
    auto* back = static_cast<TTable*>(target.ReadItemJson(itTable, obj));
    EXPECT_EQ(JsonToString(back->WriteJson()), JsonToString(obj));
    EXPECT_TRUE(back->GetColumn(2)->ColumnRow()->WrapText()) << "wrapping is not stored";
    EXPECT_FLOAT_EQ(back->GetColumn(2)->ColumnRow()->Interline(), 2.5f);

    QByteArray bytes = RecordOf(*t);
    TItemsTestLabel binary;
    binary.LoadKinds(Stream(bytes));
    EXPECT_TRUE(static_cast<TTable*>(binary.GetItem(1))->GetColumn(2)->ColumnRow()->WrapText());
}

TEST_F(TableRecords, JsonReaderRepairsAndAppends) {
    TJson obj = Golden()->WriteJson();
    TJson& row = obj["Columns"][0]["ColumnRow"];
    row.erase("Interline");
    row["Font"]["FontColor"] = TJSONUtils::SetAlphaColor(0x00112233u);
    obj["GridColor"] = TJSONUtils::SetAlphaColor(0x00445566u);
    obj["Title"].erase("Interline");

    TTable* existing = NewTable(50000, {"x"});
    doc->SetUpdate(true);
    int calcs = 0;
    existing->OnCalcValues = [&](int16_t) { ++calcs; };
    existing->SetUpdate(1);
    existing->ReadJson(KVTFormatVersion, obj);
    ASSERT_EQ(existing->ColumnCount(), 3) << "read columns follow those the table had";
    EXPECT_EQ(existing->GetColumn(1)->Field(), QStringLiteral("x"));
    const TVLRColumn* q = existing->GetColumn(2);
    EXPECT_FLOAT_EQ(q->ColumnRow()->Interline(), 0.2f) << "missing reads 0, clamped";
    EXPECT_FLOAT_EQ(existing->Title()->Interline(), 0.2f);
    EXPECT_EQ(q->ColumnRow()->FontColor(), 0xFF112233u);
    EXPECT_EQ(existing->GridColor(), 0xFF445566u);
    EXPECT_FLOAT_EQ(q->Percent(), 50.0f) << "stored as read, not balanced";
    EXPECT_EQ(existing->UpdateIndex(), -1);
    EXPECT_GE(calcs, 1);
}

} // namespace
} // namespace kvt::test
