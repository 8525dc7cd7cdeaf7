// What the inspector paints, compared with the expected geometry; a few pixels probed on a
// QImage.

#include "draw/inspector/InspectorPainter.h"

#include "core/document/items/DimStyle.h"
#include "core/document/items/Layer.h"
#include "core/foundation/Units.h"
#include "core/foundation/ValueLists.h"
#include "core/tests/editing/PropFixture.h"
#include "draw/tests/inspector/InspectorTesting.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

TInspectorColors Colors() {
    TInspectorColors c;
    c.Back = QColor(250, 250, 250);
    c.Title = Qt::black;
    c.Value = Qt::blue;
    c.Edit = Qt::white;
    c.Sel = QColor(0, 0, 128);
    c.SelBut = QColor(0, 128, 128);
    c.SelText = Qt::white;
    c.Arrow = Qt::gray;
    c.But = QColor(192, 192, 192);
    c.ButPres = QColor(0, 128, 128);
    c.CapBut = Qt::black;
    c.CapButPres = Qt::black;
    c.CheckBorder = QColor(128, 128, 128);
    c.CheckLine = Qt::black;
    return c;
}

class InspectorPainterTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        rows.fScrollBarsize = 17;
        rows.SetDPI(96, 96);
        rows.fRightGap = 4;
        rows.fLeftGap = 11;
        rows.fSize24 = 10;
    }
    TPaintOps Paint(TKVInspectorOptions options = {}, QSize size = QSize(240, 600)) {
        TInspectorPainter painter(rows, colors, options, &doc, size, format);
        return painter.Paint();
    }
    TPaintOps Draw(int row, int cell, QSize size = QSize(240, 600)) {
        TInspectorPainter painter(rows, colors, {}, &doc, size, format);
        return painter.Draw(row, cell);
    }
    static std::vector<TPaintOp> Of(const TPaintOps& ops, TPaintOpKind kind, int row = -2) {
        std::vector<TPaintOp> found;
        for (const TPaintOp& op : ops)
            if (op.Kind == kind && (row == -2 || op.Row == row)) found.push_back(op);
        return found;
    }
    static const TPaintOp* TextOf(const TPaintOps& ops, const QString& text) {
        for (const TPaintOp& op : ops)
            if (op.Kind == opText && op.Text == text) return &op;
        return nullptr;
    }
    void One(int height, const TJson& cell) {
        rows.Rows() = TJson::array();
        rows.Rows().push_back(MakeRow(1, 0, height, {cell}));
    }

    TDPIGuard dpi{96};
    TInspectorRows rows;
    TInspectorColors colors = Colors();
    TFormatSettings format = TFormatSettings::FromLocale(QLocale(QStringLiteral("en_US")));
};

TEST_F(InspectorPainterTest, SeparatorsAndTheBottomRow) {
    rows.Rows() = PlainRows(4, 30);
    // Three rows fit 90 pixels exactly; the fourth would end below.
    const TPaintOps ops = Paint({}, QSize(240, 90));
    ASSERT_EQ(ops.front().Kind, opFill);
    EXPECT_EQ(ops.front().Rect, QRectF(0, 0, 240, 90));
    const auto lines = Of(ops, opLine);
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].P1, QPointF(2, 30 * i + 28));
        EXPECT_EQ(lines[i].P2, QPointF(238, 30 * i + 28));
        EXPECT_EQ(lines[i].Color, QColor(0x80, 0x80, 0x80));
        EXPECT_EQ(lines[i].Width, 1.0f);
    }
    EXPECT_TRUE(Of(ops, opText, 3).empty());
    rows.fTopIndex = 2;
    const auto shown = Of(Paint({}, QSize(240, 90)), opText);
    ASSERT_EQ(shown.size(), 4u); // rows 2 and 3: caption and value each
    EXPECT_EQ(shown[0].Row, 2);
    EXPECT_EQ(shown[0].Rect.top(), 2);
    // Nothing but the background without rows.
    rows.Clear();
    EXPECT_EQ(Paint().size(), 1u);
}

