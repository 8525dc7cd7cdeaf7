// The flowchart shape: defaults and setters with their clamps, recalculation requests and undo
// records, binary and JSON records, and the anchors that connectors attach to.

#include "core/document/commands/Cmd.h"
#include "core/rtl/Exception.h"
#include "core/rtl/Json.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/document/RecordTestUtil.h"
#include "core/tests/items/ItemsFixture.h"

#include <functional>
#include <set>

namespace kvt::test {
namespace {

using TXY = std::pair<int64_t, int64_t>;

TEST_F(ItemsTest, FlowDefaultsAndClamps) {
    auto* f = doc->NewItem<TFlow>(false);
    EXPECT_EQ(f->FlowType(), ftTerminator);
    EXPECT_EQ(f->FontName(), "Arial");
    EXPECT_EQ(f->BaseFontHeight(), 5000);
    EXPECT_EQ(f->FontColor(), 0xFF000000u);
    EXPECT_EQ(f->HorzAlign(), haCenter);
    EXPECT_EQ(f->VertAlign(), vaTop);
    EXPECT_EQ(f->ShadowColor(), 0xFFC0C0C0u);
    EXPECT_EQ(f->ShadowDX(), 0.0f);
    EXPECT_EQ(f->ShadowDY(), 0.0f);
    EXPECT_EQ(f->Gradient(), grNone);
    EXPECT_EQ(f->Interline(), 1.0f);
    EXPECT_TRUE(f->Text().isEmpty());
    EXPECT_EQ(f->GetScale(), 1.0f);

    f->SetFontHeight(0.5f);
    EXPECT_EQ(f->BaseFontHeight(), 1000);
    f->SetInterline(10);
    EXPECT_EQ(f->Interline(), 4.0f);
    f->SetInterline(0.1f);
    EXPECT_EQ(f->Interline(), 0.2f);
    f->SetPaddingX(-2);
    EXPECT_EQ(f->GetBasePadX(), 0);
    f->SetPaddingY(1.5f);
    EXPECT_EQ(f->GetBasePadY(), 1500);
    f->SetShadowDX(-1.25f); // offsets may point either way
    EXPECT_EQ(f->ShadowDX(), -1.25f);

    auto* c = Flow(*doc, ftProcess, 10 * mm, 20 * mm, 26 * mm, 28 * mm);
    EXPECT_EQ(c->CenterPoint().X, 18 * mm);
    EXPECT_EQ(c->CenterPoint().Y, 24 * mm);
}

TEST_F(ItemsTest, FlowSettersAskForRecalculationOnlyWhenTheLayoutChanges) {
    struct TCase {
        const char* name;
        std::function<void(TFlow*)> set;
        bool recalc;
    };
    const std::vector<TCase> cases = {
        {"Text", [](TFlow* f) { f->SetText(QStringLiteral("x")); }, true},
        {"FlowType", [](TFlow* f) { f->SetFlowType(ftDecision); }, true},
        {"PaddingX", [](TFlow* f) { f->SetPaddingX(1); }, true},
        {"PaddingY", [](TFlow* f) { f->SetPaddingY(1); }, true},
        {"ShadowDX", [](TFlow* f) { f->SetShadowDX(1); }, true},
        {"ShadowDY", [](TFlow* f) { f->SetShadowDY(1); }, true},
        {"FontName", [](TFlow* f) { f->SetFontName(QStringLiteral("Courier")); }, true},
        {"FontHeight", [](TFlow* f) { f->SetFontHeight(7); }, true},
        {"Bold", [](TFlow* f) { f->SetBold(true); }, true},
        {"Italic", [](TFlow* f) { f->SetItalic(true); }, true},
        {"Interline", [](TFlow* f) { f->SetInterline(2); }, true},
        {"Underline", [](TFlow* f) { f->SetUnderline(true); }, false},
        {"Strikeout", [](TFlow* f) { f->SetStrikeout(true); }, false},
        {"ShadowColor", [](TFlow* f) { f->SetShadowColor(0xFF112233u); }, false},
        {"Gradient", [](TFlow* f) { f->SetGradient(grHorz); }, false},
        {"GradColor", [](TFlow* f) { f->SetGradColor(0xFF112233u); }, false},
        {"HorzAlign", [](TFlow* f) { f->SetHorzAlign(haRight); }, false},
        {"VertAlign", [](TFlow* f) { f->SetVertAlign(vaBottom); }, false},
        {"FontColor", [](TFlow* f) { f->SetFontColor(0xFF112233u); }, false},
        {"LineType", [](TFlow* f) { f->SetLineType(ii21); }, false},
    };
    for (const TCase& c : cases) {
        TItemsTestLabel d;
        auto* f = Flow(d, ftProcess, 0, 0, 16 * mm, 8 * mm);
        d.CalcPending(); // what the creation asked for
        int calcs = 0;
        f->OnCalcValues = [&](int16_t) { ++calcs; };
        c.set(f);
        d.CalcPending();
        EXPECT_EQ(calcs > 0, c.recalc) << c.name;
        calcs = 0;
        c.set(f); // the same value again: nothing
        d.CalcPending();
        EXPECT_EQ(calcs, 0) << c.name;
    }
}

TEST_F(ItemsTest, FlowUndoRestoresThroughTheFontAndStyleContracts) {
    struct TCase {
        const char* name;
        std::function<void(TFlow*)> set;
        std::function<QString(const TFlow*)> get;
    };
    const std::vector<TCase> cases = {
        {"FontName", [](TFlow* f) { f->SetFontName(QStringLiteral("Courier")); },
         [](const TFlow* f) { return f->FontName(); }},
        {"FontColor", [](TFlow* f) { f->SetFontColor(0xFF112233u); },
         [](const TFlow* f) { return QString::number(f->FontColor()); }},
        {"Bold", [](TFlow* f) { f->SetBold(true); },
         [](const TFlow* f) { return QString::number(f->Bold()); }},
        {"Italic", [](TFlow* f) { f->SetItalic(true); },
         [](const TFlow* f) { return QString::number(f->Italic()); }},
        {"Underline", [](TFlow* f) { f->SetUnderline(true); },
         [](const TFlow* f) { return QString::number(f->Underline()); }},
        {"LineType", [](TFlow* f) { f->SetLineType(ii21); },
         [](const TFlow* f) { return QString::number(f->LineType()); }},
    };
    for (const TCase& c : cases) {
        TItemsTestLabel d;
        auto* f = Flow(d, ftProcess, 0, 0, 16 * mm, 8 * mm);
        const QString before = c.get(f);
        const int32_t n = d.UndoCount();
        c.set(f);
        EXPECT_EQ(d.UndoCount(), n + 1) << c.name;
        const QString after = c.get(f);
        d.Undo();
        EXPECT_EQ(c.get(f), before) << c.name;
        d.Redo();
        EXPECT_EQ(c.get(f), after) << c.name;
    }
    // Not recorded: the text, the outline and the paddings.
    TItemsTestLabel d;
    auto* f = Flow(d, ftProcess, 0, 0, 16 * mm, 8 * mm);
    const int32_t n = d.UndoCount();
    f->SetText(QStringLiteral("t"));
    f->SetFlowType(ftEnd);
    f->SetPaddingX(3);
    f->SetStrikeout(true);
    EXPECT_EQ(d.UndoCount(), n);
}

// --- Records -------------------------------------------------------------------------------

TEST_F(ItemsTest, FlowGoldenRecord) {
    auto* f = doc->NewItem<TFlow>(false);
    f->SetCoords({0, 0, 16000, 8000});
    f->SetID(QStringLiteral("A"));
    f->SetFlowType(ftDecision);
    f->SetLineType(ii411);
    f->SetPaddingX(2);
    f->SetShadowDX(-1);
    f->SetGradient(grVert);
    f->SetGradColor(0x11223344u);
    f->SetBold(true);
    f->SetText(QStringLiteral("Hi"));
    f->SetTxtPoints({TKVTTxtInf{1, 2, 500, 0}});
    EXPECT_EQ(RecordOf(*f), Hex(R"(
        11000000                            # kind 17
        01000000 0141 0000 000000FF 64000000 00000000 0F000000
        0200 0000000000000000 0000000000000000 803E000000000000 401F000000000000
        01 FFFFFFFF                         # Filled, BackColor
        0400                                # FlowType ftDecision, Int16
        0B000000                            # LineType ii411, Int32
        0100 0000                           # HorzAlign haCenter, VertAlign vaTop
        D0070000 00000000                   # PaddingX 2000, PaddingY 0
        C0C0C0FF                            # ShadowColor
        18FCFFFF 00000000                   # ShadowDX -1000, ShadowDY 0
        0200 44332211                       # Gradient grVert, GradColor
        88130000                            # FontHeight 5000
        01 00 00 00                         # Bold, Italic, Underline, Strikeout
        05 417269616C                       # "Arial"
        000000FF                            # FontColor
        0000803F                            # Interline 1.0
        02 4869                             # "Hi"
        0100000000000000                    # one line, Int64
        01000000 02000000 F401000000000000 0000000000000000
    )"));
}

TEST_F(ItemsTest, FlowBinaryRoundTripAndLineCounts) {
    auto* f = Flow(*doc, ftStart, 1000, 2000, 30000, 12000);
    f->SetText(QStringLiteral("one\r\ntwo\r\nthree"));
    f->SetFontName(QStringLiteral("Courier New"));
    f->SetInterline(1.5f);
    f->SetShadowColor(0x80102030u);
    const QByteArray none = RecordOf(*f);
    f->SetTxtPoints({{1, 5, 0, 0}, {6, 5, 0, 4000}, {11, 5, 100, 8000}});
    EXPECT_EQ(RecordOf(*f).size(), none.size() + 72);
    doc->AddBaseLine(1, 2, 3, 4)->SetID(QStringLiteral("after"));

    TItemsTestLabel copy;
    copy.LoadKinds(doc->SaveItems());
    ASSERT_EQ(copy.GetItemsCount(), 2);
    auto* read = dynamic_cast<TVLRBaseFlow*>(copy.GetItem(1));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(RecordOf(*read), RecordOf(*f));
    EXPECT_EQ(read->TxtPoints().size(), 3u);
    EXPECT_EQ(read->TxtPoints()[2].bX, 100);
    EXPECT_EQ(copy.GetItem(2)->ID(), "after");
    EXPECT_EQ(CoordsOf(*copy.GetItem(2)), CoordsOf(*doc->GetItem(2)));
}

TEST_F(ItemsTest, FlowReaderRefusesImpossibleLineCounts) {
    auto* f = Flow(*doc, ftProcess, 0, 0, 16 * mm, 8 * mm);
    f->SetTxtPoints({{1, 1, 0, 0}});
    const QByteArray good = doc->SaveItems();
    // The Int64 count stands 24 bytes before the end of the one-item container.
    const qsizetype at = good.size() - 24 - 8;
    struct TCase {
        const char* name;
        int64_t count;
    };
    for (const TCase& c :
         {TCase{"negative", -1}, TCase{"beyond the stream", 2}, TCase{"huge", int64_t{1} << 40}}) {
        QByteArray bad = good;
        for (int i = 0; i < 8; ++i)
            bad[at + i] = static_cast<char>((c.count >> (8 * i)) & 0xFF);
        TItemsTestLabel target;
        EXPECT_THROW(target.LoadKinds(bad), EReadError) << c.name;
        EXPECT_EQ(target.GetItemsCount(), 0) << c.name;
    }
    TItemsTestLabel target;
    target.LoadKinds(good);
    EXPECT_EQ(target.GetItemsCount(), 1);
}

TEST_F(ItemsTest, FlowJsonKeysDefaultsAndUnits) {
    auto* f = Flow(*doc, ftData, 0, 0, 16 * mm, 8 * mm);
    f->SetText(QStringLiteral("a\r\nb"));
    f->SetBold(true);
    f->SetPaddingY(0.5f);
    f->SetShadowDY(-2);
    f->SetTxtPoints({{1, 1, 10, 20}, {4, 1, 10, 5000000000LL}});
    const TJson obj = f->WriteJson();
    std::vector<std::string> keys;
    const TJson common = f->TVLR2DItem::WriteJson();
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (!common.contains(it.key())) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"FlowType", "LineType", "HorzAlign", "VertAlign",
                                              "PaddingX", "PaddingY", "ShadowColor", "ShadowDX",
                                              "ShadowDY", "Gradient", "GradColor", "Font",
                                              "Interline", "Text", "TextPos"}));
    std::vector<std::string> fontKeys;
    for (auto it = obj["Font"].begin(); it != obj["Font"].end(); ++it)
        fontKeys.push_back(it.key());
    EXPECT_EQ(fontKeys, (std::vector<std::string>{"Name", "Bold", "Italic", "Underline",
                                                  "Strikeout", "FontHeight", "FontColor"}));
    EXPECT_EQ(obj["TextPos"][1]["BaseY"].get<int64_t>(), 5000000000LL);

