// The label-sheet dialog's rules over a real document: the preview's geometry and pixels, the
// click that picks the first label, papers, orientation, labels on a roll, counters, and the
// drawing-sheet dialog's area text.

#include "core/document/merge/Counter.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/document/settings/Measure.h"
#include "core/document/merge/PrintInfo.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Papers.h"
#include "core/tests/document/SampleSheet.h"
#include "draw/document/Shared.h"
#include "draw/dialogs/DrawingModel.h"
#include "draw/dialogs/LabellingModel.h"

#include <QImage>
#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

int PaperIndex(const char* aName) {
    return int(PaperNames().indexOf(QString::fromLatin1(aName)));
}

TLabelSheetInput A4(bool aLandscape) {
    TLabelSheetInput in;
    in.BoxWidth = 290;
    in.BoxHeight = 362;
    in.PaperWidth = aLandscape ? 297 : 210;
    in.PaperHeight = aLandscape ? 210 : 297;
    in.LabelWidth = 60;
    in.LabelHeight = 35;
    in.MarginLeft = 5;
    in.MarginTop = 10;
    in.GapX = 4;
    in.GapY = 4;
    in.Rows = 3;
    in.Columns = 2;
    in.FirstRow = 2;
    in.FirstCol = 2;
    return in;
}

QImage PaintSheet(const TLabelSheetPreview& aPreview) {
    QImage image(aPreview.Box, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    PaintLabelSheet(image, aPreview);
    return image;
}

TEST(LabelSheetPreviewTest, SheetIsCentredInTheBoxAtThePapersProportions) {
    struct {
        bool Landscape;
        QRect Sheet;
    } const cases[] = {
        {false, QRect(20, 4, 250, 354)},
        {true, QRect(4, 81, 282, 199)},
    };
    for (const auto& c : cases) {
        const TLabelSheetPreview p = LabelSheetPreview(A4(c.Landscape));
        ASSERT_TRUE(p.Valid);
        EXPECT_EQ(p.Sheet, c.Sheet) << c.Landscape;
        const QImage image = PaintSheet(p);
        const QRect s = c.Sheet;
        // Grey around, white paper from its corner to its far edge, grey just outside.
        EXPECT_EQ(image.pixelColor(0, 0), QColor(160, 160, 160));
        EXPECT_EQ(image.pixelColor(s.left(), s.bottom()), Qt::white) << c.Landscape;
        EXPECT_EQ(image.pixelColor(s.right(), s.top()), Qt::white) << c.Landscape;
        EXPECT_EQ(image.pixelColor(s.left() - 1, s.top() + 1), QColor(160, 160, 160));
        EXPECT_EQ(image.pixelColor(s.right() + 1, s.bottom()), QColor(160, 160, 160));
    }
}

TEST(LabelSheetPreviewTest, LabelsBeforeTheFirstArePaleYellowTheRestPaleCyan) {
    const TLabelSheetPreview p = LabelSheetPreview(A4(false));
    // 250 px for 210 mm: half-to-even rounding of 60, 5 and 4 mm; 354 px for 297 mm.
    EXPECT_EQ(p.LabelWidth, 71);
    EXPECT_EQ(p.MarginLeft, 6);
    EXPECT_EQ(p.GapX, 5);
    EXPECT_EQ(p.LabelHeight, 42);
    EXPECT_EQ(p.MarginTop, 12);
    EXPECT_EQ(p.GapY, 5);
    ASSERT_EQ(p.Labels.size(), 6u);
    const QImage image = PaintSheet(p);
    const QColor yellow(255, 255, 204), cyan(204, 255, 255);
    for (const TLabelSheetCell& cell : p.Labels) {
        const bool skipped = (cell.Row == 1) || (cell.Row == 2 && cell.Col == 1);
        const QColor fill = skipped ? yellow : cyan;
        EXPECT_EQ(cell.Fill, fill) << cell.Row << "," << cell.Col;
        EXPECT_EQ(image.pixelColor(cell.Rect.center()), fill) << cell.Row << "," << cell.Col;
        // A black outline one pixel wide on the label's edge, the fill just inside it.
        EXPECT_EQ(image.pixelColor(cell.Rect.left(), cell.Rect.center().y()), Qt::black);
        EXPECT_EQ(image.pixelColor(cell.Rect.center().x(), cell.Rect.top()), Qt::black);
        EXPECT_EQ(image.pixelColor(cell.Rect.left() + 1, cell.Rect.center().y()), fill);
    }
    EXPECT_EQ(p.Labels[3].Rect.topLeft(),
              QPoint(20 + 6 + 71 + 5, 4 + 12 + 42 + 5)); // row 2, column 2
}

TEST(LabelSheetPreviewTest, AClickNamesTheLabelByWholeDivision) {
    const TLabelSheetPreview p = LabelSheetPreview(A4(false));
    const QRect block = p.Block();
    EXPECT_EQ(block, QRect(26, 16, 2 * 76, 3 * 47));
    using TCell = std::optional<std::pair<int32_t, int32_t>>;
    const std::pair<QPoint, TCell> cases[] = {
        {QPoint(26, 16), TCell({1, 1})},
        {QPoint(26 + 75, 16 + 46), TCell({1, 1})}, // the gap belongs to the label before it
        {QPoint(26 + 76, 16 + 47), TCell({2, 2})},
        {QPoint(26 + 151, 16 + 140), TCell({3, 2})},
        {QPoint(25, 20), std::nullopt},
        {QPoint(26 + 152, 20), std::nullopt},
        {QPoint(30, 16 + 141), std::nullopt},
    };
    for (const auto& [point, cell] : cases)
        EXPECT_EQ(p.CellAt(point), cell) << point.x() << "," << point.y();
}

TEST(LabelSheetPreviewTest, APaperWithoutSizeDrawsOnlyTheGreyBoxAndTakesNoClick) {
    const std::pair<double, double> papers[] = {{0, 297}, {210, 0}, {-5, 297}, {0, 0}};
    for (const auto& [w, h] : papers) {
        TLabelSheetInput in = A4(false);
        in.PaperWidth = w;
        in.PaperHeight = h;
        const TLabelSheetPreview p = LabelSheetPreview(in);
        EXPECT_FALSE(p.Valid) << w << "x" << h;
        EXPECT_TRUE(p.Labels.empty());
        EXPECT_FALSE(p.CellAt(QPoint(145, 181)));
        const QImage image = PaintSheet(p);
        for (const QPoint at : {QPoint(0, 0), QPoint(145, 181), QPoint(289, 361)})
            EXPECT_EQ(image.pixelColor(at), QColor(160, 160, 160)) << w << "x" << h;
    }
    // Labels too small to show leave a block of no size: no click names one.
    TLabelSheetInput in = A4(false);
    in.LabelWidth = 0.1;
    in.GapX = 0;
    const TLabelSheetPreview p = LabelSheetPreview(in);
    EXPECT_EQ(p.LabelWidth, 0);
    EXPECT_FALSE(p.CellAt(QPoint(26, 16)));
}

class LabelSheetModelTest : public ::testing::Test {
protected:
    void SetUp() override { TVLRMsg::LoadResources(QString()); }
    TVLRShared Doc;
};

TEST_F(LabelSheetModelTest, LoadFindsThePaperByExactName) {
    struct {
        const char* Name;
        int Index;
    } const cases[] = {
        {"A4", PaperIndex("A4")}, {"Letter", PaperIndex("Letter")}, {"My stock", -1}};
    for (const auto& c : cases) {
        Doc.Measure()->SetPaperName(QString::fromLatin1(c.Name));
        TLabellingModel m(Doc);
        m.Load();
        EXPECT_EQ(m.Values().PaperIndex, c.Index) << c.Name;
        EXPECT_FALSE(m.PaperSizeEnabled()) << c.Name;
    }
    TLabellingModel m(Doc);
    m.Load();
    m.ChoosePaper(UserPaperIndex());
    EXPECT_TRUE(m.PaperSizeEnabled());
}

TEST_F(LabelSheetModelTest, ATablePaperTakesItsSizeInTheDocumentsUnitsAcrossWhenLandscape) {
    struct {
        TKVTUnits Units;
        bool Vertical;
        float Width, Height;
    } const cases[] = {
        {unMM, true, 297, 420},
        {unMM, false, 420, 297},
        {unCM, false, 42, 29.7f},
    };
    for (const auto& c : cases) {
        Doc.SetUnits(c.Units);
        TLabellingModel m(Doc);
        m.Load();
        m.SetVertical(c.Vertical);
        m.ChoosePaper(PaperIndex("A3"));
        EXPECT_FLOAT_EQ(m.Values().PaperWidth, c.Width) << c.Units << c.Vertical;
        EXPECT_FLOAT_EQ(m.Values().PaperHeight, c.Height) << c.Units << c.Vertical;
    }
    Doc.SetUnits(unMM);
    // The user size keeps what the fields hold; turning the sheet swaps them.
    TLabellingModel m(Doc);
    m.Load();
    m.Values().PaperWidth = 100;
    m.Values().PaperHeight = 50;
    m.ChoosePaper(UserPaperIndex());
    EXPECT_FLOAT_EQ(m.Values().PaperWidth, 100);
    m.SetVertical(false);
    EXPECT_FLOAT_EQ(m.Values().PaperWidth, 50);
    EXPECT_FLOAT_EQ(m.Values().PaperHeight, 100);
    m.SetVertical(false); // no change, no swap
    EXPECT_FLOAT_EQ(m.Values().PaperWidth, 50);
}

TEST_F(LabelSheetModelTest, ARollIsOneLabelOnPaperOfTheLabelsSize) {
    for (const bool vertical : {true, false}) {
        TLabellingModel m(Doc);
        m.Load();
        m.SetVertical(vertical);
        m.Values().Width = 60;
        m.Values().Height = 35;
        m.Values().FirstRow = 3;
        m.SetContinousPaper(true, true);
        const TVLRLabellingValues& v = m.Values();
        EXPECT_EQ(v.PaperIndex, UserPaperIndex());
        EXPECT_TRUE(m.PaperSizeEnabled());
        EXPECT_FALSE(m.SheetEnabled());
        EXPECT_EQ(std::vector<float>({v.GapX, v.GapY, v.MargLeft, v.MargTop}),
                  std::vector<float>(4, 0.f));
        EXPECT_EQ(v.Rows, 1);
        EXPECT_EQ(v.Columns, 1);
        EXPECT_EQ(v.FirstRow, 1);
        EXPECT_FLOAT_EQ(v.PaperWidth, vertical ? 60 : 35);
        EXPECT_FLOAT_EQ(v.PaperHeight, vertical ? 35 : 60);
        // Label and paper follow each other side for side, whatever the orientation.
        m.SetWidth(70);
        EXPECT_FLOAT_EQ(v.PaperWidth, 70);
        m.SetPaperHeight(40);
        EXPECT_FLOAT_EQ(v.Height, 40);
        // Off the roll the fields are free again and keep their values.
        m.SetContinousPaper(false, true);
        EXPECT_TRUE(m.SheetEnabled());
        m.SetWidth(80);
        EXPECT_FLOAT_EQ(v.PaperWidth, 70);
        EXPECT_EQ(v.Rows, 1);
    }
    // Opening on a roll only picks the user size: the sheet stays as the document holds it.
    Doc.Measure()->SetGapRows(3);
    TLabellingModel m(Doc);
    m.Load();
    m.SetContinousPaper(true, false);
    EXPECT_EQ(m.Values().PaperIndex, UserPaperIndex());
    EXPECT_FLOAT_EQ(m.Values().GapY, 3);
}

TEST_F(LabelSheetModelTest, RowsAndColumnsBoundTheFirstLabelAndAClickSetsIt) {
    TLabellingModel m(Doc);
    m.Load();
    m.Values().FirstRow = 5;
    m.Values().FirstCol = 3;
    m.SetRows(4);
    m.SetColumns(2);
    EXPECT_EQ(m.Values().FirstRow, 4);
    EXPECT_EQ(m.Values().FirstCol, 2);
    m.SetRows(9);
    EXPECT_EQ(m.Values().FirstRow, 4);
    const TLabelSheetPreview p = LabelSheetPreview(m.PreviewInput(290, 362));
    ASSERT_FALSE(p.Labels.empty());
    EXPECT_TRUE(m.ClickPreview(p, p.Labels.back().Rect.center()));
    EXPECT_EQ(m.Values().FirstRow, 9);
    EXPECT_EQ(m.Values().FirstCol, 2);
    EXPECT_FALSE(m.ClickPreview(p, QPoint(1, 1)));
    EXPECT_EQ(m.Values().FirstRow, 9);
}

TEST_F(LabelSheetModelTest, CountersAreUniqueByNameInAnyCaseAndKeepTheirOwnLimits) {
    TLabellingModel m(Doc);
    TVLRCounter* first = nullptr;
    TCounterFields f{QStringLiteral("Serial"), 2, 10, 5, QStringLiteral("N-"), QString(),
                     QStringLiteral("000")};
    ASSERT_EQ(m.SaveCounter(first, f), TLabellingModel::saSaved);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Doc.CounterCount(), 1);
    EXPECT_EQ(first->TextBefore(), "N-");
    // A "to" below "from" is corrected by the counter, and the fields show it.
    EXPECT_EQ(f.From, first->NumFrom());
    EXPECT_EQ(f.To, first->NumTo());
    EXPECT_LE(f.From, f.To);

    TVLRCounter* second = nullptr;
    TCounterFields same;
    same.Name = QStringLiteral("SERIAL");
    EXPECT_EQ(m.SaveCounter(second, same), TLabellingModel::saRepeatName);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(Doc.CounterCount(), 1);
    // Its own name in other case is no repetition.
    TCounterFields renamed = TLabellingModel::CounterFields(first);
    renamed.Name = QStringLiteral("SERIAL");
    EXPECT_EQ(m.SaveCounter(first, renamed), TLabellingModel::saSaved);
    EXPECT_EQ(m.CounterNames(), QStringList{QStringLiteral("SERIAL")});

    for (int i = 2; i <= TLabellingModel::MaxCounters; ++i) {
        EXPECT_TRUE(m.CanAddCounter());
        TVLRCounter* c = nullptr;
        TCounterFields g;
        g.Name = QStringLiteral("C%1").arg(i);
        ASSERT_EQ(m.SaveCounter(c, g), TLabellingModel::saSaved);
    }
    EXPECT_FALSE(m.CanAddCounter());
}

