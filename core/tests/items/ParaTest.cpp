// The paragraph: defaults, line spacing through the font contract, binding, the line array of
// its record (and a damaged line count), JSON defaults, the laid-out line texts.

#include "core/document/merge/Data.h"
#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/items/ItemsFixture.h"

#include <QBuffer>

namespace kvt::test {
namespace {

class ParaTest : public ItemsTest {
protected:
    TPara* NewPara() {
        return static_cast<TPara*>(doc->AddBaseParagraph(10000, 10000, 90000, 60000));
    }

    static QByteArray Bytes(TVLRBaseItem& aItem) {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        TBinaryWriter w(&buf);
        aItem.WriteData(w);
        return bytes;
    }
};

TEST_F(ParaTest, DefaultsOfANewParagraph) {
    TPara* p = NewPara();
    EXPECT_EQ(p->GetFontName(), "Arial");
    EXPECT_FLOAT_EQ(p->GetFontHeight(), 10.0f);
    EXPECT_EQ(p->GetFontColor(), 0xFF000000u);
    EXPECT_FLOAT_EQ(p->Interline(), 1.0f);
    EXPECT_FLOAT_EQ(p->GetPaddingX(), 0.0f);
    EXPECT_EQ(p->BasePenWidth(), 0);
    EXPECT_EQ(p->StoredFillType(), ftNone);
    EXPECT_TRUE(p->Resize());
    EXPECT_FLOAT_EQ(p->GetScale(), 1.0f);
}

TEST_F(ParaTest, ScaleXIsTheLineSpacing) {
    TPara* p = NewPara();
    IKVTFont* font = p;
    const float cases[][2] = {{5.0f, 4.0f}, {4.0f, 4.0f}, {0.1f, 0.2f}, {1.5f, 1.5f}};
    for (const auto& c : cases) {
        font->SetScaleX(c[0]);
        EXPECT_FLOAT_EQ(p->Interline(), c[1]) << c[0];
        EXPECT_FLOAT_EQ(font->GetScaleX(), c[1]);
    }
    p->ReadJson(KVTFormatVersion, TJson::object());
    EXPECT_FLOAT_EQ(p->Interline(), 0.2f);
    EXPECT_FLOAT_EQ(p->GetFontHeight(), 1.0f);
    EXPECT_TRUE(p->TxtPoints().empty());
}

TEST_F(ParaTest, BindingReplacesTheText) {
    TPara* p = NewPara();
    doc->Data()->SetLinkData(true);
    p->SetText(QStringLiteral("Dear customer"));
    p->SetData(ftNone, QStringLiteral("~Address"), QStringLiteral("x"));
    EXPECT_EQ(p->StoredFillType(), ftField);
    EXPECT_EQ(p->Text(), "Address");
    EXPECT_EQ(p->SymFillName(), "~Address");
    p->SetData(ftNone, QStringLiteral("-Unassign-"), QString());
    EXPECT_EQ(p->StoredFillType(), ftNone);
    EXPECT_EQ(p->Text(), "Address") << "the typed text does not come back";
    // Through IKVTText the text is set without touching a binding.
    p->SetData(ftNone, QStringLiteral("~Address"), QString());
    static_cast<IKVTText*>(p)->SetText(QStringLiteral("other"));
    EXPECT_EQ(p->StoredFillType(), ftField);
}

TEST_F(ParaTest, RecordHoldsTheLinesAndTheNextRecordReads) {
    TPara* p = NewPara();
    p->SetText(QStringLiteral("one\ntwo\nthree"));
    doc->CalcPending();
    ASSERT_EQ(p->TxtPoints().size(), 3u);
    auto* line = static_cast<TLine*>(doc->AddBaseLine(1000, 2000, 3000, 4000));
    line->SetLineType(ii21);

    const QByteArray record = Bytes(*p);
    // The record ends with the 8-byte count and three 24-byte entries.
    const QByteArray lines = record.right(8 + 3 * 24);
    int64_t count = 0;
    std::memcpy(&count, lines.constData(), 8);
    EXPECT_EQ(count, 3);
    int32_t firstF = 0, firstT = 0;
    std::memcpy(&firstF, lines.constData() + 8, 4);
    std::memcpy(&firstT, lines.constData() + 12, 4);
    EXPECT_EQ(firstF, 1);
    EXPECT_EQ(firstT, 4);

    TItemsTestLabel other;
    other.LoadKinds(doc->SaveItems());
    ASSERT_EQ(other.GetItemsCount(), 2);
    auto* q = static_cast<TPara*>(other.GetItem(1));
    ASSERT_EQ(q->TxtPoints().size(), 3u);
    EXPECT_EQ(q->TxtPoints()[2].txF, 9);
    EXPECT_EQ(q->TxtPoints()[2].bY, p->TxtPoints()[2].bY);
    EXPECT_EQ(q->Text(), p->Text());
    EXPECT_EQ(static_cast<TLine*>(other.GetItem(2))->LineType(), ii21);
}

TEST_F(ParaTest, DamagedLineCountIsRefused) {
    TPara* p = NewPara();
    p->SetText(QStringLiteral("a\nb"));
    doc->CalcPending();
    const QByteArray good = Bytes(*p);
    const qsizetype at = good.size() - (8 + 2 * 24);
    for (const int64_t bad : {int64_t(-1), int64_t(3), int64_t(1) << 40, INT64_MAX}) {
        QByteArray bytes = good;
        std::memcpy(bytes.data() + at, &bad, 8);
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        TBinaryReader r(&in);
        TItemsTestLabel other;
        EXPECT_THROW(other.ReadItem(r, KVTFormatVersion, rdNormal), EReadError) << bad;
    }
}

TEST_F(ParaTest, LineTextsAreClampedToTheText) {
    TPara* p = NewPara();
    p->SetText(QStringLiteral("abc"));
    const struct {
        int32_t from, count;
        const char* text;
    } cases[] = {{1, 3, "abc"}, {2, 10, "bc"}, {0, 2, "ab"}, {4, 1, ""}, {-5, 2, "ab"},
                 {2, -1, ""},   {INT32_MAX, 1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(p->LineText({c.from, c.count, 0, 0}), QString::fromLatin1(c.text))
            << c.from << "," << c.count;
}

} // namespace
} // namespace kvt::test