TEST_F(InspectorPainterTest, CaptionsAndTheAlignmentInForce) {
    rows.Rows() = TJson::array();
    rows.Rows().push_back(MakeRow(1, 0, 40,
                                  {TJson{{"Prop", int(ipFloat)},
                                         {"C", int(ic13)},
                                         {"T", -1},
                                         {"TV", 4},
                                         {"Value", 2.5},
                                         {"F", "0.00 mm"}},
                                   TJson{{"Prop", int(ipList)},
                                         {"C", int(ic23)},
                                         {"T", -1},
                                         {"TV", 4},
                                         {"List", int(lpFrame)},
                                         {"Value", 1}},
                                   TJson{{"Prop", int(ipList)},
                                         {"C", int(ic33)},
                                         {"T", 2},
                                         {"AT", 7},
                                         {"TV", 20},
                                         {"Name", "Kept"},
                                         {"List", int(lpFrame)},
                                         {"Value", 0}}}));
    const TPaintOps ops = Paint();
    const auto texts = Of(ops, opText);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].Text, QStringLiteral("2.50 mm"));
    EXPECT_TRUE(texts[0].Centred);
    // No caption for T < 0; the list text takes the float's centring.
    EXPECT_EQ(texts[1].Text, ItemList(lpFrame, 1));
    EXPECT_TRUE(texts[1].Centred);
    // "AT" 7 keeps the alignment in force, and the list text follows it.
    EXPECT_EQ(texts[2].Text, QStringLiteral("Kept"));
    EXPECT_EQ(texts[2].Font, pfCaption);
    EXPECT_TRUE(texts[2].Centred);
    EXPECT_EQ(texts[2].Rect, QRectF(XPosTitle(ic33, 10), 2, WidthTitle(ic33, 10), 14));
    EXPECT_EQ(texts[3].Rect, QRectF(XPosCtrl(ic33, ipList, 10), 20, WidthCtrl(ic33, ipList, 10),
                                    HeightCtrl(ipList, 96)));

    format = TFormatSettings::FromLocale(QLocale(QStringLiteral("de_DE")));
    EXPECT_EQ(Of(Paint(), opText)[0].Text, QStringLiteral("2,50 mm"));
}

TEST_F(InspectorPainterTest, CheckBoxAndColourCells) {
    One(30, TJson{{"Prop", int(ipBool)}, {"C", int(ic12)}, {"T", -1}, {"TV", 5}, {"Value", true}});
    const TPaintOps ops = Paint();
    const QRectF r(XPosCtrl(ic12, ipBool, 10), 5, WidthCtrl(ic12, ipBool, 10), 18);
    const auto frames = Of(ops, opFrame);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Rect, r);
    EXPECT_EQ(frames[0].Color, colors.CheckBorder);
    EXPECT_EQ(frames[0].Width, 1.0f);
    std::vector<TPaintOp> lines;
    for (const TPaintOp& op : Of(ops, opLine, 0))
        if (op.Cell == 1) lines.push_back(op);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].P1, QPointF(r.x() + 2, r.y() + 10));
    EXPECT_EQ(lines[0].P2, QPointF(r.x() + 6, r.y() + 18 - 2));
    EXPECT_EQ(lines[1].P2, QPointF(r.x() + r.width() - 6, r.y() + 2));
    EXPECT_EQ(lines[1].Width, 2.0f);
    // Every line afterwards, the separator too, is one pixel wide.
    EXPECT_EQ(Of(ops, opLine).back().Width, 1.0f);

    // A half-transparent colour shows the background through.
    One(30, TJson{{"Prop", int(ipColor)},
                  {"C", int(ic11)},
                  {"T", -1},
                  {"TV", 5},
                  {"Value", int64_t(0x80FF0000)}});
    QImage image(240, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    TInspectorPainter::Replay(p, Paint({}, QSize(240, 40)), QFont(), QFont());
    p.end();
    const QRectF c(XPosCtrl(ic11, ipColor, 10), 5, WidthCtrl(ic11, ipColor, 10), 18);
    const QColor probe = image.pixelColor(c.center().toPoint());
    EXPECT_NEAR(probe.red(), (255 + 250) / 2, 2);
    EXPECT_NEAR(probe.green(), 250 / 2, 2);
    EXPECT_EQ(probe.alpha(), 255);
    EXPECT_EQ(image.pixelColor(1, 1), colors.Back);
}