    TItemsTestLabel target;
    TVLRBaseItem* copy = target.ReadItemJson(itFlow, obj);
    EXPECT_EQ(JsonToString(copy->WriteJson()), JsonToString(obj));
    EXPECT_EQ(RecordOf(*copy).mid(8), RecordOf(*f).mid(8));

    // Empty lines and an empty font are still written as an array and an object.
    auto* bare = Flow(*doc, ftProcess, 0, 0, 1, 1);
    EXPECT_TRUE(bare->WriteJson()["TextPos"].is_array());
    EXPECT_TRUE(bare->WriteJson()["TextPos"].empty());

    // Paddings are millimetres whatever the unit; missing keys go through the clamps.
    for (TKVTUnits unit : {unMM, unINCH, unCM}) {
        TItemsTestLabel d;
        d.SetUnits(unit);
        TJson o = obj;
        o["PaddingX"] = 2;
        o["PaddingY"] = 3;
        o.erase("Interline");
        o.erase("Font");
        auto* r = static_cast<TVLRBaseFlow*>(d.ReadItemJson(itFlow, o));
        EXPECT_EQ(r->GetBasePadX(), 2000) << unit;
        EXPECT_EQ(r->GetBasePadY(), 3000) << unit;
        EXPECT_EQ(r->Interline(), 0.2f) << unit;
        EXPECT_TRUE(r->FontName().isEmpty()) << unit;
        EXPECT_EQ(r->BaseFontHeight(), 1000) << unit;
        EXPECT_EQ(r->FontColor(), 0u) << unit;
    }
}

