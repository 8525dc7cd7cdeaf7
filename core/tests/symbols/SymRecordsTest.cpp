// The records of a definition: defaults, setter limits, point accessors, device conversions and
// the JSON element readers.

#include "SymbolTestUtil.h"
#include "core/symbols/SymGeometry.h"
#include "core/symbols/SymStates.h"

#include <gtest/gtest.h>

namespace kvt::test {
namespace {

TEST(SymRecords, KindTableMatchesOrdinalsAndJsonTypes) {
    const char* types[] = {"PenWidth",  "Fill",      "RoundCap",  "ScalePen",   "ForeColor",
                           "FillColor", "LineType",  "FontColor", "FontHeight", "FontName",
                           "Bold",      "Italic",    "Underline", "Line",       "Circle",
                           "Ellipse",   "Rectangle", "Polyline",  "Arc",        "Text",
                           "Bezier",    "Path",      "Sector",    "FontScale"};
    TVLRLibSymbol def;
    for (int32_t k = 0; k < KVTSymEleCount; ++k) {
        const TSymKindInfo* info = SymKindInfo(k);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Kind, k);
        EXPECT_STREQ(info->JsonType, types[k]);
        EXPECT_EQ(SymKindByJson(QString::fromLatin1(types[k]).toUpper()), info);
        // The reader of the kind creates a record of that kind.
        TJson element = TJson::parse(R"({"PenWidth":1,"Fill":true,"RoundCap":true,
            "ScalePen":true,"Color":{"R":1,"G":2,"B":3},"LineType":2,"FontHeight":1,
            "FontName":"A","Bold":true,"Italic":true,"Underline":true,"X1":0,"Y1":0,"X2":0,
            "Y2":0,"X3":0,"Y3":0,"CX":0,"CY":0,"R":0,"RX":0,"RY":0,"Polygon":false,
            "Close":false,"Points":[],"Text":"","AlignHorz":0,"AlignVert":0,"Angle":0,
            "Path":true,"Start":0,"Sweep":0,"FontScale":1})");
        ASSERT_TRUE(info->MakeSym(1, element, &def)) << types[k];
        EXPECT_EQ(def.Item(def.ItemsCount())->SymType(), k);
    }
    EXPECT_EQ(SymKindInfo(-1), nullptr);
    EXPECT_EQ(SymKindInfo(24), nullptr);
    EXPECT_EQ(SymKindByJson(u"Square"), nullptr);
}

TEST(SymRecords, NewRecordsHaveTheTableDefaults) {
    TVLRLibSymbol def;
    EXPECT_EQ(TVLRSymPenWidth::Create(&def)->BaseValue(), 100);
    EXPECT_TRUE(TVLRSymFill::Create(&def)->Fill());
    EXPECT_FALSE(TVLRSymRoundCap::Create(&def)->Round());
    EXPECT_FALSE(TVLRSymScalePen::Create(&def)->ScalePen());
    EXPECT_EQ(TVLRSymFColor::Create(&def)->Color(), 0xFF000000u);
    EXPECT_EQ(TVLRSymBColor::Create(&def)->Color(), 0xFFFFFFFFu);
    EXPECT_EQ(TVLRSymLineType::Create(&def)->LineType(), iiSolid);
    EXPECT_EQ(TVLRSymFontColor::Create(&def)->Color(), 0xFF000000u);
    EXPECT_EQ(TVLRSymFontHeight::Create(&def)->BaseValue(), 1000);
    EXPECT_EQ(TVLRSymFontName::Create(&def)->Name(), QStringLiteral("Arial"));
    EXPECT_TRUE(TVLRSymBold::Create(&def)->Bold());
    EXPECT_TRUE(TVLRSymItalic::Create(&def)->Italic());
    EXPECT_TRUE(TVLRSymUnderline::Create(&def)->Underline());
    EXPECT_FALSE(TVLRSymPath::Create(&def)->Open());
    EXPECT_EQ(TVLRSymFontScale::Create(&def)->Scale(), 1.0f);
    TVLRSymSector* sector = TVLRSymSector::Create(&def);
    EXPECT_EQ(sector->Start(), 0.0f);
    EXPECT_EQ(sector->Sweep(), 360.0f);
    TVLRSymText* text = TVLRSymText::Create(&def);
    EXPECT_EQ(text->HorzAlign(), haLeft);
    EXPECT_EQ(text->VertAlign(), vaTop);
    EXPECT_EQ(def.ItemsCount(), 17);
    EXPECT_EQ(TVLRSymPenWidth::Create(&def)->GetPenWidth(), 0.1f);
}