// A swatch of the background's own colour (white fill on a white inspector) stays visible:
// its edge is drawn in the check boxes' border colour.
TEST_F(InspectorPainterTest, ASwatchOfTheBackgroundColourShowsItsEdge) {
    colors.Back = QColor(255, 255, 255);
    One(30, TJson{{"Prop", int(ipColor)},
                  {"C", int(ic11)},
                  {"T", -1},
                  {"TV", 5},
                  {"Value", int64_t(0xFFFFFFFF)}});
    QImage image(240, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    TInspectorPainter::Replay(p, Paint({}, QSize(240, 40)), QFont(), QFont());
    p.end();
    const QRectF c(XPosCtrl(ic11, ipColor, 10), 5, WidthCtrl(ic11, ipColor, 10), 18);
    EXPECT_EQ(image.pixelColor(c.center().toPoint()), QColor(Qt::white));
    // Every side of the swatch is drawn apart from the white around it.
    const QPointF mid = c.center();
    const QPoint sides[] = {
        QPointF(mid.x(), c.top()).toPoint(), QPointF(mid.x(), c.bottom()).toPoint(),
        QPointF(c.left(), mid.y()).toPoint(), QPointF(c.right(), mid.y()).toPoint()};
    for (const QPoint& at : sides)
        EXPECT_NE(image.pixelColor(at), QColor(Qt::white)) << at.x() << "," << at.y();
}

TEST_F(InspectorPainterTest, ButtonsOfImageMemoAndTableCells) {
    One(60, TJson{{"Prop", int(ipImage)},
                  {"C", int(ic11)},
                  {"T", 3},
                  {"TV", 20},
                  {"Value", "photo.png"},
                  {"H", 36}});
    const auto buttons = [&](TKVInspectorOptions o) {
        std::vector<std::pair<QString, QRectF>> found;
        const TPaintOps ops = Paint(o);
        for (size_t i = 0; i < ops.size(); ++i)
            if (ops[i].Kind == opText && ops[i].Centred && ops[i].Font == pfValue)
                found.emplace_back(ops[i].Text, ops[i].Rect);
        return found;
    };
    const auto plain = buttons({});
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].first, QStringLiteral("..."));
    EXPECT_EQ(plain[0].second, QRectF(240 - 22 - 2, 5, 22, 20));
    const auto withMap = buttons({ioSelMapImage});
    ASSERT_EQ(withMap.size(), 2u);
    EXPECT_EQ(withMap[0].first, QStringLiteral("M"));
    EXPECT_EQ(withMap[0].second, QRectF(240 - 44 - 8, 5, 24, 20));
    // The strip is cleared from the left gap.
    EXPECT_EQ(Of(Paint(), opFill, 0)[0].Rect, QRectF(11, 0, 240, 36));

    One(40, TJson{{"Prop", int(ipTable)}, {"C", int(ic11)}, {"T", 3}, {"TV", 4}});
    const auto table = buttons({});
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].second, QRectF(216, 9, 22, 20));

    One(80, TJson{{"Prop", int(ipMemo)},
                  {"C", int(ic11)},
                  {"T", 3},
                  {"TV", 24},
                  {"L", 5},
                  {"W", 150},
                  {"H", 50},
                  {"Value", "a\nb"}});
    const TPaintOps memo = Paint();
    EXPECT_EQ(Of(memo, opFill, 0)[0].Rect, QRectF(16, 24, 150, 50));
    ASSERT_NE(TextOf(memo, QStringLiteral("a\nb")), nullptr);
    EXPECT_TRUE(TextOf(memo, QStringLiteral("a\nb"))->Wrap);
    EXPECT_EQ(TextOf(memo, QStringLiteral("..."))->Rect, QRectF(216, 5, 22, 20));
}