TEST_F(LabelSheetModelTest, FieldTypesShowTheirListTexts) {
    const std::pair<TKVTFieldType, const char*> cases[] = {
        {ftString, "String"},    {ftDateTimeFloat, "String"}, {ftBool, "Boolean"},
        {ftInt, "Integer"},      {ftInt64, "Integer 64"},     {ftFloat, "Float"},
        {ftBase64, "Images 64"}, {ftBlobImg, "Blob Images"},
    };
    for (const auto& [type, text] : cases)
        EXPECT_EQ(TLabellingModel::FieldTypeText(type), QString::fromLatin1(text)) << int(type);
    EXPECT_EQ(TLabellingModel::FieldTypeItems(),
              QStringList({"String", "Boolean", "Integer", "Integer 64", "Float"}));
}

TEST_F(LabelSheetModelTest, RepeatFieldsAreTheWholeNumberFieldsOfTheChosenDataset) {
    TVLRData& d = *Doc.Data();
    d.SetJson(QStringLiteral(
        R"({"Rows":[{"Name":"a","Copies":2,"Big":12345678901,"Price":1.5,"Packs":3}]})"));
    EXPECT_EQ(TLabellingModel::DatasetCaptions(d), QStringList{QStringLiteral("Rows")});
    EXPECT_EQ(TLabellingModel::RepeatFields(d, QStringLiteral("Rows")),
              QStringList({"Copies", "Packs"}));
    EXPECT_TRUE(TLabellingModel::RepeatFields(d, QStringLiteral("None")).isEmpty());
    EXPECT_TRUE(TLabellingModel::CsvRows(d).empty());
}

class DrawingSheetModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        Doc.SetEditorMode(emDrawing);
    }
    TVLRShared Doc;
};

TEST_F(DrawingSheetModelTest, AreaIsTheScaledPaperWidthFirstInTheLocalesForm) {
    struct {
        TKVTUnits Units;
        int64_t Scale;
        const char* Locale;
        const char* Text;
    } const cases[] = {
        {unM, 100, "en_US", "Drawing Area: 21.00 m x 29.70 m"},
        {unM, 100, "de_DE", "Drawing Area: 21,00 m x 29,70 m"},
        {unMM, 1000, "en_US", "Drawing Area: 210,000.00 mm x 297,000.00 mm"},
        // Centimetres and inches are converted too, not left as millimetres.
        {unCM, 1, "de_DE", "Drawing Area: 21,00 cm x 29,70 cm"},
        {unINCH, 10, "en_US", "Drawing Area: 82.68 inch x 116.93 inch"},
        {unYd, 1000, "en_US", "Drawing Area: 229.66 yd x 324.80 yd"},
    };
    for (const auto& c : cases) {
        Doc.SetUnits(c.Units);
        Doc.Measure()->SetPaperName(QStringLiteral("A4"));
        TDrawingModel m(Doc);
        m.Load();
        m.Values().Scale = c.Scale;
        EXPECT_EQ(m.AreaText(TFormatSettings::FromLocale(QLocale(QString::fromLatin1(c.Locale)))),
                  QString::fromUtf8(c.Text))
            << c.Locale;
    }
}

