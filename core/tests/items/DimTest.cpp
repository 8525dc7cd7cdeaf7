// The dimension item: measured texts, hit test, snaps, extent, records and its style link.

#include "core/document/files/RecordHelpers.h"
#include "core/rtl/Json.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/document/RecordTestUtil.h"
#include "core/tests/items/DimFixture.h"

#include <QLocale>
#include <cmath>
#include <functional>

namespace kvt::test {
namespace {

// The angle dimension's points 5, 7, 6 on a circle of radius 10000 about (50000, 50000), at
// the given degrees.
std::vector<std::pair<int32_t, TKVTPto>> OnCircle(double a5, double a7, double a6) {
    const auto at = [](double deg) {
        const double r = deg * std::numbers::pi / 180;
        return TKVTPto{50000 + static_cast<int64_t>(std::llround(10000 * std::cos(r))),
                       50000 + static_cast<int64_t>(std::llround(10000 * std::sin(r)))};
    };
    return {{5, at(a5)}, {7, at(a7)}, {6, at(a6)}};
}

struct TTextCase {
    const char* name;
    TKVDimType type;
    std::vector<std::pair<int32_t, TKVTPto>> points;
    std::function<void(TVLRDimStyle&, TDim&)> setup;
    QString expected;
};

TEST_F(DimTest, DisplayedTexts) {
    const std::vector<std::pair<int32_t, TKVTPto>> p12 = {{1, {0, 0}}, {2, {25000, 0}}};
    const auto none = [](TVLRDimStyle&, TDim&) {};
    const std::vector<TTextCase> cases = {
        {"horizontal", dmtHorz, p12, none, "25.00"},
        {"aligned, slanted", dmtAligned, {{1, {0, 0}}, {2, {3000, 4000}}}, none, "5.00"},
        {"radius", dmtRadial1, p12, none, "R25.00"},
        {"radius on a shelf", dmtRadial2, p12, none, "R25.00"},
        {"diameter", dmtDiameter1, p12, none, u"\u00D825.00"_s},
        {"diameter from the centre", dmtDiameter2, p12, none, u"\u00D850.00"_s},
        {"angle 90", dmtAngle, OnCircle(0, 45, 90), none, u"90.00\u00B0"_s},
        {"angle the long way", dmtAngle, OnCircle(0, 180, 90), none, u"270.00\u00B0"_s},
        {"angle across zero", dmtAngle, OnCircle(270, 0, 90), none, u"180.00\u00B0"_s},
        {"collinear angle about point 8",
         dmtAngle,
         {{5, {10000, 0}}, {7, {20000, 0}}, {6, {30000, 0}}, {8, {20000, 10000}}},
         none,
         u"90.00\u00B0"_s},
        {"prefix replaces R", dmtRadial1, p12,
         [](TVLRDimStyle& s, TDim&) { s.SetPrefix(QStringLiteral("r=")); }, "r=25.00"},
        {"prefix replaces the diameter sign", dmtDiameter2, p12,
         [](TVLRDimStyle& s, TDim&) { s.SetPrefix(QStringLiteral("D")); }, "D50.00"},
        {"suffix replaces the degree sign", dmtAngle, OnCircle(0, 45, 90),
         [](TVLRDimStyle& s, TDim&) { s.SetSuffix(QStringLiteral(" deg")); }, "90.00 deg"},
        {"prefix and suffix of a length", dmtHorz, p12,
         [](TVLRDimStyle& s, TDim&) {
             s.SetPrefix(QStringLiteral("L="));
             s.SetSuffix(QStringLiteral(" mm"));
         },
         "L=25.00 mm"},
        {"style format", dmtHorz, p12,
         [](TVLRDimStyle& s, TDim&) { s.SetFormat(QStringLiteral("0.0")); }, "25.0"},
        {"user's text", dmtHorz, p12,
         [](TVLRDimStyle& s, TDim& d) {
             s.SetPrefix(QStringLiteral("ignored"));
             d.SetText(QStringLiteral("see note"));
             d.SetTextMeasure(false);
         },
         "see note"},
    };
    for (const TTextCase& c : cases) {
        TItemsTestLabel d;
        TDim* dim = MakeDim(d, c.type, c.points);
        c.setup(*d.GetDimStyle(1), *dim);
        dim->CalcValues(0);
        EXPECT_EQ(dim->DText(), c.expected) << c.name;
    }
}

TEST_F(DimTest, NumbersInTheDocumentUnitWithTheUsersSeparators) {
    doc->SetUnits(unINCH);
    TDim* dim = MakeDim(*doc, dmtHorz, {{1, {0, 0}}, {2, {25400, 0}}});
    dim->CalcValues(0);
    EXPECT_EQ(dim->DText(), "1.00");

    TItemsTestLabel german;
    TLocaleGuard guard(QLocale(QLocale::German, QLocale::Germany));
    TDim* d2 = MakeDim(german, dmtHorz, {{1, {0, 0}}, {2, {25000, 0}}});
    d2->CalcValues(0);
    EXPECT_EQ(d2->DText(), "25,00");
    // Machine text keeps the point.
    d2->SetTextAngle(0.5f);
    EXPECT_EQ(JsonToString(d2->WriteJson()).contains(QStringLiteral("\"TextAngle\":0.5")), true);
}

TEST_F(DimTest, SettersAskForRecalculationOnlyWhereTheTextDependsOnThem) {
    TDim* dim = MakeDim(*doc, dmtHorz, {{1, {0, 0}}, {2, {25000, 0}}});
    doc->CalcPending();
    int calls = 0;
    dim->OnCalcValues = [&](int16_t) { ++calls; };
    const auto recalculated = [&](auto&& aChange) {
        calls = 0;
        aChange();
        doc->CalcPending();
        return calls > 0;
    };
    EXPECT_FALSE(recalculated([&] { dim->SetText(QStringLiteral("a")); }));
    EXPECT_TRUE(recalculated([&] { dim->SetTextMeasure(false); }));
    EXPECT_EQ(dim->DText(), "a");
    EXPECT_TRUE(recalculated([&] { dim->SetText(QStringLiteral("b")); }));
    EXPECT_FALSE(recalculated([&] { dim->SetDimExt(true); }));
    TVLRDimStyle* second = TVLRDimStyle::Create(doc.get(), QStringLiteral("second"), 0xFF000000u,
                                                0xFF000000u, true, false);
    EXPECT_TRUE(recalculated([&] { dim->SetDimStyle(second); }));
    EXPECT_EQ(dim->DimStyleID(), second->ID());
    EXPECT_FALSE(recalculated([&] { dim->SetDimStyle(second); }));
    // A recalculation's own bounds update asks for no further one.
    EXPECT_TRUE(recalculated([&] { dim->Move(1, 0, moAll); }));
    EXPECT_EQ(calls, 1);
}

// The dimension's own text and its two flags are each an undo step that redo brings again, and
// the displayed text follows.
TEST_F(DimTest, TextAndFlagsAreUndoSteps) {
    TDim* dim = MakeDim(*doc, dmtHorz, {{1, {0, 0}}, {2, {25000, 0}}});
    doc->CalcPending();
    const auto state = [&] {
        doc->CalcPending();
        return JsonToString(dim->WriteJson()) + dim->DText();
    };
    const std::function<void()> changes[] = {
        [&] { dim->SetText(QStringLiteral("a")); },
        [&] { dim->SetTextMeasure(false); },
        [&] { dim->SetDimExt(true); },
        [&] { dim->SetText(QStringLiteral("b")); },
    };
    std::vector<QString> states{state()};
    for (const auto& change : changes) {
        const int32_t steps = doc->UndoCount();
        change();
        EXPECT_EQ(doc->UndoCount(), steps + 1);
        states.push_back(state());
        EXPECT_NE(states.back(), states[states.size() - 2]);
    }
    EXPECT_EQ(dim->DText(), "b");
    for (size_t i = states.size() - 1; i-- > 0;) {
        doc->Undo();
        EXPECT_EQ(state(), states[i]) << "undoing change " << i + 1;
    }
    EXPECT_NE(dim->DText(), "a");
    for (size_t i = 1; i < states.size(); ++i) {
        doc->Redo();
        EXPECT_EQ(state(), states[i]) << "redoing change " << i;
    }
}

TEST_F(DimTest, PickOnTheClampedSegmentOnly) {
    struct TCase {
        const char* name;
        TKVDimType type;
        int64_t x, y;
        bool hit;
    };
    const std::vector<TCase> cases = {
        {"on the line", dmtHorz, 5000, 100, true},
        {"just beyond the tolerance", dmtHorz, 5000, 101, false},
        {"past the end, within", dmtHorz, 10100, 0, true},
        {"past the end on the line's extension", dmtHorz, 10200, 0, false},
        {"diagonally off the end, rounds to 100", dmtHorz, 10071, 71, true},
        {"diagonally off the end, 113", dmtHorz, 10080, 80, false},
        {"measured points do not hit", dmtHorz, 0, 30000, false},
        {"angle on 5-7", dmtAngle, 2500, 2600, true},
        {"angle on 7-6", dmtAngle, 7500, 2600, true},
        {"angle on the chord 5-6", dmtAngle, 5000, 0, false},
    };
    for (const TCase& c : cases) {
        TItemsTestLabel d;
        // Points 1 and 2 far away: the hit follows points 5, 6 (and 7) only.
        TDim* dim = MakeDim(d, c.type,
                            {{1, {0, 30000}},
                             {2, {10000, 30000}},
                             {5, {0, 0}},
                             {6, {10000, 0}},
                             {7, {5000, 5000}}});
        EXPECT_EQ(dim->Pick(c.x, c.y, 100, false), c.hit) << c.name;
    }
}

TEST_F(DimTest, SnapsExtentAndCentre) {
    TDim* dim =
        MakeDim(*doc, dmtHorz,
                {{5, {1000, 2000}}, {6, {11001, 2003}}, {7, {500, 9000}}, {8, {12000, 100}}});
    TKVTRef ref;
    EXPECT_TRUE(dim->CheckPoint(6000, 2050, 60, snMiddle, ref));
    EXPECT_EQ(std::make_pair(ref.bX, ref.bY), std::make_pair(int64_t(6000), int64_t(2001)));
    EXPECT_EQ(ref.fType, rtyRect);
    TKVTRef end;
    EXPECT_TRUE(dim->CheckPoint(11000, 2000, 5, snEnd, end));
    EXPECT_EQ(std::make_pair(end.bX, end.bY), std::make_pair(int64_t(11001), int64_t(2003)));
    TKVTRef start;
    EXPECT_TRUE(dim->CheckPoint(1000, 2000, 5, snEnd, start));
    EXPECT_EQ(start.bX, 1000);
    TKVTRef none;
    EXPECT_FALSE(dim->CheckPoint(6000, 2000, 5, snEnd, none));
    EXPECT_FALSE(dim->CheckPoint(1000, 2000, 5, snCenter, none));

    int64_t minX = -1, maxX = -1, minY = -1, maxY = -1;
    dim->SetPenWidth(5.0f); // not added
    dim->CheckFit(minX, maxX, minY, maxY);
    EXPECT_EQ(std::vector<int64_t>({minX, maxX, minY, maxY}),
              std::vector<int64_t>({500, 12000, 100, 9000}));
    EXPECT_EQ(dim->CenterPoint().X, 1000 + 10001 / 2);
    EXPECT_EQ(dim->CenterPoint().Y, 2000 + 3 / 2);

    TDim* angle = MakeDim(*doc, dmtAngle,
                          {{5, {40000, 0}}, {6, {0, 50000}}, {7, {30000, 30000}}, {8, {1, 1}}});
    minX = maxX = minY = maxY = -1;
    angle->CheckFit(minX, maxX, minY, maxY);
    EXPECT_EQ(std::vector<int64_t>({minX, maxX, minY, maxY}),
              std::vector<int64_t>({0, 40000, 0, 50000}));
    EXPECT_EQ(angle->CenterPoint().X, 30000);
    EXPECT_EQ(angle->CenterPoint().Y, 30000);
}

// --- Records ---------------------------------------------------------------------------------

TEST_F(DimTest, GoldenRecordAndJsonKeys) {
    TDim* dim = MakeDim(*doc, dmtRadial1, {{1, {1000, 2000}}});
    dim->SetID(QStringLiteral("A"));
    dim->SetDimExt(true);
    dim->SetText(QStringLiteral("ab"));
    dim->SetTextMeasure(false);
    dim->SetTextAngle(1.5f);
    QByteArray points = Hex("0A00 E803000000000000 D007000000000000");
    for (int i = 2; i <= 10; ++i)
        points += QByteArray(16, '\0');
    EXPECT_EQ(RecordOf(*dim), Hex(R"(
        1A000000          # kind itDim
        01000000 01 41    # InID 1, ID "A"
        0000 000000FF 64000000 00000000 0F000000
    )") + points + Hex(R"(
        0100              # style ID 1
        0300              # dmtRadial1 as Int16
        01 00             # DimExt, TextMeasure
        02 6162           # Text "ab"
        0000C03F          # TextAngle 1.5
    )"));

    dim->SetTextAngle(0.12345f);
    const TJson obj = dim->WriteJson();
    std::vector<std::string> keys;
    const TJson common = dim->TVLRBaseItem::WriteJson();
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (!common.contains(it.key())) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"IdDimStyle", "DimType", "DimExt", "TextMeasure",
                                              "Text", "TextAngle"}));
    EXPECT_EQ(JsonDouble(obj, "TextAngle"), 0.123);
    TItemsTestLabel target;
    auto* copy = static_cast<TDim*>(target.ReadItemJson(itDim, obj));
    EXPECT_EQ(copy->DimType(), dmtRadial1);
    EXPECT_EQ(JsonToString(copy->WriteJson()), JsonToString(obj));
}