TEST(SymRecords, SetterLimits) {
    TVLRLibSymbol def;
    struct ScaleCase {
        float in, out;
    };
    for (ScaleCase c :
         {ScaleCase{5, 2.0f}, {0.1f, 0.4f}, {2.0f, 2.0f}, {0.4f, 0.4f}, {1.3f, 1.3f}}) {
        TVLRSymFontScale* s = TVLRSymFontScale::Create(&def);
        s->SetFontScale(c.in);
        EXPECT_EQ(s->Scale(), c.out) << c.in;
    }
    struct SectorCase {
        float sweep0, start, sweep; // set start, then sweep (NaN: not set)
        float expStart, expSweep;
    };
    const float no = std::numeric_limits<float>::quiet_NaN();
    for (SectorCase c : {SectorCase{360, 400, no, 359, 1},
                         {360, -400, no, 359, 1},
                         {360, -90, no, -90, 270},
                         {360, 0, -5, 0, 0},
                         {360, 300, 100, 300, 60},
                         {360, 90, 180, 90, 180}}) {
        TVLRSymSector* s = TVLRSymSector::Create(&def);
        s->fSweep = c.sweep0;
        s->SetStart(c.start);
        if (c.sweep == c.sweep) s->SetSweep(c.sweep);
        EXPECT_EQ(s->Start(), c.expStart) << c.start;
        EXPECT_EQ(s->Sweep(), c.expSweep) << c.start;
    }
    TVLRSymText* text = TVLRSymText::Create(&def);
    text->SetAngle(400);
    EXPECT_EQ(text->Angle(), 0.0f);
    text->SetAngle(360);
    EXPECT_EQ(text->Angle(), 360.0f);
    text->SetAngle(-1);
    EXPECT_EQ(text->Angle(), 0.0f);
    TVLRSymPenWidth* pen = TVLRSymPenWidth::Create(&def);
    pen->SetPenWidth(0.35f);
    EXPECT_EQ(pen->BaseValue(), 350);
}

// Limits apply through the setters and the JSON readers that use them, never to binary reads
// or to the sector's JSON angles.
TEST(SymRecords, ReadersApplyLimitsOnlyWhereTheSettersRun) {
    TVLRLibSymbol def;
    ASSERT_TRUE(TVLRSymFontScale::MakeSym(1, TJson::parse(R"({"FontScale":3})"), &def));
    EXPECT_EQ(static_cast<TVLRSymFontScale*>(def.Item(1))->Scale(), 2.0f);
    ASSERT_TRUE(TVLRSymText::MakeSym(
        1, TJson::parse(R"({"X1":0,"Y1":0,"Angle":400,"Text":"a","AlignHorz":1,"AlignVert":2})"),
        &def));
    EXPECT_EQ(static_cast<TVLRSymText*>(def.Item(2))->Angle(), 0.0f);
    ASSERT_TRUE(TVLRSymSector::MakeSym(
        1, TJson::parse(R"({"CX":0,"CY":0,"R":1,"Start":500,"Sweep":-20})"), &def));
    EXPECT_EQ(static_cast<TVLRSymSector*>(def.Item(3))->Start(), 500.0f);
    EXPECT_EQ(static_cast<TVLRSymSector*>(def.Item(3))->Sweep(), -20.0f);

    TVLRLibSymbol bin;
    TVLRSymText::Create(&bin)->fAngle = 400;
    TVLRSymSector* sector = TVLRSymSector::Create(&bin);
    sector->fStart = 500;
    sector->fSweep = -20;
    std::unique_ptr<TVLRLibSymbol> back = ReadDef(WriteDef(bin));
    EXPECT_EQ(static_cast<TVLRSymText*>(back->Item(1))->Angle(), 400.0f);
    EXPECT_EQ(static_cast<TVLRSymSector*>(back->Item(2))->Start(), 500.0f);
    EXPECT_EQ(static_cast<TVLRSymSector*>(back->Item(2))->Sweep(), -20.0f);
    // A font scale of 5 in a record stays 5.
    TVLRLibSymbol empty;
    QByteArray bytes = WriteDef(empty);
    bytes.chop(4);
    bytes.append(TBytes().i32(1).i32(syFontScale).f32(5.0f).b);
    EXPECT_EQ(static_cast<TVLRSymFontScale*>(ReadDef(bytes)->Item(1))->Scale(), 5.0f);
}