TEST_F(InspectorPainterTest, AlignmentRowsWithTheirGaps) {
    struct Case {
        int dpi;
        int rightGap;
    };
    for (const Case c : {Case{96, 4}, Case{96, 17}, Case{192, 17}}) {
        rows.SetDPI(c.dpi, c.dpi);
        rows.fRightGap = c.rightGap;
        const auto s = [&](int v) { return ScalePos(v, c.dpi); };
        rows.Rows() = TJson::array();
        TJson horz =
            MakeRow(1, iyAlignHorz, 40,
                    {TJson{{"Prop", int(ipAlignHorz)}, {"C", int(ic11)}, {"T", 3}, {"TV", 4}}});
        horz["Value1"] = 2;
        TJson both =
            MakeRow(1, iyAlignHorzVert, 40,
                    {TJson{{"Prop", int(ipAlignHorzVert)}, {"C", int(ic11)}, {"T", 3}, {"TV", 4}}});
        both["Value1"] = 0;
        both["Value2"] = 1;
        rows.Rows().push_back(horz);
        rows.Rows().push_back(both);
        const TPaintOps ops = Paint();
        const auto frames0 = Of(ops, opFrame, 0);
        const auto frames1 = Of(ops, opFrame, 1);
        ASSERT_EQ(frames0.size(), 3u);
        ASSERT_EQ(frames1.size(), 6u);
        const int g4 = s((174 - c.rightGap) / 4);
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(frames0[b].Rect, QRectF(g4 + b * (s(22) + g4), 5, s(22), s(20))) << b;
        const int g8 = s((108 - c.rightGap) / 8);
        for (int b = 0; b < 6; ++b) {
            const double x = g8 + b * (s(22) + g8) + (b >= 3 ? g8 : 0);
            EXPECT_EQ(frames1[b].Rect, QRectF(x, 40 + s(5), s(22), s(20))) << b;
        }
        // Pressed faces: horizontal 2 in the first row; horizontal 0 and vertical 1 below.
        const auto fills1 = Of(ops, opFill, 1);
        EXPECT_EQ(fills1[1].Color, colors.ButPres);
        EXPECT_EQ(fills1[2].Color, colors.But);
        EXPECT_EQ(fills1[5].Color, colors.ButPres);
        EXPECT_EQ(Of(ops, opFill, 0)[3].Color, colors.ButPres);
        // The icon of vertical button 1: two lines at 8 and 12.
        std::vector<TPaintOp> icon;
        for (const TPaintOp& op : Of(ops, opLine, 1))
            if (op.P1.x() >= frames1[4].Rect.x() && op.P1.x() < frames1[4].Rect.right())
                icon.push_back(op);
        ASSERT_EQ(icon.size(), 2u);
        EXPECT_EQ(icon[0].P1, frames1[4].Rect.topLeft() + QPointF(s(4), s(8)));
        EXPECT_EQ(icon[1].P2, frames1[4].Rect.topLeft() + QPointF(s(18), s(12)));
    }
}

TEST_F(InspectorPainterTest, ListTextsAndLineEnds) {
    TVLRLayer::Create(&doc, QStringLiteral("Second"), 0xFF000000u, 0xFFFFFFFFu);
    TInspectorPainter painter(rows, colors, {}, &doc, QSize(240, 600), format);
    EXPECT_EQ(painter.ListText(lpLayer, TJson(1)), QStringLiteral("Second"));
    EXPECT_EQ(painter.ListText(lpLayer, TJson(-5)), QStringLiteral("---"));
    EXPECT_EQ(painter.ListText(lpDimStyle, TJson(40)), QStringLiteral("---"));
    EXPECT_EQ(painter.ListText(lpFont, TJson("Arial")), QStringLiteral("Arial"));
    EXPECT_EQ(painter.ListText(lpFrame, TJson(999)), QStringLiteral("---"));

    struct Term {
        TKVTTermType type;
        std::vector<TPaintOpKind> kinds;
        bool filled;
    };
    const Term terms[] = {
        {ttNone, {}, false},
        {ttCircle, {opEllipse}, false},
        {ttFillCircle, {opEllipse}, true},
        {ttArrow, {opLine, opLine}, false},
        {ttFillArrow, {opPolygon}, true},
        {ttSquare, {opPolygon}, false},
        {ttFillSquare, {opPolygon}, true},
        {ttRhombus, {opPolygon}, false},
        {ttFillRhombus, {opPolygon}, true},
        {ttLeftDia, {opLine}, false},
        {ttRightDia, {opLine}, false},
        {ttCross, {opLine, opLine}, false},
    };
    for (const Term& t : terms) {
        One(30, TJson{{"Prop", int(ipList)},
                      {"C", int(ic12)},
                      {"T", -1},
                      {"TV", 4},
                      {"List", int(lpTerm)},
                      {"Value", int(t.type)}});
        std::vector<TPaintOpKind> kinds;
        const TPaintOps ops = Paint();
        for (const TPaintOp& op : ops)
            if (op.Cell == 1 && op.Kind != opFill) kinds.push_back(op.Kind);
        EXPECT_EQ(kinds, t.kinds) << int(t.type);
        for (const TPaintOp& op : ops)
            if (op.Row == 0 && (op.Kind == opEllipse || op.Kind == opPolygon)) {
                EXPECT_EQ(op.Fill.isValid(), t.filled) << int(t.type);
            }
    }
    // The circle in the check-box box: S = H - 4.
    One(30, TJson{{"Prop", int(ipList)},
                  {"C", int(ic12)},
                  {"T", -1},
                  {"TV", 4},
                  {"List", int(lpTerm)},
                  {"Value", int(ttCircle)}});
    const QRectF box(XPosCtrl(ic12, ipBool, 10), 4, WidthCtrl(ic12, ipBool, 10), 18);
    const double cx = box.x() + box.width() / 2;
    EXPECT_EQ(Of(Paint(), opEllipse)[0].Rect, QRectF(cx - 7, 6, 14, 14));
}

