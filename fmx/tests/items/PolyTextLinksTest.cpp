// Poly-texts and link routes printed from a Quick document: the runs' middle line and the box,
// a bound element that grows, the QR box's paddings, the codes composed from CSV records read
// back from the print job's PDF, and the routes and markers of links.

#include "core/document/settings/Settings.h"
#include "draw/document/Jobs.h"
#include "draw/items/Flow.h"
#include "draw/items/Link.h"
#include "draw/items/PolyText.h"
#include "draw/tests/document/JobsFixture.h"
#include "fmx/tests/items/FmxItemsFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvt::test {
namespace {

class FmxPolyTextTest : public FmxItemsTest {
protected:
    // Elements of the given heights at (30, 40) mm, 2 mm paddings, filled without a pen.
    TVLRPolyText* Runs(std::initializer_list<float> aHeights) {
        auto* p = As<TVLRPolyText>(doc->AddBasePolyText(30 * kMM, 40 * kMM));
        int i = 0;
        for (float h : aHeights) {
            TVLRDataPoly* e = p->AddElement(QStringLiteral("Run%1 ").arg(++i), QString());
            e->SetFontName(QStringLiteral("Arial"));
            e->SetFontHeight(h);
        }
        p->SetPaddingX(2);
        p->SetPaddingY(2);
        p->SetPenWidth(0);
        p->SetFilled(true);
        p->SetBackColor(0xFFFFFF00u);
        return p;
    }
    static QRectF Box(const TVLROpLog& aLog) {
        for (const TVLROp& op : aLog.Ops)
            if (op.Name == u"FillRectangle")
                return ArgsRect(op);
            else if (op.Name == u"FillPath")
                return PointsBounds(PathPoints(op));
        return {};
    }
};

// Runs of 3, 5 and 3 mm centred: one middle line, and the box as high as the 5 mm run and both
// paddings; without a pen only the background, no frame line.
TEST_F(FmxPolyTextTest, CentredRunsShareTheMiddleLine) {
    TVLRPolyText* p = Runs({3, 5, 3});
    p->SetVertAlign(vaCenter);
    p->CalcValues(2);
    const TVLROpLog& log = Printed(*p, 600);
    const auto outs = OpsNamed(log, QStringLiteral("TextOut"));
    ASSERT_EQ(outs.size(), 3u) << log.Lines().join("\n").toStdString();
    const auto middle = [&](int i) {
        const TVLRDataPoly* e = p->GetItem(i + 1);
        const double h = (e->BaseAscent() + e->BaseDescent()) * 600 / 25400.0;
        return outs[size_t(i)]->Args[1] + h / 2;
    };
    EXPECT_NEAR(middle(0), middle(1), 1.0);
    EXPECT_NEAR(middle(2), middle(1), 1.0);
    const TVLRDataPoly* big = p->GetItem(2);
    const QRectF box = Box(log);
    EXPECT_NEAR(box.height(), (big->BaseAscent() + big->BaseDescent()) * 600 / 25400.0 + Px(4, 600),
                1.0);
    EXPECT_NEAR(box.center().y(), middle(1), 1.0);
    EXPECT_TRUE(OpsNamed(log, QStringLiteral("DrawRectangle")).empty());
    EXPECT_TRUE(OpsNamed(log, QStringLiteral("DrawPath")).empty());
}

// A bound element whose value is longer than at design time widens the printed box by the
// difference; the fixed elements keep their width. On the second label everything moves by
// the label offset alone.
TEST_F(FmxPolyTextTest, BoundElementWidensTheBoxAndTheSecondLabelMovesByItsOffset) {
    TVLRData& data = *doc->Data();
    data.SetFormatSettings(DefaultFormatSettings());
    data.SetJson(QStringLiteral(R"({"rows":[{"lot":"A-1"},{"lot":"A-1000000000"}]})"));
    data.SetDataSel(QStringLiteral("rows"));
    data.SetLinkData(true);
    data.Reset();
    TVLRPolyText* p = Runs({3});
    p->AddElement(QString(), QString())->SetField(QStringLiteral("{lot"));
    // Bound elements read the master data set.
    p->SetData(QChar(u'\u00AC') + QStringLiteral("rows"));
    p->AddElement(QStringLiteral(" end"), QString());
    // The values of the first record are the design; the print job fills each record's.
    p->FillData(true);
    const TVLROpLog& shortLog = Printed(*p, 600);
    data.Next();
    p->FillData(false);
    const TVLROpLog& longLog = Printed(*p, 600);
    const auto outsShort = OpsNamed(shortLog, QStringLiteral("TextOut"));
    const auto outsLong = OpsNamed(longLog, QStringLiteral("TextOut"));
    ASSERT_EQ(outsShort.size(), 3u) << shortLog.Lines().join("\n").toStdString();
    ASSERT_EQ(outsLong.size(), 3u);
    EXPECT_EQ(outsLong[1]->Text, QStringLiteral("A-1000000000"));
    // The first run and its start stay; the run after the bound one moves by the growth.
    EXPECT_NEAR(outsLong[0]->Args[0], outsShort[0]->Args[0], 1e-3);
    EXPECT_NEAR(outsLong[1]->Args[0], outsShort[1]->Args[0], 1e-3);
    const double grown = Box(longLog).width() - Box(shortLog).width();
    EXPECT_GT(grown, Px(10, 600));
    EXPECT_NEAR(outsLong[2]->Args[0] - outsShort[2]->Args[0], grown, 1.0);

    const int32_t dx = int32_t(std::nearbyint(Px(70, 600))), dy = 37;
    const TVLROpLog& moved = Printed(*p, 600, dx, dy);
    ASSERT_EQ(moved.Ops.size(), longLog.Ops.size());
    const QRectF a = Box(longLog), b = Box(moved);
    EXPECT_NEAR(b.left() - a.left(), dx, 1e-3);
    EXPECT_NEAR(b.top() - a.top(), dy, 1e-3);
    const auto outsMoved = OpsNamed(moved, QStringLiteral("TextOut"));
    for (size_t i = 0; i < outsMoved.size(); ++i) {
        const QPointF m =
            outsMoved[i]->Matrix.map(QPointF(outsMoved[i]->Args[0], outsMoved[i]->Args[1]));
        const QPointF l =
            outsLong[i]->Matrix.map(QPointF(outsLong[i]->Args[0], outsLong[i]->Args[1]));
        EXPECT_NEAR(m.x() - l.x(), dx, 1e-3) << i;
        EXPECT_NEAR(m.y() - l.y(), dy, 1e-3) << i;
    }
}

// A quarter turn reads upwards, the second run above the first; a 2 mm radius rounds the box
// with quarter circles of 2 mm; an invalid linear code prints nothing at all, not even the box.
TEST_F(FmxPolyTextTest, TurnRadiusAndInvalidCode) {
    TVLRPolyText* p = Runs({3, 3});
    p->SetAngle(ag90);
    p->CalcValues(2);
    const TVLROpLog& turned = Printed(*p, 600);
    const auto outs = OpsNamed(turned, QStringLiteral("TextOut"));
    ASSERT_EQ(outs.size(), 2u);
    const QPointF first = outs[0]->Matrix.map(QPointF(outs[0]->Args[0], outs[0]->Args[1]));
    const QPointF second = outs[1]->Matrix.map(QPointF(outs[1]->Args[0], outs[1]->Args[1]));
    EXPECT_LT(second.y(), first.y() - Px(3, 600));
    EXPECT_NEAR(second.x(), first.x(), 1.0);
    EXPECT_TRUE(outs[0]->State.contains(QLatin1String("esc=900")) ||
                std::abs(outs[0]->Matrix.m12()) > 0.5)
        << outs[0]->Line().toStdString();

    // The radius is kept within half the laid-out box: set it once the box is measured.
    TVLRPolyText* r = Runs({5});
    r->CalcValues(2);
    r->SetRadio(2);
    ASSERT_FLOAT_EQ(r->GetDrawRadio(), 2.0f);
    const TVLROpLog& round = Printed(*r, 600);
    const auto fills = OpsNamed(round, QStringLiteral("FillPath"));
    ASSERT_EQ(fills.size(), 1u) << round.Lines().join("\n").toStdString();
    const QRectF box = PointsBounds(PathPoints(*fills[0]));
    // The top edge starts 2 mm in from the left: the corner's arc ends there.
    const std::vector<QPointF> pts = PathPoints(*fills[0]);
    EXPECT_TRUE(HasPointNear(pts, QPointF(box.left() + Px(2, 600), box.top()), 1.0))
        << fills[0]->Line().toStdString() << " radius " << r->GetDrawRadio();
    EXPECT_TRUE(HasPointNear(pts, QPointF(box.left(), box.top() + Px(2, 600)), 1.0));

    auto* code = As<TVLRPolyText>(doc->AddBasePolyText(30 * kMM, 40 * kMM));
    code->AddElement(QStringLiteral("12AB"), QString());
    code->SetPolyType(poBarcode);
    code->SetCodeType(btEAN13);
    code->SetFilled(true);
    code->SetPenWidth(0.3f);
    code->CalcValues(2);
    EXPECT_TRUE(Printed(*code, 600).Ops.empty());
}

// A QR poly-text at the top with 1 mm vertical paddings: the modules start 1 mm below the
// box's top. On the Quick paper the box grows by both paddings once more, as a text's or a
// barcode's does, and ends 3 mm below the last module row; the Widgets paper keeps the symbol
// with its paddings, 1 mm below.
TEST_F(FmxPolyTextTest, QrBoxPaddings) {
    auto* p = As<TVLRPolyText>(doc->AddBasePolyText(20 * kMM, 20 * kMM));
    p->AddElement(QStringLiteral("VEL-"), QString());
    p->AddElement(QStringLiteral("0042"), QString());
    p->SetPolyType(poQR);
    p->SetPaddingX(1);
    p->SetPaddingY(1);
    p->SetVertAlign(vaTop);
    p->SetPenWidth(0);
    p->SetFilled(true);
    p->SetBackColor(0xFFFFFF00u);
    p->CalcValues(2);
    const struct {
        bool Quick;
        double BelowMM;
    } cases[] = {{true, 3}, {false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Quick ? "Quick paper" : "Widgets paper");
        TFmxPaper paper(*doc, 600);
        ASSERT_EQ(paper.draw.PaperProfile.PolyCodeBoxPaddedTwice, true);
        paper.draw.PaperProfile.PolyCodeBoxPaddedTwice = c.Quick;
        p->Print(paper.draw);
        const auto fills = OpsNamed(paper.log, QStringLiteral("FillRectangle"));
        ASSERT_GT(fills.size(), 2u) << paper.log.Lines().join("\n").toStdString();
        ASSERT_TRUE(OpMatches(*fills[0], QStringLiteral("FillRectangle brush=#FFFFFF00")));
        const QRectF box = ArgsRect(*fills[0]);
        double top = 1e9, bottom = -1e9;
        for (size_t i = 1; i < fills.size(); ++i) {
            top = std::min(top, ArgsRect(*fills[i]).top());
            bottom = std::max(bottom, ArgsRect(*fills[i]).bottom());
        }
        EXPECT_NEAR(top - box.top(), Px(1, 600), 1.0);
        EXPECT_NEAR(box.bottom() - bottom, Px(c.BelowMM, 600), 1.0);
    }
}

// Codes composed of a fixed element and a CSV field print per record and decode from the print
// job's PDF at 600 dpi.
TEST(FmxPolyTextPdf, CodesComposedFromCsvRecordsDecode) {
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("lots.csv"));
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("id,lot\n1,A-100\n2,B-200\n");
    }
    const struct {
        TKVTPolyType Type;
        ZXing::BarcodeFormat Format;
    } cases[] = {
        {poQR, ZXing::BarcodeFormat::QRCode},
        {poDataMatrix, ZXing::BarcodeFormat::DataMatrix},
        {poBarcode, ZXing::BarcodeFormat::Code128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Type));
        TVelloraFMX doc;
        ASSERT_TRUE(doc.Data()->SetCsvData(csv, true, scvComma, scqDoubleQuotes));
        doc.Data()->SetDataSel(QStringLiteral("CsvFile"));
        doc.Data()->SetLinkData(true);
        auto* p = dynamic_cast<TVLRPolyText*>(doc.AddBasePolyText(5 * kMM, 5 * kMM));
        ASSERT_NE(p, nullptr);
        p->AddElement(QStringLiteral("LOT-"), QString());
        p->AddElement(QString(), QString())->SetField(QStringLiteral("~lot"));
        p->SetData(QChar(u'\u00AC') + QStringLiteral("CsvFile"));
        p->SetPolyType(c.Type);
        p->SetCodeType(btCODE128B);
        if (c.Type != poBarcode) {
            p->SetBarWidth(0.5f);
            p->SetBarHeight(0.5f);
        }
        p->SetPaddingX(3);
        p->SetPaddingY(3);
        p->SetPenWidth(0);
        p->SetFilled(false);
        p->CalcValues(2);
        // Two labels of 100 x 40 mm, one above the other.
        TSheet sheet;
        sheet.PaperW = 100;
        sheet.PaperH = 80;
        sheet.LabelW = 100;
        sheet.LabelH = 40;
        sheet.Rows = 2;
        sheet.Columns = 1;
        SetSheet(doc, sheet);
        const QString path = dir.filePath(QStringLiteral("poly%1.pdf").arg(int(c.Type)));
        auto printer = PdfPrinter(path, 600);
        auto job = TVLRPrintJob::Start(doc, {printer.get(), false});
        const TVLRJobResult result = Finish(*job);
        ASSERT_EQ(result.Outcome, TVLRJobOutcome::Done) << result.Error.toStdString();
        const QImage page = PdfPage(path, 1, 600);
        ASSERT_FALSE(page.isNull());
        QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOT_DIR));
        page.save(QStringLiteral(VELLORA_SCREENSHOT_DIR "/items-polytext-%1.png").arg(int(c.Type)));
        ZXing::DecodeHints hints;
        hints.setFormats(c.Format);
        hints.setTryHarder(true);
        // Each label's code, framed as a scanner frames it.
        const int half = page.height() / 2;
        for (int label = 0; label < 2; ++label) {
            const QImage cell = page.copy(0, label * half, page.width(), half);
            const QRect ink = InkBounds(cell);
            ASSERT_FALSE(ink.isEmpty()) << label;
            EXPECT_EQ(ReadImage(cell.copy(ink.adjusted(-40, -40, 40, 40)), hints).text(),
                      label == 0 ? "LOT-A-100" : "LOT-B-200");
        }
    }
}

