// Every kind and index of the undo tables: the setter records the command, undo writes the old
// value back through the named setter, redo writes the new one again.

#include "TestCaps.h"
#include "TestLabel.h"
#include "core/document/commands/Cmd.h"
#include "core/foundation/Act.h"

#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

using K = TCmdKind;

namespace {

struct TPropCase {
    const char* Name;
    TCmdKind Kind;
    uint16_t Index;
    TKVTItemType ItemKind;
    // Sets the property to its value number aStep (1 or 2); records as the item does.
    std::function<void(TVLRBaseItem*, int aStep)> Set;
    std::function<QString(TVLRBaseItem*)> Get;
};

TTestCapsItem* Caps(TVLRBaseItem* aItem) {
    return dynamic_cast<TTestCapsItem*>(aItem);
}
TTestLinkItem* LinkOf(TVLRBaseItem* aItem) {
    return dynamic_cast<TTestLinkItem*>(aItem);
}
QString Num(double v) {
    return QString::number(v);
}
TAlphaColor Colour(int aStep) {
    return aStep == 1 ? 0xFF112233u : 0xFF445566u;
}
// Changes a value while nothing records (what a restore that writes fields directly does).
template <class F> void Unrecorded(TVLRBaseItem* aItem, F&& aChange) {
    TVLRBaseLabel* doc = aItem->KVLab();
    const TVelloraOptions options = doc->Options();
    doc->SetOptions({});
    aChange();
    doc->SetOptions(options);
}

const std::vector<TPropCase>& Cases() {
    static const std::vector<TPropCase> cases = {
        // Color: colours.
        {"ItemColour", K::Color, 0, itLine, [](auto* i, int s) { i->SetColor(Colour(s)); },
         [](auto* i) { return Num(i->Color()); }},
        {"Back2D", K::Color, 1, itRectangle,
         [](auto* i, int s) { dynamic_cast<TVLR2DItem*>(i)->SetBackColor(Colour(s)); },
         [](auto* i) { return Num(dynamic_cast<TVLR2DItem*>(i)->BackColor()); }},
        {"Back", K::Color, 2, itText, [](auto* i, int s) { Caps(i)->SetBackColor(Colour(s)); },
         [](auto* i) { return Num(Caps(i)->Caps.Back); }},
        {"FontColour", K::Color, 3, itText,
         [](auto* i, int s) { Caps(i)->SetFontColor(Colour(s)); },
         [](auto* i) { return Num(Caps(i)->Caps.Font); }},
        {"LevelValue", K::Color, 5, itLevel,
         [](auto* i, int s) { Caps(i)->SetValueColor(Colour(s)); },
         [](auto* i) { return Num(Caps(i)->ValueColor()); }},
        {"TermFromColour", K::Color, 6, itPolyLine,
         [](auto* i, int s) { Caps(i)->SetFromColor(Colour(s)); },
         [](auto* i) { return Num(Caps(i)->Caps.From); }},
        {"TermToColour", K::Color, 7, itArc, [](auto* i, int s) { Caps(i)->SetToColor(Colour(s)); },
         [](auto* i) { return Num(Caps(i)->Caps.To); }},
        {"LinkFromColour", K::Color, 8, itLink,
         [](auto* i, int s) {
             static_cast<IVLRConnectorUndo*>(LinkOf(i))->SetFromColor(Colour(s));
         },
         [](auto* i) { return Num(LinkOf(i)->Link.From); }},
        {"LinkToColour", K::Color, 9, itLink,
         [](auto* i, int s) { static_cast<IVLRConnectorUndo*>(LinkOf(i))->SetToColor(Colour(s)); },
         [](auto* i) { return Num(LinkOf(i)->Link.To); }},
        // BaseValue: base values.
        {"PenWidth", K::BaseValue, 0, itLine, [](auto* i, int s) { i->SetPenWidth(s * 0.5f); },
         [](auto* i) { return Num(i->BasePenWidth()); }},
        {"PenWidthDirect", K::BaseValue, 1, itLine,
         [](auto* i, int s) {
             if (s == 2) TVLRBaseValueCmd::AddCommand(i, 1);
             Unrecorded(i, [&] { i->SetPenWidth(s * 0.5f); });
         },
         [](auto* i) { return Num(i->BasePenWidth()); }},
        {"Radius", K::BaseValue, 2, itCircle,
         [](auto* i, int s) { Caps(i)->SetBaseRadio(s * 700); },
         [](auto* i) { return Num(Caps(i)->Caps.Radio); }},
        {"SizeFrom", K::BaseValue, 3, itBezier,
         [](auto* i, int s) { Caps(i)->SetBaseSizeFrom(s * 300); },
         [](auto* i) { return Num(Caps(i)->Caps.SizeFrom); }},
        {"SizeTo", K::BaseValue, 4, itArrowLine,
         [](auto* i, int s) { Caps(i)->SetBaseSizeTo(s * 300); },
         [](auto* i) { return Num(Caps(i)->Caps.SizeTo); }},
        // Bool: Booleans.
        {"Filled2D", K::Bool, 0, itRectangle,
         [](auto* i, int s) {
             if (s == 2) TVLRBoolCmd::AddCommand(i, 0);
             Unrecorded(i, [&] { dynamic_cast<TVLR2DItem*>(i)->SetFilled(s == 2); });
         },
         [](auto* i) { return Num(dynamic_cast<TVLR2DItem*>(i)->Filled()); }},
        {"Filled", K::Bool, 1, itText, [](auto* i, int s) { Caps(i)->SetFilled(s == 2); },
         [](auto* i) { return Num(Caps(i)->Caps.Filled); }},
        {"Bold", K::Bool, 2, itText, [](auto* i, int s) { Caps(i)->SetBold(s == 2); },
         [](auto* i) { return Num(Caps(i)->Caps.Bold); }},
        {"Italic", K::Bool, 3, itFlow, [](auto* i, int s) { Caps(i)->SetItalic(s == 2); },
         [](auto* i) { return Num(Caps(i)->Caps.Italic); }},
        {"Underline", K::Bool, 4, itPara, [](auto* i, int s) { Caps(i)->SetUnderline(s == 2); },
         [](auto* i) { return Num(Caps(i)->Caps.Underline); }},
        {"StrikeOut", K::Bool, 5, itRichText, [](auto* i, int s) { Caps(i)->SetStrikeout(s == 2); },
         [](auto* i) { return Num(Caps(i)->IsStrikeOut()); }},
        // EnumValue: enumerations.
        {"LineType", K::EnumValue, 0, itEllipse,
         [](auto* i, int s) { Caps(i)->SetLineType(static_cast<TKVLineType>(s)); },
         [](auto* i) { return Num(Caps(i)->Caps.Line); }},
        {"TermFromType", K::EnumValue, 1, itPolyLine,
         [](auto* i, int s) { Caps(i)->SetFromType(static_cast<TKVTTermType>(s)); },
         [](auto* i) { return Num(Caps(i)->Caps.FromType); }},
        {"TermToType", K::EnumValue, 2, itArc,
         [](auto* i, int s) { Caps(i)->SetToType(static_cast<TKVTTermType>(s)); },
         [](auto* i) { return Num(Caps(i)->Caps.ToType); }},
        {"LinkFromType", K::EnumValue, 3, itLink,
         [](auto* i, int s) {
             static_cast<IVLRConnectorUndo*>(LinkOf(i))->SetFromType(static_cast<TKVTTermType>(s));
         },
         [](auto* i) { return Num(LinkOf(i)->Link.FromType); }},
        {"LinkToType", K::EnumValue, 4, itLink,
         [](auto* i, int s) {
             static_cast<IVLRConnectorUndo*>(LinkOf(i))->SetToType(static_cast<TKVTTermType>(s));
         },
         [](auto* i) { return Num(LinkOf(i)->Link.ToType); }},
        {"Angle", K::EnumValue, 20, itText,
         [](auto* i, int s) { i->SetAngle(static_cast<TKVTAngle>(s)); },
         [](auto* i) { return Num(i->GetAngle()); }},
        {"Frame", K::EnumValue, 21, itImage,
         [](auto* i, int s) { Caps(i)->SetFrame(static_cast<TKVTFrame>(s)); },
         [](auto* i) { return Num(Caps(i)->Frame()); }},
        {"Filter", K::EnumValue, 22, itImage,
         [](auto* i, int s) { Caps(i)->SetFilter(static_cast<TKVTImgFilter>(s)); },
         [](auto* i) { return Num(Caps(i)->Filter()); }},
        // Position: a coordinate in the document's unit.
        {"PointX", K::Position, 2, itLine, [](auto* i, int s) { i->SetPointX(2, s * 3.0f); },
         [](auto* i) { return Num(i->GetPoint(2).bX); }},
        {"PointY", K::Position, 1, itLine, [](auto* i, int s) { i->SetPointY(1, s * 3.0f); },
         [](auto* i) { return Num(i->GetPoint(1).bY); }},
        // BasePoint: one point in base units: the caller records, the change records nothing.
        {"BasePoint", K::BasePoint, 2, itPolygon,
         [](auto* i, int s) {
             if (s == 2) TVLRBasePosCmd::AddCommand(i, K::BasePoint, 2);
             i->SetBase(2, s * 1000, s * 2000);
         },
         [](auto* i) { return Num(i->GetPoint(2).bX) + "," + Num(i->GetPoint(2).bY); }},
        // Points: a connector's route point, and all points of an item.
        {"LinkPoint", K::Points, 2, itLink,
         [](auto* i, int s) {
             if (s == 2) TVLRBasePosCmd::AddCommand(i, K::Points, 2);
             LinkOf(i)->SetBasePoint(2, s * 100, s * 200, true);
         },
         [](auto* i) {
             const TKVTPto p = LinkOf(i)->GetLinkPoint(2);
             return Num(p.bX) + "," + Num(p.bY);
         }},
        {"AllPoints", K::Points, 0, itPackage,
         [](auto* i, int s) {
             if (s == 2) i->BaseMove(500, 0, 0, 0, moAll, true);
         },
         [](auto* i) { return Num(i->GetPoint(1).bX) + "," + Num(i->GetPoint(2).bX); }},
        // Text: texts.
        {"FontName", K::Text, 1, itText,
         [](auto* i, int s) { Caps(i)->SetFontName(s == 1 ? "Arial" : "Courier"); },
         [](auto* i) { return Caps(i)->Caps.FontName; }},
        {"Text", K::Text, 2, itText,
         [](auto* i, int s) { Caps(i)->SetText(s == 1 ? "one" : "two"); },
         [](auto* i) { return static_cast<const IVLRTextUndo*>(Caps(i))->Text(); }},
        {"LevelText", K::Text, 3, itLevel,
         [](auto* i, int s) { static_cast<IVLRLevelUndo*>(Caps(i))->SetText(s == 1 ? "a" : "b"); },
         [](auto* i) { return static_cast<const IVLRLevelUndo*>(Caps(i))->GetText(); }},
        {"ArrowText", K::Text, 4, itArrowLine,
         [](auto* i, int s) {
             static_cast<IVLRArrowLineUndo*>(Caps(i))->SetText(s == 1 ? "a" : "b");
         },
         [](auto* i) { return static_cast<const IVLRArrowLineUndo*>(Caps(i))->GetText(); }},
        // Float: Singles.
        {"BarWidth", K::Float, 0, itBarcode,
         [](auto* i, int s) { Caps(i)->SetBarWidth(s * 0.25f); },
         [](auto* i) { return Num(Caps(i)->Caps.BarWidth); }},
        {"BarHeight", K::Float, 1, itQRCode,
         [](auto* i, int s) { Caps(i)->SetBarHeight(s * 5.0f); },
         [](auto* i) { return Num(Caps(i)->Caps.BarHeight); }},
        {"Factor", K::Float, 2, itPDF417, [](auto* i, int s) { Caps(i)->SetFactor(s * 1.5f); },
         [](auto* i) { return Num(Caps(i)->Caps.Factor); }},
        {"CenterX", K::Float, 3, itCircle, [](auto* i, int s) { Caps(i)->SetCenterX(s * 4.0f); },
         [](auto* i) { return Num(Caps(i)->Caps.CenterX); }},
        {"CenterY", K::Float, 4, itSector, [](auto* i, int s) { Caps(i)->SetCenterY(s * 4.0f); },
         [](auto* i) { return Num(Caps(i)->Caps.CenterY); }},
    };
    return cases;
}

class UndoTableTest : public ::testing::TestWithParam<TPropCase> {
protected:
    void SetUp() override { TAct::ClearState(); }
    TVLRBaseItem* Make(TKVTItemType aKind) {
        const std::vector<int64_t> coords{1000, 1000, 3000, 4000, 5000, 2000};
        if (aKind == itRectangle) { // the generic 2D item: its own background and fill
            auto* item = doc.NewItem<TTest2DItem>(itRectangle, false);
            item->AssignCoords(coords);
            return item;
        }
        UseCapsItems(doc);
        TVLRBaseItem* item = doc.Make(aKind, coords);
        if (auto* link = LinkOf(item)) link->Route = {{10, 10}, {20, 20}, {30, 30}};
        doc.SetItemFactory(nullptr);
        return item;
    }
    TTestLabel doc;
};

TEST_P(UndoTableTest, RecordsRestoresAndRestoresAgain) {
    const TPropCase& c = GetParam();
    TVLRBaseItem* item = Make(c.ItemKind);
    c.Set(item, 1);
    const QString first = c.Get(item);
    doc.AddBasePoint(0, 0); // a command in between: the next change is not merged
    const int32_t undo = doc.UndoCount();
    c.Set(item, 2);
    const QString second = c.Get(item);
    ASSERT_NE(first, second);
    ASSERT_EQ(doc.UndoCount(), undo + 1);
    const TVLRCmd* cmd = doc.UndoCommand(undo + 1);
    EXPECT_EQ(cmd->Kind(), c.Kind);
    EXPECT_EQ(cmd->Index(), c.Index);
    EXPECT_EQ(cmd->Receiver(), item);

    doc.Undo();
    EXPECT_EQ(c.Get(item), first);
    EXPECT_EQ(doc.UndoCount(), undo);
    // Also where the command's own replay restores nothing (index 1 of BaseValue): the item's
    // record given back on undo is the way back for redo.
    ASSERT_EQ(doc.RedoCount(), 1);
    doc.Redo();
    EXPECT_EQ(c.Get(item), second);
    EXPECT_EQ(doc.UndoCount(), undo + 1);
    doc.Undo();
    EXPECT_EQ(c.Get(item), first);
}

INSTANTIATE_TEST_SUITE_P(Rows, UndoTableTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
