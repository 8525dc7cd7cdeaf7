// Records and SVG of the connector: golden bytes, JSON keys and 64-bit values, round trips of
// every routing, damaged route counts, the element texts and an arc drawn by rsvg-convert.

#include "core/document/settings/Settings.h"
#include "core/foundation/ExSVG.h"
#include "core/rtl/Exception.h"
#include "core/rtl/Json.h"
#include "core/tests/document/RecordTestUtil.h"
#include "core/tests/items/ItemsFixture.h"
#include "core/tests/items/SvgText.h"
#include "core/tests/svg_common/SvgCheck.h"

namespace kvt::test {
namespace {

const QString kWidth = QStringLiteral(" stroke-width=\"") +
                       TExSVG::GetValUnit(0.1f, 1.0f, unMM, svCurUnitNoMed) + u'"';

class LinkRecordsTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        a = static_cast<TFlow*>(doc->AddBaseFlow(0, 0, 16 * mm, 8 * mm, ftProcess));
        b = static_cast<TFlow*>(doc->AddBaseFlow(40 * mm, 30 * mm, 16 * mm, 8 * mm, ftProcess));
    }
    TLink* Link(TKVLinkType t, int16_t from = 7, int16_t to = 15) {
        return static_cast<TLink*>(doc->AddBaseLink(a->InID(), b->InID(), from, to, t));
    }
    TFlow* a = nullptr;
    TFlow* b = nullptr;
};

TEST_F(LinkRecordsTest, GoldenRecord) {
    TItemsTestLabel d;
    auto* l = d.NewItem<TLink>(false);
    l->SetID(QStringLiteral("A"));
    l->SetLinkType(ltArc);
    l->SetFromID(5);
    l->SetToID(6);
    l->SetFromIndex(7);
    l->SetToIndex(15);
    l->SetFromType(ttFillArrow);
    l->SetBasePoint(1, int64_t{1000}, int64_t{2000}, false);
    EXPECT_EQ(RecordOf(*l), Hex(R"(
        12000000                            # kind 18
        01000000 0141 0000 000000FF 64000000 00000000 0F000000
        0100 0000000000000000 0000000000000000   # its own point
        0400                                # LinkType ltArc, Int16
        05000000 06000000                   # end IDs
        0700 0F00                           # anchor indexes
        0400 0000                           # FromType ttFillArrow, ToType
        00000000                            # LineType, Int32
        FFFFFFFF FFFFFFFF                   # terminator fills: the document's setting
        0000000000000000 0000000000000000 0000000000000000   # Radio, Cx, Cy
        0000000000000000 0000000000000000 0000000000000000   # Start, End, Sweep
        00                                  # ClockWise
        0100 E803000000000000 D007000000000000
    )"));
}

TEST_F(LinkRecordsTest, RoundTripsOfEveryRoutingAndJsonKeys) {
    for (TKVLinkType t : {ltDirLine, ltLeftRightTopBottom, ltTopBottomLeftRight, ltStepLineTwoPto,
                          ltArc, ltCurve, ltPolyline, ltRoundCorner}) {
        TLink* l = Link(t);
        l->SetToType(ttCircle);
        l->SetToColor(0x80112233u);
        l->SetLineType(ii21);
        l->CalcValues(2);
        TItemsTestLabel copy;
        copy.LoadKinds(doc->SaveItems());
        TVLRBaseItem* read = copy.GetItem(copy.GetItemsCount());
        EXPECT_EQ(RecordOf(*read), RecordOf(*l)) << int(t);
        EXPECT_EQ(SvgOf(read), SvgOf(l)) << int(t);

        const TJson obj = l->WriteJson();
        TVLRBaseItem* fromJson = copy.ReadItemJson(itLink, obj);
        EXPECT_EQ(RecordOf(*fromJson).mid(8), RecordOf(*l).mid(8)) << int(t);
    }
    TLink* l = Link(ltPolyline);
    std::vector<std::string> keys;
    const TJson obj = l->WriteJson();
    const TJson common = l->TVLRBaseItem::WriteJson();
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (!common.contains(it.key())) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"LinkType", "LineType", "FromID", "FromIndex",
                                              "FromType", "FromColor", "ToID", "ToIndex", "ToType",
                                              "ToColor", "Radio", "Cx", "Cy", "Start", "End",
                                              "Sweep", "ClockWise", "LinkPoints"}));
}

TEST_F(LinkRecordsTest, JsonKeepsValuesBeyondThirtyTwoBits) {
    const int64_t far = 3'000'000'000'000LL; // 3000 km
    const int64_t c[] = {far, -far, 5, 6};
    auto* l = static_cast<TLink*>(doc->AddBasePolyLink(a->InID(), b->InID(), 7, 15, ltPolyline, c));
    const TJson obj = l->WriteJson();
    EXPECT_EQ(JsonToString(obj["LinkPoints"][0]),
              "{\"BaseX\":3000000000000,\"BaseY\":-3000000000000}");
    EXPECT_EQ(JsonToString(obj["LinkPoints"][1]), "{\"BaseX\":5,\"BaseY\":6}");
    TItemsTestLabel copy;
    auto* read = static_cast<TVLRBaseLink*>(copy.ReadItemJson(itLink, obj));
    EXPECT_EQ(Pt(read->LinkPoint(1)), (std::pair<int64_t, int64_t>{far, -far}));
}