class FmxLinksTest : public FmxItemsTest {
protected:
    // A process shape over (x1, y1)-(x2, y2) mm.
    TVLRFlow* Shape(double x1, double y1, double x2, double y2) {
        return As<TVLRFlow>(doc->AddBaseFlow(int64_t(x1 * kMM), int64_t(y1 * kMM),
                                             int64_t((x2 - x1) * kMM), int64_t((y2 - y1) * kMM),
                                             ftProcess));
    }
    TVLRLink* Connect(TVLRFlow* a, int16_t from, TVLRFlow* b, int16_t to, TKVLinkType aType) {
        auto* l = As<TVLRLink>(doc->AddBaseLink(a->InID(), b->InID(), from, to, aType));
        l->SetFromType(ttNone);
        l->SetToType(ttNone);
        l->SetPenWidth(0.2f);
        l->CalcValues(0);
        return l;
    }
    static QPointF Paper(const TKVTPto& p, int32_t aDpi) {
        return QPointF(p.bX * aDpi / 25400.0, p.bY * aDpi / 25400.0);
    }
};

// A rounded route of 14 route points prints five cubics that end at route points 3, 6, 9, 12
// and at B', each starting where the one before ended; without markers the route is all.
TEST_F(FmxLinksTest, RoundCornerRouteOfFiveCubics) {
    TVLRFlow* a = Shape(10, 40, 30, 60);
    TVLRFlow* b = Shape(110, 100, 130, 120);
    TVLRLink* l = Connect(a, 7, b, 15, ltRoundCorner);
    ASSERT_EQ(l->NumLinkPoints(), 14);
    const TVLROpLog& log = Printed(*l, 600);
    ASSERT_EQ(log.Ops.size(), 1u) << log.Lines().join("\n").toStdString();
    ASSERT_EQ(log.Ops[0].Name, QStringLiteral("DrawPath"));
    EXPECT_EQ(log.Ops[0].State.count(QLatin1String(" C")), 5);
    const std::vector<QPointF> pts = PathPoints(log.Ops[0]);
    ASSERT_EQ(pts.size(), 16u);
    EXPECT_NEAR(pts[0].x(), Px(30, 600), 1e-2);
    EXPECT_NEAR(pts[0].y(), Px(50, 600), 1e-2);
    for (int k = 1; k <= 4; ++k) {
        const QPointF want = Paper(l->LinkPoint(3 * k), 600);
        EXPECT_NEAR(pts[size_t(3 * k)].x(), want.x(), 1e-2) << k;
        EXPECT_NEAR(pts[size_t(3 * k)].y(), want.y(), 1e-2) << k;
    }
    EXPECT_NEAR(pts[15].x(), Px(110, 600), 1e-2);
    EXPECT_NEAR(pts[15].y(), Px(110, 600), 1e-2);
}