// --- Anchors -------------------------------------------------------------------------------

TKVLink FreshLink() {
    TKVLink l;
    l.Reset(true, true);
    return l;
}

// The anchor CheckLink finds at (x, y), 0 when none; with its stored position.
int16_t AnchorAt(TVLRBaseFlow* f, int64_t x, int64_t y, TKVTPto* at = nullptr) {
    TKVLink l = FreshLink();
    if (!f->CheckLink(x, y, l)) return 0;
    EXPECT_EQ(l.ID, f->InID());
    EXPECT_TRUE(l.draw);
    if (at) *at = TKVTPto{l.bX, l.bY};
    return l.PosFrom;
}

TEST_F(ItemsTest, FlowAnchorPositionsAndHits) {
    auto* process = Flow(*doc, ftProcess, 0, 0, 16 * mm, 8 * mm);
    EXPECT_EQ(Pt(process->LinkPoint(6)), (TXY{16 * mm, 2 * mm}));
    EXPECT_EQ(Pt(process->LinkPoint(12)), (TXY{4 * mm, 8 * mm}));
    EXPECT_EQ(AnchorAt(process, 1900, 0), 1);
    EXPECT_EQ(AnchorAt(process, 2000, 0), 2);
    EXPECT_EQ(AnchorAt(process, -1500, 0), 0); // outside the 1 mm band

    auto* term = Flow(*doc, ftTerminator, 0, 0, 16 * mm, 8 * mm);
    EXPECT_EQ(AnchorAt(term, 0, 0), 0);
    TKVTPto at;
    EXPECT_EQ(AnchorAt(term, 8 * mm, 8 * mm, &at), 11);
    EXPECT_EQ(Pt(at), (TXY{8 * mm, 8 * mm}));

    auto* ellipse = Flow(*doc, ftEllipse, 0, 0, 16 * mm, 8 * mm);
    EXPECT_EQ(Pt(ellipse->LinkPoint(2)), (TXY{2343, 1172}));
    EXPECT_EQ(Pt(ellipse->LinkPoint(4)), (TXY{13657, 1172}));
    EXPECT_EQ(Pt(ellipse->LinkPoint(10)), (TXY{13657, 6828}));
    EXPECT_EQ(Pt(ellipse->LinkPoint(12)), (TXY{2343, 6828}));
    EXPECT_EQ(AnchorAt(ellipse, 2343, 1172, &at), 2);
    EXPECT_EQ(Pt(at), (TXY{2343, 1172}));

    auto* data = Flow(*doc, ftData, 0, 0, 16 * mm, 8 * mm);
    EXPECT_EQ(AnchorAt(data, 2 * mm, 0, &at), 2); // the top-left vertex
    EXPECT_EQ(Pt(at), Pt(data->LinkPoint(2)));

    auto* step = Flow(*doc, ftStep, 0, 0, 16 * mm, 8 * mm);
    EXPECT_EQ(AnchorAt(step, 8 * mm, 8 * mm, &at), 11);
    EXPECT_EQ(at.bY, 8 * mm);

    auto* decision = Flow(*doc, ftDecision, 0, 0, 16 * mm, 8 * mm);
    EXPECT_EQ(AnchorAt(decision, 8 * mm, 1500), 3); // a square of 4 mm half width
    EXPECT_EQ(AnchorAt(decision, 4 * mm, 2 * mm, &at), 1);
    EXPECT_EQ(Pt(at), (TXY{4 * mm, 2 * mm}));

    // One record: the first anchor found fills PosFrom, the second PosTo.
    TKVLink l = FreshLink();
    ASSERT_TRUE(process->CheckLink(16 * mm, 4 * mm, l));
    ASSERT_TRUE(term->CheckLink(8 * mm, 0, l));
    EXPECT_EQ(l.PosFrom, 7);
    EXPECT_EQ(l.PosTo, 3);
    EXPECT_EQ(l.ID, term->InID());

    // No width: no anchor, and no division by zero.
    for (TKVTFlowType t : {ftProcess, ftDecision, ftEllipse, ftData, ftStep}) {
        auto* flat = Flow(*doc, t, 5 * mm, 0, 5 * mm, 8 * mm);
        for (int64_t y = -500; y <= 8500; y += 250)
            EXPECT_EQ(AnchorAt(flat, 5 * mm, y), 0) << t << " at " << y;
        EXPECT_EQ(flat->LinkPoint(7).bX, 5 * mm) << t;
    }
}

