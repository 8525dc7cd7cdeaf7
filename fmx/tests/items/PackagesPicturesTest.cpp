// Packages and cropped pictures printed from a Quick document: the default package's legend
// and board, holes and slots of the drill styles, the same print in a second label column and
// per record, and the paper's circle mask of a cropped picture.

#include "core/document/merge/Data.h"
#include "draw/document/Jobs.h"
#include "draw/items/Image.h"
#include "draw/items/Package.h"
#include "draw/tests/document/JobsFixture.h"
#include "fmx/tests/items/FmxItemsFixture.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace kvt::test {
namespace {

const TVLROp* TextOp(const TVLROpLog& aLog, const QString& aText) {
    for (const TVLROp& op : aLog.Ops)
        if (op.Name == u"TextOut" && op.Text == aText) return &op;
    return nullptr;
}

// Whether a canvas turn is in force at operation aOp.
bool TurnedAt(const TVLROpLog& aLog, const TVLROp* aOp) {
    double angle = 0;
    for (const TVLROp& op : aLog.Ops) {
        if (&op == aOp) break;
        if (op.Name == u"Rotate") angle = op.Args[0];
        if (op.Name == u"Restore") angle = 0;
    }
    return angle != 0 || (aOp && std::abs(aOp->Matrix.m12()) > 1e-9) ||
           (aOp && aOp->State.contains(QLatin1String("esc=900")));
}

class FmxPackagesTest : public FmxItemsTest {
protected:
    // The frame (10, 10)-(90, 70) mm.
    TVLRPackage* Package() {
        return As<TVLRPackage>(doc->AddBasePackage(10 * kMM, 10 * kMM, 80 * kMM, 60 * kMM));
    }
    static constexpr int32_t kDpi = 600;
};

// The new package: the size legend in the left 35 % (four rows, six with a height), a board of
// 50 : 40 filled in BoxColor right of it, "50 mm" under it and "40 mm" turned at its left.
TEST_F(FmxPackagesTest, DefaultPackageLegendAndBoard) {
    TVLRPackage* p = Package();
    ASSERT_EQ(p->Style(), poSolidDim);
    ASSERT_FLOAT_EQ(p->SizeWidth(), 50);
    ASSERT_FLOAT_EQ(p->SizeLength(), 40);
    ASSERT_FLOAT_EQ(p->SizeHeight(), 0);
    p->CalcValues(0);
    const TVLROpLog& log = Printed(*p, kDpi);
    const double strip = Px(10 + 80 * 0.35, kDpi);
    const auto outs = OpsNamed(log, QStringLiteral("TextOut"));
    ASSERT_GE(outs.size(), 6u) << log.Lines().join("\n").toStdString();
    // The legend: names and values of width and length, four rows.
    size_t rows = 0;
    for (const TVLROp* op : outs)
        rows += op->Args[0] < strip ? 1 : 0;
    EXPECT_EQ(rows, 4u);
    // The board: the one BoxColor fill, right of the legend.
    QRectF board;
    for (const TVLROp* op : OpsNamed(log, QStringLiteral("FillRectangle")))
        if (OpMatches(*op, QStringLiteral("FillRectangle brush=#FF808080"))) board = ArgsRect(*op);
    ASSERT_FALSE(board.isEmpty()) << log.Lines().join("\n").toStdString();
    EXPECT_GE(board.left(), strip - 1);
    EXPECT_NEAR(board.width() / board.height(), 50.0 / 40.0, 0.01);
    const TVLROp* under = TextOp(log, QStringLiteral("50 mm"));
    const TVLROp* side = TextOp(log, QStringLiteral("40 mm"));
    ASSERT_TRUE(under && side);
    // The first "50 mm" and "40 mm" are the legend's values; the board's labels come after.
    std::vector<const TVLROp*> labels;
    for (const TVLROp* op : outs)
        if (op->Text.endsWith(QLatin1String(" mm")) && op->Args[0] >= strip - 1)
            labels.push_back(op);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->Text, QStringLiteral("50 mm"));
    EXPECT_GE(labels[0]->Args[1], board.bottom() - 1);
    EXPECT_FALSE(TurnedAt(log, labels[0]));
    EXPECT_EQ(labels[1]->Text, QStringLiteral("40 mm"));
    EXPECT_TRUE(TurnedAt(log, labels[1]));