TEST_F(DrawingSheetModelTest, PapersAreMillimetresWhateverTheUnits) {
    Doc.SetUnits(unM);
    TDrawingModel m(Doc);
    m.Load();
    m.SetVertical(false);
    m.ChoosePaper(PaperIndex("A3"));
    EXPECT_FLOAT_EQ(m.Values().PaperWidth, 420);
    EXPECT_FLOAT_EQ(m.Values().PaperHeight, 297);
    EXPECT_FALSE(m.PaperSizeEnabled());
    EXPECT_EQ(m.MaxScale(), Doc.Measure()->GetMaxDrawScale());
    EXPECT_TRUE(m.ShowsScale());
    Doc.SetEditorMode(emFlowChart);
    EXPECT_FALSE(m.ShowsScale());
}

} // namespace

TEST_F(LabelSheetModelTest, OkTakesOnlyASheetWhoseLabelsFitThePaper) {
    test::SetSampleSheet(Doc);
    struct TCase {
        const char* Name;
        std::function<void(TLabellingModel&)> Change;
        const char* Reason; // a piece of the reason; empty: taken
    };
    const TCase cases[] = {
        {"the sample", [](TLabellingModel&) {}, ""},
        {"turned landscape", [](TLabellingModel& m) { m.SetVertical(false); },
         "8 rows of labels 37 mm high, with the margin and the gaps, reach 296.5 mm, and the "
         "paper is 210 mm high"},
        {"turned landscape and back",
         [](TLabellingModel& m) {
             m.SetVertical(false);
             m.SetVertical(true);
         },
         ""},
        {"a label 5000 mm wide", [](TLabellingModel& m) { m.SetWidth(5000); },
         "3 columns of labels 5000 mm wide"},
        {"a left margin of -5 mm", [](TLabellingModel& m) { m.Values().MargLeft = -5; },
         "the left margin of -5 mm"},
        {"a ninth row", [](TLabellingModel& m) { m.SetRows(9); }, "9 rows"},
        {"2 mm between the rows", [](TLabellingModel& m) { m.Values().GapX = 2; },
         "reach 310.5 mm"},
        {"one row fewer with 2 mm between them",
         [](TLabellingModel& m) {
             m.SetRows(7);
             m.Values().GapX = 2;
         },
         ""},
        {"a user paper past the largest side", [](TLabellingModel& m) { m.Values().PaperWidth = 1300; },
         "it is 1300 mm wide, and a side is at most 1200 mm"},
        // Refused with its reason as the paper is, not taken as 5 mm.
        {"a label 4.9 mm wide", [](TLabellingModel& m) { m.SetWidth(4.9f); },
         "they are 4.9 mm wide and 37 mm high, and a side is at least 5 mm"},
        {"a label 4.9 mm high", [](TLabellingModel& m) { m.SetHeight(4.9f); },
         "they are 70 mm wide and 4.9 mm high, and a side is at least 5 mm"},
        {"a roll label of 60 x 35 mm",
         [](TLabellingModel& m) {
             m.SetWidth(60);
             m.SetHeight(35);
             m.SetContinousPaper(true, true);
         },
         ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLabellingModel m(Doc);
        m.Load();
        c.Change(m);
        const QString why = m.AcceptError();
        if (*c.Reason == 0)
            EXPECT_EQ(why.toStdString(), "");
        else
            EXPECT_TRUE(why.contains(QString::fromUtf8(c.Reason))) << why.toStdString();
    }
}

// After a turn of the sheet the paper lies across: the dialog names the orientation the paper
// has, and choosing it again keeps the turned sheet, which OK takes as it stands.
TEST_F(LabelSheetModelTest, TheDialogNamesTheOrientationOfATurnedPaper) {
    test::SetSampleSheet(Doc);
    Doc.RotateLeft();
    ASSERT_EQ(Doc.Measure()->GetSize(mtPaperWidth, false), 297000);
    ASSERT_EQ(Doc.PrintInfo()->Orientation(), poPortrait);
    TLabellingModel m(Doc);
    m.Load();
    EXPECT_FALSE(m.Values().Vertical);
    m.SetVertical(false);
    EXPECT_FLOAT_EQ(m.Values().PaperWidth, 297);
    EXPECT_FLOAT_EQ(m.Values().PaperHeight, 210);
    EXPECT_EQ(m.AcceptError().toStdString(), "");
    // The upright sheet is vertical again.
    Doc.RotateRight();
    TLabellingModel upright(Doc);
    upright.Load();
    EXPECT_TRUE(upright.Values().Vertical);
}