TEST_F(InspectorPainterTest, OneCellIsClearedAndRedrawnWithoutItsCaption) {
    rows.Rows() = PlainRows(3, 30);
    const TPaintOps ops = Draw(1, 1);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].Kind, opFill);
    EXPECT_EQ(ops[0].Rect,
              QRectF(XPosCtrl(ic11, ipText, 10), 30 + 4, WidthCtrl(ic11, ipText, 10), 20));
    EXPECT_EQ(ops[1].Text, QStringLiteral("v1"));
    rows.fTopIndex = 2;
    EXPECT_TRUE(Draw(1, 1).empty());
    // A whole row without the separator.
    EXPECT_TRUE(Of(Draw(2, -1), opLine).empty());
}

// The Quick inspector's placement: scaled visibility, separators and captions a little higher,
// one cell repainted with every separator walked, captions of other alignments left out.
TEST_F(InspectorPainterTest, QuickPlacement) {
    const TInspectorPaintProfile quick = QuickInspectorProfile();
    const auto paint = [&](int aRow, int aCell, QSize aSize) {
        return TInspectorPainter(rows, colors, {}, &doc, aSize, format, quick).Draw(aRow, aCell);
    };
    // At 192 dpi a row of 20 counts 40 high but advances 20: the second row ends on the
    // bottom edge and is painted, the third is not.
    rows.SetDPI(192, 192);
    rows.Rows() = PlainRows(3, 20);
    const TPaintOps scaled = paint(-1, -1, QSize(240, 60));
    EXPECT_FALSE(Of(scaled, opText, 1).empty());
    EXPECT_TRUE(Of(scaled, opText, 2).empty());
    rows.SetDPI(96, 96);
    rows.fSize24 = 10;

    rows.Rows() = PlainRows(4, 30);
    const TPaintOps all = paint(-1, -1, QSize(240, 600));
    const auto lines = Of(all, opLine);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].P1, QPointF(2, 30 + 28.5));
    const auto texts = Of(all, opText, 0);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Rect.top(), 0); // "T" 2, lifted by 2
    EXPECT_TRUE(texts[0].Middle);

    // Draw(2, 1): the value box of row 2 cleared and its value written, no caption; every
    // row walked keeps its separator.
    const TPaintOps one = paint(2, 1, QSize(240, 600));
    const auto fills = Of(one, opFill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].Row, 2);
    EXPECT_EQ(fills[0].Cell, 1);
    EXPECT_EQ(fills[0].Color, colors.Back);
    EXPECT_EQ(Of(one, opText).size(), 1u);
    EXPECT_EQ(Of(one, opText)[0].Text, QStringLiteral("v2"));
    EXPECT_EQ(Of(one, opLine).size(), 4u);

    // "AT" 2 and a negative "T": no caption.
    for (const TJson& cell : {TJson{{"Prop", int(ipText)},
                                    {"C", int(ic11)},
                                    {"T", 2},
                                    {"AT", 2},
                                    {"Name", "N"},
                                    {"TV", 4},
                                    {"Value", "v"}},
                              TJson{{"Prop", int(ipText)},
                                    {"C", int(ic11)},
                                    {"T", -1},
                                    {"AT", 0},
                                    {"Name", "N"},
                                    {"TV", 4},
                                    {"Value", "v"}}}) {
        One(30, cell);
        EXPECT_EQ(TextOf(paint(-1, -1, QSize(240, 600)), QStringLiteral("N")), nullptr) << cell;
    }

    // The "..." of a table cell stands by "T", as the image's does.
    One(40, TJson{{"Prop", int(ipTable)}, {"C", int(ic11)}, {"T", 3}, {"TV", 6}});
    const auto frames = Of(paint(-1, -1, QSize(240, 600)), opFrame);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Rect.top(), 3 + 2);

    // Diamond markers are drawn like the others.
    for (const int term : {int(ttRhombus), int(ttFillRhombus)}) {
        One(30, TJson{{"Prop", int(ipList)},
                      {"C", int(ic11)},
                      {"T", 2},
                      {"TV", 4},
                      {"List", int(lpTerm)},
                      {"Value", term}});
        const auto shapes = Of(paint(-1, -1, QSize(240, 600)), opPolygon);
        ASSERT_EQ(shapes.size(), 1u) << term;
        EXPECT_EQ(shapes[0].Points.size(), 4);
        EXPECT_EQ(shapes[0].Fill.isValid(), term == ttFillRhombus);
    }

    // The editor image: caret 3 behind the text; all selected puts it behind the last character.
    TDataEdit edit;
    edit.Reset();
    edit.sVal = QStringLiteral("12.50");
    edit.fType = intFloat;
    const QFont font(QStringLiteral("Verdana"), 9);
    for (const bool sel : {false, true}) {
        edit.fPos = 0;
        if (sel) edit.SelectAll();
        const TPaintOps ops =
            TInspectorPainter::DrawEdit(edit, QSize(100, 20), colors, 96, font, quick);
        const auto caret = Of(ops, opLine);
        ASSERT_EQ(caret.size(), 1u);
        const double x = sel ? QFontMetricsF(font).horizontalAdvance(edit.sVal) : 0;
        EXPECT_DOUBLE_EQ(caret[0].P1.x(), x + 3);
        EXPECT_EQ(Of(ops, opPolygon).size(), 2u); // spin arrows of a number
    }
    edit.fType = intText;
    EXPECT_TRUE(
        Of(TInspectorPainter::DrawEdit(edit, QSize(100, 20), colors, 96, font, quick), opPolygon)
            .empty());
}