// An arc from right of its centre to below it: start 0, a quarter turn clockwise on paper.
TEST_F(FmxLinksTest, ArcFromRightOfTheCentreToBelowIt) {
    TVLRFlow* a = Shape(70, 40, 90, 60); // left middle (15) at (70, 50)
    TVLRFlow* b = Shape(40, 70, 60, 90); // top middle (3) at (50, 70)
    TVLRLink* l = Connect(a, 15, b, 3, ltArc);
    const double r = 20 / std::numbers::sqrt2;
    l->SetBasePoint(1, int64_t((50 + r) * kMM), int64_t((50 + r) * kMM), false);
    l->CalcValues(0);
    // Printed as the stored arc: its circle about (50, 50) mm of radius 20 mm, from right of
    // the centre (0 degrees) to below it (90 degrees, clockwise on the page), either way round.
    const TVLROpLog& log = Printed(*l, 600);
    const auto arcs = OpsNamed(log, QStringLiteral("DrawArc"));
    ASSERT_EQ(arcs.size(), 1u) << log.Lines().join("\n").toStdString();
    const TVLROp& arc = *arcs[0];
    ASSERT_EQ(arc.Args.size(), 6u);
    EXPECT_NEAR(arc.Args[0], Px(30, 600), 0.5);
    EXPECT_NEAR(arc.Args[1], Px(30, 600), 0.5);
    EXPECT_NEAR(arc.Args[2], Px(70, 600), 0.5);
    EXPECT_NEAR(arc.Args[3], Px(70, 600), 0.5);
    EXPECT_NEAR(std::abs(arc.Args[5]), 90, 1e-2);
    const double from = std::fmod(arc.Args[4] + 360, 360);
    const double to = std::fmod(arc.Args[4] + arc.Args[5] + 360, 360);
    EXPECT_NEAR(std::min(from, to), 0, 1e-2);
    EXPECT_NEAR(std::max(from, to), 90, 1e-2);
    EXPECT_NEAR(arc.Args[4], l->StartAngle() * 180 / std::numbers::pi, 1e-2);
    EXPECT_NEAR(arc.Args[5], l->Sweep() * 180 / std::numbers::pi, 1e-2);
}