TEST_F(DimTest, ReadRestoresTheTextBeforeAnyRecalculation) {
    TDim* dim = MakeDim(*doc, dmtHorz, {{1, {0, 0}}, {2, {25000, 0}}});
    dim->SetText(QStringLiteral("typed"));
    const QByteArray record = RecordOf(*dim).mid(4);

    TItemsTestLabel target;
    TDim* read = target.NewItem<TDim>(dmtVert, false);
    QString seen = QStringLiteral("no recalculation");
    read->OnCalcValues = [&](int16_t) {
        if (seen == QStringLiteral("no recalculation")) seen = read->DText();
    };
    EXPECT_TRUE(
        ReadAll(record, [&](TBinaryReader& r) { read->ReadData(KVTFormatVersion, r, rdNormal); }));
    EXPECT_EQ(read->DimType(), dmtHorz);
    target.CalcPending();
    EXPECT_EQ(seen, "typed");
    EXPECT_EQ(read->DText(), "25.00"); // measured once recalculated

    // A kind beyond the angle is a damaged record.
    QByteArray bad = record;
    bad[bad.size() - 4 - 6 - 1 - 1 - 2] = 8; // the low byte of the kind
    TDim* other = target.NewItem<TDim>(dmtVert, false);
    EXPECT_THROW(
        ReadAll(bad, [&](TBinaryReader& r) { other->ReadData(KVTFormatVersion, r, rdNormal); }),
        EReadError);
}