TEST(InspectorFontsTest, PixelSizesFollowTheResolution) {
    EXPECT_EQ(InspectorValueFont(96).pixelSize(), 11);
    EXPECT_EQ(InspectorCaptionFont(96).pixelSize(), 10);
    EXPECT_TRUE(InspectorCaptionFont(96).bold());
    EXPECT_EQ(InspectorValueFont(192).pixelSize(), 22);
    EXPECT_EQ(InspectorCaptionFont(192).pixelSize(), 20);
}

TEST(InspectorEditImageTest, ColoursCaretAndSpinTriangles) {
    const TInspectorColors colors = Colors();
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(9);
    TDataEdit edit;
    edit.sVal = QStringLiteral("12.5");
    edit.fPos = 2;
    edit.fType = intFloat;
    TPaintOps ops = TInspectorPainter::DrawEdit(edit, QSize(80, 20), colors, 96, font);
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_EQ(ops[0].Color, colors.Edit);
    EXPECT_EQ(ops[1].Color, colors.Value);
    EXPECT_EQ(ops[1].Rect.topLeft(), QPointF(2, 2));
    const double x = QFontMetricsF(font).horizontalAdvance(QStringLiteral("12"));
    EXPECT_EQ(ops[2].P1, QPointF(x + 1, 2));
    EXPECT_EQ(ops[2].P2, QPointF(x + 1, 18));
    EXPECT_EQ(ops[2].Color, QColor(Qt::red));
    EXPECT_EQ(ops[3].Points, (QPolygonF{QPointF(75, 2), QPointF(78, 8), QPointF(70, 8)}));
    EXPECT_EQ(ops[4].Points, (QPolygonF{QPointF(75, 18), QPointF(78, 12), QPointF(70, 12)}));
    EXPECT_EQ(ops[4].Fill, colors.Arrow);

    edit.SelectAll();
    edit.fType = intText;
    ops = TInspectorPainter::DrawEdit(edit, QSize(80, 20), colors, 96, font);
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].Color, colors.Sel);
    EXPECT_EQ(ops[1].Color, colors.SelText);
    EXPECT_EQ(ops[2].P1.x(), QFontMetricsF(font).horizontalAdvance(QStringLiteral("12.5")) + 1);
    edit.Deselect();
    edit.fPos = 0;
    EXPECT_EQ(TInspectorPainter::DrawEdit(edit, QSize(80, 20), colors, 96, font)[2].P1.x(), 1);
}