    // With a height the legend has six rows: names and values of the three sizes.
    p->SetSizeHeight(20);
    p->CalcValues(0);
    const TVLROpLog& box = Printed(*p, kDpi);
    size_t legend = 0;
    for (const TVLROp* op : OpsNamed(box, QStringLiteral("TextOut")))
        legend += op->Args[0] < strip ? 1 : 0;
    EXPECT_EQ(legend, 6u);
}

// Drill styles: a hole at (0, 0) on the board's lower-left corner and one at (W, L) on its
// upper-right, both a 2-pixel BoxColor line; a slot whose ends coincide is a square of its
// width; poPartDrill prints no texts, poPartDrillDim its two values in FontColor.
TEST_F(FmxPackagesTest, HolesAndSlotsOfTheDrillStyles) {
    for (TKVTPackageStyle style : {poPartDrill, poPartDrillDim}) {
        SCOPED_TRACE(int(style));
        doc = std::make_unique<TVelloraFMX>();
        TVLRPackage* p = Package();
        p->SetStyle(style);
        p->SetBoxColor(0xFF336699u);
        p->SetFontColor(0xFF990000u);
        p->SetFilled(false);
        p->SetPenWidth(0);
        // The description measures a drill's X from the part's right edge: "50" is X = 0.
        p->SetDat(QStringLiteral("w:50\nl:40\nd:\"a\",50,0,4,5\nd:\"b\",0,40,4,5\n"
                                 "s:\"c\",25,20,25,20,6,5"));
        p->CalcValues(0);
        ASSERT_EQ(p->NumDrills(), 2);
        ASSERT_EQ(p->NumSlots(), 1);
        const TVLROpLog& log = Printed(*p, kDpi);
        // Pen 0 and unfilled: no frame; the board is the one rectangle.
        const auto rects = OpsNamed(log, QStringLiteral("DrawRectangle"));
        ASSERT_EQ(rects.size(), 1u) << log.Lines().join("\n").toStdString();
        const QRectF board = ArgsRect(*rects[0]);
        const auto holes = OpsNamed(log, QStringLiteral("DrawEllipse"));
        ASSERT_EQ(holes.size(), 2u);
        for (const TVLROp* h : holes)
            EXPECT_TRUE(OpMatches(*h, QStringLiteral("DrawEllipse pen=#FF336699 width=2")));
        const QRectF a = ArgsRect(*holes[0]), b = ArgsRect(*holes[1]);
        EXPECT_NEAR(a.center().x(), board.left(), 1.0);
        EXPECT_NEAR(a.center().y(), board.bottom(), 1.0);
        EXPECT_NEAR(b.center().x(), board.right(), 1.0);
        EXPECT_NEAR(b.center().y(), board.top(), 1.0);
        EXPECT_NEAR(a.width(), board.width() / 50 * 4, 1.0);
        const auto slotOps = OpsNamed(log, QStringLiteral("DrawLines"));
        ASSERT_EQ(slotOps.size(), 1u);
        std::vector<QPointF> corners;
        for (size_t i = 0; i + 1 < slotOps[0]->Args.size(); i += 2)
            corners.emplace_back(slotOps[0]->Args[i], slotOps[0]->Args[i + 1]);
        const QRectF square = PointsBounds(corners);
        EXPECT_NEAR(square.width(), board.width() / 50 * 6, 1.0);
        EXPECT_NEAR(square.height(), square.width(), 1.0);
        EXPECT_NEAR(square.center().x(), board.center().x(), 1.0);
        EXPECT_NEAR(square.center().y(), board.center().y(), 1.0);
        const auto texts = OpsNamed(log, QStringLiteral("TextOut"));
        EXPECT_EQ(texts.size(), style == poPartDrill ? 0u : 2u);
        for (const TVLROp* t : texts)
            EXPECT_TRUE(OpMatches(*t, QStringLiteral("TextOut color=#FF990000")))
                << t->Line().toStdString();
    }
}