TEST_F(LinkRecordsTest, DamagedRouteCountsAreRefused) {
    const int64_t c[] = {1, 2, 3, 4};
    doc->AddBasePolyLink(a->InID(), b->InID(), 7, 15, ltPolyline, c);
    const QByteArray good = doc->SaveItems();
    const qsizetype at = good.size() - 2 * 16 - 2; // the Int16 count before two points
    for (int16_t count : {int16_t{-1}, int16_t{3}, int16_t{32767}}) {
        QByteArray bad = good;
        bad[at] = static_cast<char>(count & 0xFF);
        bad[at + 1] = static_cast<char>((count >> 8) & 0xFF);
        TItemsTestLabel target;
        EXPECT_THROW(target.LoadKinds(bad), EReadError) << count;
        EXPECT_EQ(target.GetItemsCount(), 0) << count;
    }
}

TEST_F(LinkRecordsTest, SvgPerRouting) {
    // Anchors (16, 4) and (40, 34) in millimetres.
    EXPECT_EQ(SvgOf(Link(ltDirLine)).join(u'|'),
              "<line x1=\"16\" y1=\"4\" x2=\"40\" y2=\"34\" " + kStroke + kWidth + "/>");
    EXPECT_EQ(SvgOf(Link(ltLeftRightTopBottom)).join(u'|'),
              "<polyline points=\"16,4 40,4 40,34\" " + kStroke + " fill=\"none\"" + kWidth + "/>");
    const QString curve = SvgOf(Link(ltCurve)).join(u'|');
    EXPECT_EQ(curve, "<path d=\"M 16,4 C28,4 28,34 40,34\" " + kStroke + kWidth +
                         " fill=\"transparent\"/>");
    TLink* rc = Link(ltRoundCorner);
    rc->SetLineType(ii21);
    const QString round = SvgOf(rc, true).join(u'|');
    EXPECT_TRUE(round.startsWith("<path id=\"" + rc->ID().remove(u' ') + "\"  d=\"M 16,4 C "))
        << round.toStdString();
    EXPECT_EQ(round.section(" C ", 1).section(u'"', 0, 0).split(u' ').size(), 15);
    EXPECT_TRUE(round.endsWith(TExSVG::GetLineStyle(ii21) + TExSVG::GetCap(true) + "/>"));
    const QString arc = SvgOf(Link(ltArc)).join(u'|');
    EXPECT_TRUE(arc.startsWith("<path d=\"M ")) << arc.toStdString();
    EXPECT_TRUE(arc.contains(" A ")) << arc.toStdString();

    // Terminators: start first, each looking along its first stretch, in the setting's colour.
    TLink* lr = Link(ltLeftRightTopBottom);
    lr->SetFromType(ttFillArrow);
    lr->SetToType(ttCircle);
    lr->SetToColor(0xFF00FF00u);
    const TVLRSettings& s = *doc->Settings();
    const QStringList lines = SvgOf(lr);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], TExSVG::DrawTerm(ttFillArrow, svCurrentUnit, 16, 4, 40, 4, 0.1f, 1.0f,
                                         s.TermSize(), s.TermColor(), 0xFFFFFFFFu, 8, false));
    EXPECT_EQ(lines[2], TExSVG::DrawTerm(ttCircle, svCurrentUnit, 40, 34, 40, 4, 0.1f, 1.0f,
                                         s.TermSize(), s.TermColor(), 0xFF00FF00u, 8, false));
    TLink* dir = Link(ltDirLine);
    dir->SetToType(ttArrow);
    EXPECT_EQ(SvgOf(dir)[1], TExSVG::DrawTerm(ttArrow, svCurrentUnit, 40, 34, 16, 4, 0.1f, 1.0f,
                                              s.TermSize(), s.TermColor(), 0xFFFFFFFFu, 8, false));
}

TEST_F(LinkRecordsTest, ArcsAreDrawnThroughTheirMiddlePoint) {
    // From (16, 4) to (40, 34): once with the middle point near the chord, once moved past
    // half a turn, where the large-arc flag must follow.
    struct TCase {
        const char* name;
        int64_t mx, my;
    };
    for (const TCase& c : {TCase{"small", 30 * mm, 15 * mm}, TCase{"large", 10 * mm, 45 * mm}}) {
        TLink* arc = Link(ltArc);
        arc->SetPenWidth(1.0f);
        arc->SetBasePoint(1, c.mx, c.my, true);
        const QString fragment = SvgOf(arc).join(u'\n');
        const QByteArray svg = SvgDocument(fragment, TViewMM{-40, -40, 140, 140});
        EXPECT_EQ(XmlLintErrors(svg), QString()) << svg.toStdString();
        QString error;
        const double px = 4.0;
        const QImage image = RenderSvg(svg, px, &error);
        ASSERT_FALSE(image.isNull()) << error.toStdString();
        const auto ink = [&](double x, double y) {
            return IsInk(image, static_cast<int>((x + 40) * px), static_cast<int>((y + 40) * px));
        };
        EXPECT_TRUE(ink(c.mx / 1000.0, c.my / 1000.0)) << c.name << "\n" << svg.toStdString();
        // The opposite point of the circle is not drawn.
        const double ox = 2.0 * arc->Cx() / 1000.0 - c.mx / 1000.0;
        const double oy = 2.0 * arc->Cy() / 1000.0 - c.my / 1000.0;
        EXPECT_FALSE(ink(ox, oy)) << c.name << "\n" << svg.toStdString();
    }
}

} // namespace
} // namespace kvt::test