// Part of the text selected: marked behind its characters only, written in the selection's
// colour there, the caret where it is; a press finds the boundary nearest to it.
TEST(InspectorEditImageTest, PartOfTheTextSelected) {
    const TInspectorColors colors = Colors();
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(9);
    const QFontMetricsF metrics(font);
    const auto advance = [&](const char* aText) {
        return metrics.horizontalAdvance(QString::fromLatin1(aText));
    };
    TDataEdit edit;
    edit.sVal = QStringLiteral("12.5");
    edit.fType = intText;
    edit.fAnchor = 3;
    edit.fPos = 1;
    for (const TInspectorPaintProfile& profile :
         {TInspectorPaintProfile(), QuickInspectorProfile()}) {
        const TPaintOps ops =
            TInspectorPainter::DrawEdit(edit, QSize(80, 20), colors, 96, font, profile);
        ASSERT_EQ(ops.size(), 5u);
        EXPECT_EQ(ops[0].Color, colors.Edit);
        EXPECT_EQ(ops[1].Kind, opFill);
        EXPECT_EQ(ops[1].Color, colors.Sel);
        EXPECT_EQ(ops[1].Rect,
                  QRectF(QPointF(2 + advance("1"), 2), QPointF(2 + advance("12."), 18)));
        EXPECT_EQ(ops[2].Text, edit.sVal);
        EXPECT_EQ(ops[2].Color, colors.Value);
        EXPECT_EQ(ops[3].Text, QStringLiteral("2."));
        EXPECT_EQ(ops[3].Color, colors.SelText);
        EXPECT_EQ(ops[3].Rect.left(), 2 + advance("1"));
        EXPECT_EQ(ops[3].Middle, profile.MiddleText);
        EXPECT_EQ(ops[4].P1.x(), advance("1") + profile.CaretShift);
    }

    // Each boundary is found from a point a little before or after it.
    const QString text = QStringLiteral("Wil 12");
    for (int i = 0; i <= text.size(); ++i) {
        const double x = 2 + metrics.horizontalAdvance(text.left(i));
        EXPECT_EQ(TInspectorPainter::EditCaretAt(text, x - 1, font), i) << i;
        EXPECT_EQ(TInspectorPainter::EditCaretAt(text, x + 1, font), i) << i;
    }
    EXPECT_EQ(TInspectorPainter::EditCaretAt(text, -50, font), 0);
    EXPECT_EQ(TInspectorPainter::EditCaretAt(text, 500, font), text.size());
    // Never inside a character beyond the first plane.
    const QString face = QStringLiteral("a\U0001F600b");
    const double half = 2 + metrics.horizontalAdvance(QStringLiteral("a")) +
                        metrics.horizontalAdvance(face.mid(1, 2)) / 2;
    EXPECT_NE(TInspectorPainter::EditCaretAt(face, half, font), 2);
}

TEST(InspectorComboItemTest, MarkersOfTheDataLists) {
    const TInspectorColors colors = Colors();
    const QRect r(0, 20, 200, 18);
    struct Case {
        TKVListProp list;
        const char16_t* item;
        std::vector<QString> texts;
        bool circle;
    };
    const Case cases[] = {
        {lpField, u"@Counter", {QStringLiteral("1"), QStringLiteral("Counter")}, true},
        {lpFieldNum, u"{price", {QStringLiteral("{ }"), QStringLiteral("price")}, false},
        {lpFieldTxt, u"~name", {QStringLiteral("[ ]"), QStringLiteral("name")}, false},
        {lpFieldInt, u"=list", {QStringLiteral("="), QStringLiteral("list")}, false},
        {lpField, u"plain", {QStringLiteral("plain")}, false},
        {lpFieldImg, u"[image", {QStringLiteral("image")}, false},
        {lpFieldImg, u"6photo", {QStringLiteral("photo")}, false},
        {lpFieldImg, u"file", {QStringLiteral("file")}, false},
        {lpMasterDetail, u"\u00ACmaster", {QStringLiteral("master")}, false},
        {lpMasterDetail, u":detail", {QStringLiteral("detail")}, false},
        {lpFrame, u"ignored", {}, false},
    };
    for (const Case& c : cases) {
        const TPaintOps ops = TInspectorPainter::ComboDrawItem(
            c.list, 0, QString::fromUtf16(c.item), r, false, colors, 0xFF000000u, 0xFFFFFFFFu);
        std::vector<QString> texts;
        bool circle = false;
        for (const TPaintOp& op : ops) {
            if (op.Kind == opText) texts.push_back(op.Text);
            if (op.Kind == opEllipse) {
                circle = true;
                EXPECT_EQ(op.Rect, QRectF(QPointF(2, 21), QPointF(18, 37)));
            }
        }
        EXPECT_EQ(texts, c.texts) << QString::fromUtf16(c.item).toStdString();
        EXPECT_EQ(circle, c.circle);
        EXPECT_EQ(ops[0].Color, colors.Edit);
    }
    const TPaintOps marked =
        TInspectorPainter::ComboDrawItem(lpField, 0, QStringLiteral("@C"), r, true, colors, 0, 0);
    EXPECT_EQ(marked[0].Color, colors.Sel);
    EXPECT_EQ(marked[2].Rect.topLeft(), QPointF(6, 22));
    EXPECT_EQ(marked[3].Rect.topLeft(), QPointF(18 + 4, 21));
    EXPECT_EQ(marked[3].Color, colors.SelText);
    const TPaintOps arrow = TInspectorPainter::ComboDrawItem(lpTerm, ttArrow, QString(), r, false,
                                                             colors, 0xFF0000FFu, 0);
    ASSERT_EQ(arrow.size(), 3u);
    EXPECT_EQ(arrow[1].P1, QPointF(100, 21));
    EXPECT_EQ(arrow[1].P2, QPointF(92, 37));
    EXPECT_EQ(arrow[1].Color, QColor(0, 0, 255));
}

