// Records of the text kinds: the field order and widths after the common header, the JSON key
// order, round trips, and a bound text filled from an SQLite file.

#include "core/document/merge/Data.h"
#include "core/document/merge/PrintInfo.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/rtl/SqlDataSet.h"
#include "core/tests/document/RecordTestUtil.h"
#include "core/tests/items/ItemsFixture.h"
#include "core/tests/merge_common/MergeDb.h"

#include <QBuffer>
#include <functional>

namespace kvt::test {
namespace {

QByteArray RecordBytes(TVLRBaseItem& aItem) {
    return Written([&](TBinaryWriter& w) { aItem.WriteData(w); });
}

// The keys of an object after the common ones, in order.
std::vector<std::string> KindKeys(const TJson& aObj, size_t aCount) {
    std::vector<std::string> keys;
    for (auto it = aObj.begin(); it != aObj.end(); ++it)
        keys.push_back(it.key());
    return {keys.end() - static_cast<std::ptrdiff_t>(std::min(aCount, keys.size())), keys.end()};
}

TEST_F(ItemsTest, TextRecordFieldOrder) {
    auto* t = static_cast<TText*>(doc->AddBaseText(1000, 2000));
    t->SetText(QStringLiteral("Hi"));
    t->SetData(ftNone, QStringLiteral("~F"), QStringLiteral("0.0"));
    t->SetFontHeight(4);
    t->SetPaddingX(1);
    t->SetPaddingY(2);
    t->SetItalic(true);
    t->SetHorzAlign(haRight);
    t->SetVertAlign(vaCenter);
    doc->CalcPending();
    const QByteArray tail = Written([](TBinaryWriter& w) {
        w.WriteInt32(4000);
        w.WriteInt32(0);
        w.WriteInt32(0);
        w.WriteInt32(1000);
        w.WriteInt32(2000);
        w.WriteSingle(1.0f);
        for (bool b : {false, true, false, false})
            w.WriteBoolean(b);
        w.WriteString(QStringLiteral("Arial"));
        w.WriteUInt32(0xFF000000u);
        w.WriteUInt32(0xFFFFFFFFu);
        w.WriteBoolean(false);
        w.WriteString(QStringLiteral("F")); // the design text of a bound item: its name
        w.WriteString(QStringLiteral("F"));
        w.WriteString(QStringLiteral("0.0"));
        w.WriteInt16(ftField);
        w.WriteInt16(haRight);
        w.WriteInt16(vaCenter);
    });
    const QByteArray record = RecordBytes(*t);
    EXPECT_TRUE(record.endsWith(tail)) << record.toHex().toStdString();
    EXPECT_EQ(record.left(4), Written([](TBinaryWriter& w) { w.WriteInt32(itText); }));

    TItemsTestLabel other;
    auto* back = static_cast<TText*>(RoundTrip(other));
    EXPECT_EQ(RecordBytes(*back).mid(4 + 4), record.mid(4 + 4)) << "same fields after the InID";
    EXPECT_EQ(back->FillName(), "F");
    EXPECT_EQ(back->DisplayText(), "F");
}

TEST_F(ItemsTest, ArrowLineRecordFieldOrder) {
    auto* a = static_cast<TArrowLine*>(doc->AddBaseArrowLine(0, 0, 30000, 0));
    a->SetFromType(ttArrow);
    a->SetLineType(ii21);
    a->SetText(QStringLiteral("L"));
    a->SetTextPos(tpVert);
    const TAlphaColor c = a->GetFromColor();
    const int32_t size = a->BaseSizeFrom();
    const QByteArray tail = Written([&](TBinaryWriter& w) {
        w.WriteInt16(ttArrow);
        w.WriteInt16(ttNone);
        w.WriteInt32(ii21);
        w.WriteUInt32(c);
        w.WriteUInt32(c);
        w.WriteInt32(size);
        w.WriteInt32(size);
        for (int i = 0; i < 4; ++i)
            w.WriteBoolean(false);
        w.WriteString(QStringLiteral("Arial"));
        w.WriteInt32(3500);
        w.WriteUInt32(0xFF000000u);
        w.WriteString(QStringLiteral("L"));
        w.WriteInt16(tpVert);
        w.WriteSingle(-1.5707964f);
        w.WriteBoolean(false);
        w.WriteString(QString());
        w.WriteString(QString());
        w.WriteInt16(ftNone);
    });
    EXPECT_TRUE(RecordBytes(*a).endsWith(tail)) << RecordBytes(*a).toHex().toStdString();
    TItemsTestLabel other;
    auto* back = static_cast<TArrowLine*>(RoundTrip(other));
    EXPECT_EQ(back->Text(), "L");
    EXPECT_EQ(back->GetFromType(), ttArrow);
    EXPECT_EQ(back->LineType(), ii21);
}

TEST_F(ItemsTest, TextKindsJsonKeyOrder) {
    auto* t = doc->AddBaseText(1000, 2000);
    EXPECT_EQ(
        KindKeys(t->WriteJson(), 12),
        (std::vector<std::string>{"HorzAlign", "VertAlign", "DispWidth", "ScaleX", "Font", "Radio",
                                  "PaddingX", "PaddingY", "Filled", "BackColor", "Text", "Data"}));
    const TJson font = t->WriteJson()["Font"];
    std::vector<std::string> fontKeys;
    for (auto it = font.begin(); it != font.end(); ++it)
        fontKeys.push_back(it.key());
    EXPECT_EQ(fontKeys, (std::vector<std::string>{"Name", "Bold", "Italic", "Underline",
                                                  "Strikeout", "FontHeight", "FontColor"}));

    auto* a = doc->AddBaseArrowLine(0, 0, 1000, 0);
    EXPECT_EQ(KindKeys(a->WriteJson(), 13),
              (std::vector<std::string>{"LineType", "FromType", "SizeFrom", "FromColor", "ToType",
                                        "SizeTo", "ToColor", "Font", "Text", "TextPos", "TextAngle",
                                        "TextMeasure", "Data"}));

    auto* p = doc->AddBaseParagraph(0, 0, 1000, 1000);
    EXPECT_EQ(KindKeys(p->WriteJson(), 13),
              (std::vector<std::string>{"HorzAlign", "VertAlign", "Font", "Radio", "PaddingX",
                                        "PaddingY", "BackColor", "Text", "Data", "Interline",
                                        "IncreaseHeight", "DecreaseHeight", "TextPos"}));
}

TEST_F(ItemsTest, TextKindsJsonRoundTrip) {
    auto* t = static_cast<TText*>(doc->AddBaseText(1000, 2000));
    t->SetScaleX(1.234f);
    t->SetFontHeight(5);
    t->SetText(QStringLiteral("x"));
    auto* p = static_cast<TPara*>(doc->AddBaseParagraph(0, 0, 40000, 20000));
    p->SetInterline(1.5f);
    p->SetText(QStringLiteral("a\nb"));
    p->SetIncHeight(true);
    doc->CalcPending();
    TItemsTestLabel other;
    auto* t2 = static_cast<TText*>(other.ReadItemJson(itText, t->WriteJson()));
    EXPECT_FLOAT_EQ(t2->GetScaleX(), 1.23f) << "two decimals";
    EXPECT_FLOAT_EQ(t2->GetFontHeight(), 5.0f);
    EXPECT_EQ(t2->Text(), "x");
    auto* p2 = static_cast<TPara*>(other.ReadItemJson(itPara, p->WriteJson()));
    EXPECT_FLOAT_EQ(p2->Interline(), 1.5f);
    EXPECT_TRUE(p2->IncHeight());
    ASSERT_EQ(p2->TxtPoints().size(), 2u);
    EXPECT_EQ(p2->TxtPoints()[1].txF, 3);
}

// A text bound to a field of an SQLite file, filled as a preview copy of each page is.
TEST_F(ItemsTest, BoundTextShowsTheMergedValue) {
    TMergeDb db;
    TSqlDataSet orders{db.Db(),
                       QStringLiteral("SELECT id, customer, total FROM orders ORDER BY id"),
                       QStringLiteral("Orders")};
    orders.Open();
    doc->Data()->Datasets()->Add()->SetDataset(&orders);
    doc->Data()->SetDataSel(QStringLiteral("orders"));
    doc->Data()->SetLinkData(true);
    doc->Data()->Reset();
    doc->Data()->First();
    auto* name = static_cast<TText*>(doc->AddBaseText(1000, 1000));
    name->SetData(ftNone, QStringLiteral("~customer"), QString());
    auto* total = static_cast<TText*>(doc->AddBaseText(1000, 20000));
    total->SetData(ftNone, QStringLiteral("~total"), QStringLiteral("0.00"));
    auto* csv = static_cast<TText*>(doc->AddBaseText(1000, 40000));
    csv->SetData(ftCsv, QStringLiteral("customer"), QString());
    auto* plain = static_cast<TText*>(doc->AddBaseText(1000, 60000));
    plain->SetText(QStringLiteral("fixed"));
    EXPECT_TRUE(name->GetIsData());
    EXPECT_FALSE(plain->GetIsData());

    TItemsTestLabel previews;
    const auto copy = [&](TText* aItem) {
        QByteArray bytes = RecordBytes(*aItem);
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        TBinaryReader r(&in);
        auto* c = static_cast<TText*>(doc->ReadItem(r, KVTFormatVersion, rdPreview));
        c->FillData(true);
        return c;
    };
    EXPECT_EQ(copy(name)->DisplayText(), "Ann");
    EXPECT_EQ(copy(total)->DisplayText(), "12.50");
    EXPECT_EQ(copy(csv)->DisplayText(), "");
    EXPECT_EQ(name->DisplayText(), "customer") << "the design item keeps the bound name";
}

} // namespace
} // namespace kvt::test