// A package in the second column prints where the first does in its frame; a bound package
// prints each record's holes.
TEST_F(FmxPackagesTest, SecondColumnAndBoundRecords) {
    TVLRData& data = *doc->Data();
    data.SetFormatSettings(DefaultFormatSettings());
    data.SetJson(QStringLiteral(R"({"rows":[{"d":"w:50\nl:40\nd:\"a\",10,10,4,5"},)"
                                R"({"d":"w:50\nl:40\nd:\"a\",10,10,4,5\nd:\"b\",40,30,4,5"}]})"));
    data.SetDataSel(QStringLiteral("rows"));
    data.SetLinkData(true);
    data.Reset();
    TVLRPackage* p = Package();
    p->SetStyle(poPartDrill);
    p->SetData(ftNone, QStringLiteral("{d"), QString());
    p->CalcValues(0);
    ASSERT_NE(p->FillType(), ftNone);

    const int32_t dx = int32_t(std::nearbyint(Px(100, kDpi)));
    const TVLROpLog& first = Printed(*p, kDpi);
    const TVLROpLog& second = Printed(*p, kDpi, dx, 0);
    ASSERT_EQ(first.Ops.size(), second.Ops.size());
    for (size_t i = 0; i < first.Ops.size(); ++i) {
        const TVLROp& a = first.Ops[i];
        const TVLROp& b = second.Ops[i];
        ASSERT_EQ(a.Args.size(), b.Args.size()) << i;
        if (a.Name == u"Rotate" || a.Name == u"Translate") continue;
        for (size_t j = 0; j < a.Args.size(); ++j)
            EXPECT_NEAR(b.Args[j] - a.Args[j], j % 2 == 0 ? dx : 0, 1e-3)
                << a.Name.toStdString() << ' ' << j;
    }
    EXPECT_EQ(OpsNamed(first, QStringLiteral("DrawEllipse")).size(), 1u);
    data.Next();
    EXPECT_EQ(OpsNamed(Printed(*p, kDpi), QStringLiteral("DrawEllipse")).size(), 2u);
}

// A cropped picture on paper is masked to the circle of its shorter side and then fitted: a
// black 300 x 100 picture in a 40 mm square shows a disc of 40 / 3 mm, not the oval of the
// fitted rectangle that the screen clips to. Read back from the Quick document's print job.
TEST(FmxPicturesPdf, CropCirclePrintsTheDiscOfTheShorterSide) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TVelloraFMX doc;
    doc.SetImageFolder(folder.path() + u'/');
    QImage picture(300, 100, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    auto* image = doc.NewItem<TVLRImage>(false);
    image->AssignPoints({{5 * kMM, 5 * kMM}, {45 * kMM, 45 * kMM}});
    image->SetPenWidth(0);
    image->SetImageBytes(png);
    image->SetNeedRead(true);
    image->SetFrame(pfCropCircle);
    ASSERT_TRUE(image->AspectRatio());
    TSheet sheet;
    sheet.PaperW = sheet.PaperH = 50;
    sheet.LabelW = sheet.LabelH = 50;
    sheet.Rows = sheet.Columns = 1;
    SetSheet(doc, sheet);
    const QString path = QDir(folder.path()).filePath(QStringLiteral("crop.pdf"));
    auto printer = PdfPrinter(path, 300);
    auto job = TVLRPrintJob::Start(doc, {printer.get(), false});
    const TVLRJobResult result = Finish(*job);
    ASSERT_EQ(result.Outcome, TVLRJobOutcome::Done) << result.Error.toStdString();
    const QImage page = PdfPage(path, 1, 300);
    ASSERT_FALSE(page.isNull());
    const struct {
        double X, Y;
        bool Ink;
    } probes[] = {
        {25, 25, true},
        {20, 25, true},
        {30, 25, true},
        {25, 20, true},
        {25, 30, true},
        {15, 25, false},
        {35, 25, false},
        {8, 25, false},
        {14, 22, false}, // inside the fitted
                         // oval, outside the disc
        {25, 17, false}, // above the fitted rectangle
    };
    for (const auto& p : probes)
        EXPECT_EQ(Painted(page, int(Px(p.X, 300)), int(Px(p.Y, 300))), p.Ink) << p.X << "," << p.Y;
}

} // namespace
} // namespace kvt::test