// One text operation replayed in black on a white 200 x 30 picture, clipped to aClip, in a
// Liberation Sans of aPixels.
QImage ReplayedText(TPaintOp aOp, int aPixels, const QRectF& aClip) {
    QFont font("Liberation Sans");
    font.setPixelSize(aPixels);
    QImage image(200, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setClipRect(aClip);
    aOp.Kind = opText;
    aOp.Color = Qt::black;
    TInspectorPainter::Replay(p, {aOp}, font, font);
    p.end();
    return image;
}

// A caption a little wider than its cell is set smaller and read whole ("Font Height" in a
// narrow inspector); one far wider keeps its start at the smallest size: the cell shows what a
// left-aligned caption would show at its left end, not the middle of the word.
TEST(InspectorCaptionTest, ACaptionWiderThanItsCellShrinksThenKeepsItsStart) {
    const QString caption = "Font Height";
    const auto width = [&](int aPixels) {
        QFont f("Liberation Sans");
        f.setPixelSize(aPixels);
        return QFontMetricsF(f).horizontalAdvance(caption);
    };
    const qreal full = width(14);
    const auto render = [&](const QRectF& aClip, int aPixels, bool aCentred, const QRectF& aRect) {
        TPaintOp op;
        op.Rect = aRect;
        op.Text = caption;
        op.Font = pfCaption;
        op.Centred = aCentred;
        return ReplayedText(op, aPixels, aClip);
    };
    // 90 % of its width: set at 12 pixels instead of 14, whole and centred.
    const QRectF near(10, 4, std::floor(full * 0.9), 18);
    EXPECT_EQ(render(near, 14, true, near), render(near, 12, true, near));
    EXPECT_LE(width(12), near.width());
    // 60 %: at the smallest size (three quarters, 10 pixels), its start left-aligned.
    const QRectF far(10, 4, std::floor(full * 0.6), 18);
    const QImage shown = render(far, 14, true, far);
    const QImage start =
        render(far, 10, false, QRectF(far.topLeft(), QSizeF(full + 20, far.height())));
    const QRect left = QRectF(far.topLeft(), QSizeF(far.width() / 2, far.height())).toRect();
    EXPECT_EQ(shown.copy(left), start.copy(left));
}

// A wrapped value taller than its cell, as a QR code's long content, shows its start on one
// line shortened at the end, never the middle or a line cut in half.
TEST(InspectorCaptionTest, AWrappedValueTallerThanItsCellShowsItsStart) {
    const QRectF cell(4, 4, 120, 16);
    const auto render = [&](bool aWrap, const QString& aText) {
        TPaintOp op;
        op.Rect = cell;
        op.Text = aText;
        op.Font = pfValue;
        op.Wrap = aWrap;
        op.Middle = true;
        return ReplayedText(op, 12, cell);
    };
    QFont font("Liberation Sans");
    font.setPixelSize(12);
    const QString content = "https://shop.example/customer/100001?src=label&c=301";
    const QString start = QFontMetricsF(font).elidedText(content, Qt::ElideRight, cell.width());
    ASSERT_TRUE(start.endsWith(QChar(0x2026)));
    ASSERT_TRUE(content.startsWith(start.chopped(1)));
    EXPECT_EQ(render(true, content), render(false, start));
    // A value of one line stays as it is.
    EXPECT_EQ(render(true, "No. 1"), render(false, "No. 1"));
}

} // namespace
} // namespace kvt::test