TEST_F(DimTest, PasteIsOffsetAndSelected) {
    TDim* dim = MakeDim(*doc, dmtHorz, {{1, {1000, 1000}}, {5, {1000, 3000}}});
    doc->Clipboard = Written([&](TBinaryWriter& w) {
        w.WriteInt32(1);
        dim->Write(w);
    });
    doc->PasteSelection();
    auto* pasted = static_cast<TDim*>(doc->GetItem(doc->GetItemsCount()));
    ASSERT_NE(pasted, dim);
    EXPECT_EQ(pasted->GetPoint(1).bX, 3000);
    EXPECT_EQ(pasted->GetPoint(5).bY, 5000);
    EXPECT_EQ(pasted->State(), isSelected);
    EXPECT_EQ(pasted->DimType(), dmtHorz);
}

TEST_F(DimTest, StyleFoundByIdAfterLoadAndFirstStyleWhenMissing) {
    TVLRDimStyle* second = TVLRDimStyle::Create(doc.get(), QStringLiteral("second"), 0xFF000000u,
                                                0xFF000000u, true, false);
    TDim* dim = MakeDim(*doc, dmtHorz, {{1, {0, 0}}, {2, {25000, 0}}});
    dim->SetDimStyle(second);
    const QByteArray saved = Written([&](TBinaryWriter& w) {
        w.WriteInt32(1);
        dim->Write(w);
    });

    TItemsTestLabel withStyle;
    TVLRDimStyle* there = TVLRDimStyle::Create(&withStyle, QStringLiteral("two"), 0xFF000000u,
                                               0xFF000000u, true, false);
    there->SetFormat(QStringLiteral("0.000"));
    withStyle.Clipboard = saved;
    withStyle.PasteSelection();
    auto* loaded = static_cast<TDim*>(withStyle.GetItem(1));
    EXPECT_EQ(loaded->DimStyle(), there);
    EXPECT_EQ(loaded->DText(), "25.000");

    TItemsTestLabel without; // one style only: ID 2 is missing
    without.Clipboard = saved;
    without.PasteSelection();
    auto* fallback = static_cast<TDim*>(without.GetItem(1));
    EXPECT_EQ(fallback->DimStyle(), without.GetDimStyle(1));
    EXPECT_EQ(fallback->DText(), "25.00");
}