// Markers on paper: the unrouted polyline and the two-point step line aim at the other
// anchor; a filled arrow is filled in ToColor and outlined in the settings' marker colour; a
// circle, square or rhombus reaches s = Round(size x px/mm) each side of the anchor; the
// diagonals and the cross print nothing.
TEST_F(FmxLinksTest, MarkersAimSizesAndColours) {
    doc->Settings()->SetTermSize(3);
    doc->Settings()->SetTermColor(0xFF0000FFu);
    const double s = std::nearbyint(3 * 600 / 25.4); // 71
    TVLRFlow* a = Shape(10, 40, 30, 60);
    TVLRFlow* b = Shape(110, 100, 130, 120);
    const QPointF B(Px(110, 600), Px(110, 600));
    const struct {
        TKVTTermType Type;
        const char* Ops; // the marker's operations, after the route
        bool Reach;      // reaches s each side of the anchor
    } cases[] = {
        {ttFillArrow, "FillPath DrawPath", false},
        {ttCircle, "DrawEllipse", true},
        {ttFillSquare, "FillRectangle DrawRectangle", true},
        {ttRhombus, "DrawLine DrawLine DrawLine DrawLine", true},
        {ttLeftDia, "", false},
        {ttRightDia, "", false},
        {ttCross, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Type));
        TVLRLink* l = Connect(a, 7, b, 15, ltDirLine);
        l->SetToType(c.Type);
        l->SetToColor(0xFF00FF00u);
        const TVLROpLog& log = Printed(*l, 600);
        QStringList names = OpNames(log);
        ASSERT_FALSE(names.isEmpty());
        names.removeFirst();
        EXPECT_EQ(names.join(u' '), QString::fromLatin1(c.Ops));
        if (c.Type == ttFillArrow) {
            EXPECT_TRUE(OpMatches(log.Ops[1], QStringLiteral("FillPath brush=#FF00FF00")));
            EXPECT_TRUE(OpMatches(log.Ops[2], QStringLiteral("DrawPath pen=#FF0000FF")));
            // Wings of length s at 22.5 degrees on each side of the axis.
            std::vector<QPointF> pts = PathPoints(log.Ops[1]);
            std::sort(pts.begin(), pts.end(), [&](const QPointF& p, const QPointF& q) {
                return QLineF(B, p).length() > QLineF(B, q).length();
            });
            ASSERT_GE(pts.size(), 3u);
            EXPECT_NEAR(QLineF(B, pts[0]).length(), s, 1.5);
            EXPECT_NEAR(QLineF(B, pts[1]).length(), s, 1.5);
            EXPECT_NEAR(QLineF(B, pts[0]).angleTo(QLineF(B, pts[1])) > 180
                            ? 360 - QLineF(B, pts[0]).angleTo(QLineF(B, pts[1]))
                            : QLineF(B, pts[0]).angleTo(QLineF(B, pts[1])),
                        45, 1.0);
        }
        if (!c.Reach) continue;
        QRectF reach;
        for (size_t i = 1; i < log.Ops.size(); ++i) {
            const TVLROp& op = log.Ops[i];
            const QRectF r = op.Name == u"DrawLine" ? QRectF(QPointF(op.Args[0], op.Args[1]),
                                                             QPointF(op.Args[2], op.Args[3]))
                                                          .normalized()
                                                    : ArgsRect(op);
            reach = i == 1 ? r : reach.united(r);
        }
        EXPECT_NEAR(reach.left(), B.x() - s, 1.0);
        EXPECT_NEAR(reach.right(), B.x() + s, 1.0);
        EXPECT_NEAR(reach.top(), B.y() - s, 1.0);
        EXPECT_NEAR(reach.bottom(), B.y() + s, 1.0);
    }

    // Aim: the arrow at B' of the unrouted polyline lies on the line from A'; the two-point
    // step line, whose neighbour is A' too, lays its arrow along the page direction of its
    // anchor (the left side: the arrow opens to the left).
    for (TKVLinkType type : {ltPolyline, ltStepLineTwoPto}) {
        SCOPED_TRACE(int(type));
        TVLRLink* l = Connect(a, 7, b, 15, type);
        if (type == ltPolyline) {
            ASSERT_EQ(l->NumLinkPoints(), 0);
        }
        l->SetToType(ttFillArrow);
        const TVLROpLog& log = Printed(*l, 600);
        const auto heads = OpsNamed(log, QStringLiteral("FillPath"));
        ASSERT_EQ(heads.size(), 1u) << log.Lines().join("\n").toStdString();
        // The head's axis runs from its tip at B' to the middle of its two wings.
        std::vector<QPointF> pts = PathPoints(*heads[0]);
        std::sort(pts.begin(), pts.end(), [&](const QPointF& p, const QPointF& q) {
            return QLineF(B, p).length() > QLineF(B, q).length();
        });
        ASSERT_GE(pts.size(), 3u);
        const QPointF axis = (pts[0] + pts[1]) / 2 - B;
        const QPointF A(Px(30, 600), Px(50, 600));
        const QLineF toA(B, A);
        const double cosine = (axis.x() * toA.dx() + axis.y() * toA.dy()) /
                              (QLineF(QPointF(), axis).length() * toA.length());
        if (type == ltPolyline) {
            EXPECT_GT(cosine, 0.999);
        } else {
            EXPECT_LT(axis.x(), 0);
            EXPECT_NEAR(axis.y(), 0, 1.0);
        }
    }
}

} // namespace
} // namespace kvt::test
