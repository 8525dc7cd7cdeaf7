// The poly-text elements: binding, the resolved text in and outside printing, their records.

#include "PolyTextFixture.h"
#include "core/foundation/Msg.h"
#include "core/tests/document/RecordTestUtil.h"

namespace kvt::test {
namespace {

TEST_F(PolyTexts, SetFieldKnowsFourSources) {
    struct Case {
        const char* value;
        TKVTFillType type;
        const char* field;
    };
    const Case cases[] = {
        {"~Name", ftField, "Name"},   {"@Count", ftCounter, "Count"},
        {"{a.b", ftJson, "a.b"},      {"?Ask", ftAsk, "Ask"},
        {"Name", ftNone, ""},         {"=List", ftNone, ""},
        {"^Col", ftNone, ""},         {"~", ftField, ""},
    };
    TPolyText* p = New();
    TVLRDataPoly* e = p->AddElement({}, {});
    for (const Case& c : cases) {
        e->SetField(QString::fromUtf8(c.value));
        EXPECT_EQ(e->FillType(), c.type) << c.value;
        EXPECT_EQ(e->Field(), QString::fromUtf8(c.field)) << c.value;
        EXPECT_EQ(e->IsBound(), c.type != ftNone && *c.field != 0) << c.value;
    }
    e->SetField(QStringLiteral("~Name"));
    EXPECT_EQ(e->SymFiled(), QStringLiteral("~Name"));

    const QString caption = TVLRMsg::GetListValue(QStringLiteral("Unassign"));
    ASSERT_EQ(caption, QStringLiteral("Unassign")); // the built-in text
    e->SetField(u'-' + caption + u'-');
    EXPECT_EQ(e->FillType(), ftNone);
    EXPECT_TRUE(e->Field().isEmpty());
    EXPECT_FALSE(e->IsBound());
}

TEST_F(PolyTexts, ResolvedTextLeadsWithTheIdentifier) {
    TPolyText* p = New();
    TVLRDataPoly* e = p->AddElement(QStringLiteral("123"), {});
    e->SetIA(QStringLiteral("01"));
    EXPECT_EQ(e->GetResText(), QStringLiteral("01123"));
    e->SetAddParenthesis(true);
    EXPECT_EQ(e->GetResText(), QStringLiteral("(01)123"));
    e->SetField(QStringLiteral("~Gtin"));
    EXPECT_EQ(e->GetResText(), QStringLiteral("(01)123")); // not printing: the text

    // Printing with a binding the (empty) data source does not accept: only the identifier.
    doc.AddState(lsPrint);
    EXPECT_EQ(e->GetResText(), QStringLiteral("(01)"));
    EXPECT_EQ(p->GetCode(), QStringLiteral("(01)"));
    doc.RemoveState(lsPrint);
    EXPECT_FALSE(p->GetIsData());
}

TEST_F(PolyTexts, ElementJsonFontHeightIsMillimetresInEveryUnit) {
    for (TKVTUnits unit : {unMM, unINCH, unCM, unDM, unM, unFt, unYd}) {
        doc.SetUnits(unit);
        TPolyText* p = New();
        TVLRDataPoly* e = p->AddElement(QStringLiteral("x"), {});
        ASSERT_EQ(e->GetBaseFontHeight(), 6000);
        TJson items = TJson::array();
        e->WriteJson(items);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]["Font"]["FontHeight"].get<double>(), 6.0) << int(unit);
        TVLRDataPoly* back = p->AddElement({}, {});
        back->ReadJson(1, items[0]);
        EXPECT_EQ(back->GetBaseFontHeight(), 6000) << int(unit);
    }
    doc.SetUnits(unMM);
}

TEST_F(PolyTexts, ElementRecordsRestoreEveryField) {
    TPolyText* p = New();
    TVLRDataPoly* e = p->AddElement(QStringLiteral("Lot \u00e9"), {});
    e->SetFontHeight(4.25f);
    e->SetFillBackground(true);
    e->SetBackColor(0x80FF0000u);
    e->SetBold(true);
    e->SetItalic(true);
    e->SetUnderline(true);
    e->SetStrikeout(true);
    e->SetFontName(QStringLiteral("DejaVu \"Sans\""));
    e->SetFontColor(0xFF00FF00u);
    e->SetAddParenthesis(true);
    e->SetField(QStringLiteral("{lot.id"));
    e->SetIA(QStringLiteral("10"));
    e->SetFormat(QStringLiteral("000"));
    e->SetBaseSize(100, 200, 300, 0.5);

    const QByteArray bytes = Written([&](TBinaryWriter& w) { e->WriteData(w); });
    TVLRDataPoly* b = p->AddElement({}, {});
    ASSERT_TRUE(ReadAll(bytes, [&](TBinaryReader& r) { b->ReadData(1, r); }));
    EXPECT_EQ(Written([&](TBinaryWriter& w) { b->WriteData(w); }), bytes);
    EXPECT_TRUE(b->IsBound());
    EXPECT_EQ(b->FillType(), ftJson);
    // Measures are not stored.
    EXPECT_EQ(b->BaseWidth(), 0);
    EXPECT_EQ(b->BaseAscent(), 0);
    EXPECT_EQ(b->Ratio(), 1.0);

    TJson items = TJson::array();
    e->WriteJson(items);
    TVLRDataPoly* j = p->AddElement({}, {});
    j->ReadJson(1, items[0]);
    EXPECT_EQ(Written([&](TBinaryWriter& w) { j->WriteData(w); }), bytes);
    ExpectEveryTruncationRefused(bytes, [&](TBinaryReader& r) { b->ReadData(1, r); });
}

} // namespace
} // namespace kvt::test