// Each way of losing a style leaves a dimension that measures and writes (ASan checks the
// accesses).
TEST_F(DimTest, LostStylesLeaveAWorkingDimension) {
    struct TCase {
        const char* name;
        std::function<void(TItemsTestLabel&, TDim&)> lose;
        bool anyStyle;
    };
    const std::vector<TCase> cases = {
        {"SetDimStyle(nullptr)", [](TItemsTestLabel&, TDim& d) { d.SetDimStyle(nullptr); }, true},
        {"Clear of the styles", [](TItemsTestLabel& l, TDim&) { l.Clear({cleDimStyles}, false); },
         true},
        {"Clear of every style",
         [](TItemsTestLabel& l, TDim&) {
             l.Clear({cleDimStyles, cleBaseStyle}, false);
         },
         false},
        {"active style deleted", [](TItemsTestLabel& l, TDim&) { l.DeleteActiveDimStyle(); }, true},
    };
    for (const TCase& c : cases) {
        TItemsTestLabel d;
        TVLRDimStyle* second = TVLRDimStyle::Create(&d, QStringLiteral("second"), 0xFF000000u,
                                                    0xFF000000u, true, true);
        second->SetPrefix(QStringLiteral("S"));
        second->SetFontName(QStringLiteral("Courier"));
        TDim* dim = MakeDim(d, dmtHorz, {{1, {0, 0}}, {2, {25000, 0}}, {6, {25000, 0}}});
        dim->SetDimStyle(second);
        dim->CalcValues(0);
        ASSERT_EQ(dim->DText(), "S25.00") << c.name;
        c.lose(d, *dim);
        EXPECT_EQ(dim->DimStyle(), c.anyStyle ? d.GetDimStyle(1) : nullptr) << c.name;
        dim->CalcValues(0);
        EXPECT_EQ(dim->DText(), "25.00") << c.name;
        QStringList defs, body;
        dim->WriteSVG(defs, body, svCurrentUnit, 1.0f, true);
        EXPECT_TRUE(body.join(u'\n').contains(QStringLiteral("font-family=\"Arial\""))) << c.name;
        const QByteArray record = RecordOf(*dim);
        EXPECT_FALSE(record.isEmpty()) << c.name;
    }
}

TEST_F(DimTest, InspectorRows) {
    TDim* dim = MakeDim(*doc, dmtHorz, {});
    TKVTInpectorBaseTypes base{iyID, iyLayer, iyTwoPoint, iyBorder, iy2D};
    TKVTInpectorTypes kind{iyDim, iyDimStyle, iyLine};
    dim->CheckProp(base, kind);
    EXPECT_EQ(base, (TKVTInpectorBaseTypes{iyID, iyLayer, iyTwoPoint}));
    EXPECT_EQ(kind, (TKVTInpectorTypes{iyDim, iyDimStyle}));
    TJson rows = TJson::array();
    dim->SetText(QStringLiteral("t"));
    dim->JsonInspector(base, kind, rows);
    EXPECT_FALSE(TJSONUtils::NotPropExists(rows, 2, iyDim));
    EXPECT_FALSE(TJSONUtils::NotPropExists(rows, 2, iyDimStyle));
    const size_t n = rows.size();
    dim->JsonInspector(base, kind, rows); // a second selected dimension adds no row twice
    EXPECT_EQ(rows.size(), n);
}

} // namespace
} // namespace kvt::test