TEST(SymRecords, PointAccessorsFollowTheIndexTable) {
    TVLRLibSymbol def; // millimetres
    TVLRSymCircle* circle = TVLRSymCircle::Create(&def);
    circle->fX1 = 1000;
    circle->fY1 = 2000;
    circle->fR = 500;
    EXPECT_EQ(circle->GetPointX(2), 1.0f);
    EXPECT_EQ(circle->GetPointY(7), 2.0f);
    EXPECT_EQ(circle->GetPointX(3), 0.5f);
    EXPECT_EQ(circle->GetPointY(3), 0.5f);
    circle->SetPointX(2, 9);
    EXPECT_EQ(circle->fX1, 1000);
    circle->SetPointY(2, 9);
    EXPECT_EQ(circle->fY1, 9000);
    circle->SetPointY(3, 4);
    EXPECT_EQ(circle->fR, 4000);

    TVLRSymRect* rect = TVLRSymRect::Create(&def);
    rect->SetPointX(2, 4);
    rect->SetPointY(3, 0.25f);
    rect->SetPointX(9, 7); // ignored
    EXPECT_EQ(rect->fX2, 4000);
    EXPECT_EQ(rect->fRadio, 250);
    EXPECT_EQ(rect->fX1, 0);
    EXPECT_EQ(rect->GetPointX(3), 0.25f);

    TVLRSymEllipse* ellipse = TVLRSymEllipse::Create(&def);
    ellipse->SetPointX(3, 2);
    ellipse->SetPointY(3, 1);
    ellipse->SetPointX(2, 5); // ignored
    EXPECT_EQ(ellipse->fRX, 2000);
    EXPECT_EQ(ellipse->fRY, 1000);
    EXPECT_EQ(ellipse->fX1, 0);

    TVLRSymText* text = TVLRSymText::Create(&def);
    text->SetPointX(1, 3);
    text->SetPointX(2, 8); // ignored
    EXPECT_EQ(text->GetPointX(4), 3.0f);

    TVLRSymPolyline* poly = TVLRSymPolyline::Create(&def);
    poly->SetNumPoints(2);
    poly->SetPointX(2, 1.5f);
    poly->SetPointX(3, 1.5f); // ignored
    EXPECT_EQ(poly->fPoints[1].X, 1500);
    EXPECT_EQ(poly->GetPointX(0), 0.0f);
    EXPECT_EQ(poly->GetPointX(2), 1.5f);
    const TVLRBaseDraw dw = Renderer(96, 1);
    EXPECT_EQ(poly->DrawX(0, dw), 0.0f);
    EXPECT_EQ(poly->DrawX(3, dw), 0.0f);

    // Accessors speak the definition's unit.
    TVLRLibSymbol inch;
    inch.SetUnits(unINCH);
    TVLRSymLine* line = TVLRSymLine::Create(&inch);
    line->SetPointX(2, 1);
    EXPECT_EQ(line->fX2, 25400);
    EXPECT_EQ(line->GetPointX(2), 1.0f);
}

TEST(SymRecords, DeviceConversionsPickThePointOfEachPosition) {
    TVLRLibSymbol def;
    const TVLRBaseDraw dw = Renderer(254, 1); // 10 pixels per millimetre
    TVLRSymArc* arc = TVLRSymArc::Create(&def);
    arc->fX1 = 0;
    arc->fY1 = 0;
    arc->fX2 = 1000;
    arc->fY2 = 1000;
    arc->fX3 = 2000;
    arc->fY3 = 0;
    arc->CalcPoints();
    EXPECT_EQ(arc->BaseX(), 1000);
    EXPECT_EQ(arc->BaseY(), 0);
    EXPECT_EQ(arc->BaseRadio(), 1000);
    EXPECT_EQ(arc->DrawX(5, dw), 20.0f);  // right edge of the full circle
    EXPECT_EQ(arc->DrawY(4, dw), -10.0f); // its top edge
    EXPECT_EQ(arc->DrawX(3, dw), 20.0f);
    EXPECT_EQ(arc->PrintX(4, dw), 0); // printing knows only the three points
    EXPECT_EQ(arc->PrintX(2, dw), 10);
    EXPECT_EQ(arc->PointMMX(2, dw), 0.0f);

    TVLRSymRect* rect = TVLRSymRect::Create(&def);
    rect->fX2 = 3000;
    rect->fRadio = 500;
    EXPECT_EQ(rect->DrawX(3, dw), 5.0f);
    EXPECT_EQ(rect->DrawX(2, dw), 30.0f);
    EXPECT_EQ(rect->PointMMX(2, dw), 3.0f);
    TVLRSymEllipse* ellipse = TVLRSymEllipse::Create(&def);
    ellipse->fRY = 700;
    EXPECT_EQ(ellipse->DrawY(3, dw), 7.0f);
    EXPECT_EQ(ellipse->PointMMY(3, dw), 0.0f);
    TVLRSymText* text = TVLRSymText::Create(&def);
    text->fX1 = 100;
    text->fY1 = 300;
    EXPECT_EQ(text->DrawX(4, dw), 1.0f);
    EXPECT_EQ(text->DrawY(1, dw), 3.0f);
    EXPECT_EQ(TVLRSymPenWidth::Create(&def)->DrawX(1, dw), 0.0f);
}