TEST_F(ItemsTest, FlowOffersItsAnchorSetPerShape) {
    const std::vector<std::pair<TKVTFlowType, std::set<int>>> table = {
        {ftTerminator, {2, 3, 4, 7, 10, 11, 12, 15}},
        {ftProcess, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {ftDocument, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 14, 15, 16}},
        {ftMultiDocument, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 14, 15, 16}},
        {ftDecision, {1, 3, 5, 7, 9, 11, 13, 15}},
        {ftData, {2, 3, 5, 7, 10, 11, 13, 15}},
        {ftDatabase, {2, 3, 6, 7, 8, 11, 14, 15, 16}},
        {ftPredefined, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {ftManualInput, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {ftManualOperation, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {ftPreparation, {2, 3, 4, 7, 10, 11, 12, 15}},
        {ftEllipse, {2, 3, 4, 7, 10, 11, 12, 15}},
        {ftStart, {3, 7, 15}},
        {ftStep, {1, 3, 4, 7, 10, 11, 13, 15}},
        {ftEnd, {1, 3, 4, 7, 10, 11, 13, 15}},
    };
    for (const auto& [type, expected] : table) {
        auto* f = Flow(*doc, type, 10 * mm, 10 * mm, 42 * mm, 26 * mm);
        std::set<int> offered;
        for (uint16_t i = 1; i <= 16; ++i) {
            const TKVTPto p = f->LinkPoint(i);
            TKVTPto at;
            if (AnchorAt(f, p.bX, p.bY, &at) == i) {
                offered.insert(i);
                EXPECT_EQ(Pt(at), Pt(p))
                    << type << " anchor " << i; // what a connector will route to
            }
        }
        EXPECT_EQ(offered, expected) << "flow type " << type;
    }
}

TEST_F(ItemsTest, FlowLinkPointOfAnUnlistedIndexStaysOnTheShape) {
    // A connector keeps its anchor when the outline changes: an index the shape does not list
    // still lies on the rectangle (1..16) or at the centre.
    auto* f = Flow(*doc, ftData, 0, 0, 16 * mm, 8 * mm);
    EXPECT_EQ(Pt(f->LinkPoint(1)), (TXY{0, 0}));
    EXPECT_EQ(Pt(f->LinkPoint(16)), (TXY{0, 2 * mm}));
    EXPECT_EQ(Pt(f->LinkPoint(0)), (TXY{8 * mm, 4 * mm}));
    EXPECT_EQ(Pt(f->LinkPoint(17)), (TXY{8 * mm, 4 * mm}));
    f->SetFlowType(ftStart);
    EXPECT_EQ(Pt(f->LinkPoint(9)), (TXY{16 * mm, 8 * mm}));
    f->SetFlowType(ftDecision);
    EXPECT_EQ(Pt(f->LinkPoint(2)), (TXY{4 * mm, 0}));
}

} // namespace
} // namespace kvt::test