TEST(SymRecords, ArcThroughCollinearPointsKeepsZeros) {
    TVLRLibSymbol def;
    def.Arc(0, 0, 1, 1, 2, 2);
    auto* arc = static_cast<TVLRSymArc*>(def.Item(1));
    EXPECT_EQ(arc->BaseX(), 0);
    EXPECT_EQ(arc->BaseRadio(), 0);
    EXPECT_EQ(arc->StartAngle(), 0.0);
    EXPECT_EQ(arc->SweepAngle(), 0.0);
    EXPECT_EQ(arc->EndAngle(), 0.0);
    // A real arc: start and sweep in degrees, the end in radians.
    def.Arc(2, 0, 1, 1, 0, 0);
    auto* half = static_cast<TVLRSymArc*>(def.Item(2));
    EXPECT_NEAR(std::abs(half->SweepAngle()), 180.0, 1e-6);
    EXPECT_LE(std::abs(half->EndAngle()), 2 * 3.1416);
    EXPECT_NEAR(std::fmod(std::abs(half->EndAngle() * 180 / 3.14159265358979) -
                              std::abs(half->StartAngle()) + 360.0,
                          180.0),
                0.0, 1e-3);
}

TEST(SymRecords, JsonColoursAndPoints) {
    struct Case {
        const char* json;
        bool ok;
        TAlphaColor color;
    } cases[] = {
        {R"({"R":1,"G":2,"B":3})", true, 0xFF010203u},
        {R"({"Color":{"R":0,"G":0,"B":255,"A":128}})", true, 0x800000FFu},
        {R"({"R":1,"G":2,"B":3,"A":4,"Color":{"R":9,"G":9,"B":9}})", true, 0x04010203u},
        {R"({"R":1,"G":2,"Color":{"R":9,"G":9,"B":9,"A":255}})", true, 0xFF090909u},
        {R"({"R":1,"G":2})", false, 0},
    };
    for (const Case& c : cases) {
        TVLRLibSymbol def;
        EXPECT_EQ(TVLRSymFColor::MakeSym(1, TJson::parse(c.json), &def), c.ok) << c.json;
        EXPECT_EQ(def.ItemsCount(), c.ok ? 1 : 0);
        if (c.ok) {
            EXPECT_EQ(static_cast<TVLRSymColor*>(def.Item(1))->Color(), c.color) << c.json;
        }
    }
    TVLRLibSymbol def;
    EXPECT_FALSE(
        TVLRSymPolyline::MakeSym(1, TJson::parse(R"({"Polygon":true,"Points":[1,2,3]})"), &def));
    EXPECT_FALSE(TVLRSymBezier::MakeSym(1, TJson::parse(R"({"Points":[1,2]})"), &def));
    EXPECT_EQ(def.ItemsCount(), 0);
    ASSERT_TRUE(TVLRSymPolyline::MakeSym(1, TJson::parse(R"({"Polygon":true,"Points":[]})"), &def));
    EXPECT_EQ(static_cast<TVLRSymPolyline*>(def.Item(1))->NumPoints(), 0);
    EXPECT_TRUE(static_cast<TVLRSymPolyline*>(def.Item(1))->IsPolygon());
    ASSERT_TRUE(
        TVLRSymBezier::MakeSym(1, TJson::parse(R"({"Close":true,"Points":[1,2,3.5,-4]})"), &def));
    auto* bezier = static_cast<TVLRSymBezier*>(def.Item(2));
    EXPECT_TRUE(bezier->Close());
    ASSERT_EQ(bezier->NumPoints(), 2);
    EXPECT_EQ(bezier->fPoints[1].X, 3500);
    EXPECT_EQ(bezier->fPoints[1].Y, -4000);
}

} // namespace
} // namespace kvt::test
