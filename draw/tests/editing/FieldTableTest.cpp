// The dialog models' field tables over real documents: the fields each table names, the ranges
// typed values are brought into (those that follow other fields too), that a dimension style's
// table states the limits the style itself keeps, and that a settings model's values outside
// its ranges are brought into them.

#include "core/document/DimStyle.h"
#include "core/document/Layer.h"
#include "core/document/Measure.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Papers.h"
#include "draw/document/Shared.h"
#include "draw/editing/DimStlsModel.h"
#include "draw/editing/DrawingModel.h"
#include "draw/editing/EditorSettingsModel.h"
#include "draw/editing/LabellingModel.h"
#include "draw/editing/LayersModel.h"

#include <gtest/gtest.h>
#include <limits>

using namespace kvt;

namespace {

QStringList Ids(const TFieldTable& aTable) {
    QStringList ids;
    for (const TDialogField& f : aTable.Fields())
        ids << f.Id;
    return ids;
}

class FieldTableTest : public ::testing::Test {
protected:
    void SetUp() override { TVLRMsg::LoadResources(QString()); }
};

TEST_F(FieldTableTest, LabelSheetBringsTypedValuesIntoItsRanges) {
    TVLRShared doc;
    doc.SetEditorMode(emLabelling);
    TLabellingModel model(doc);
    model.Load();
    const TFieldTable& t = model.Fields();
    EXPECT_EQ(Ids(t), QStringList({"width", "height", "gapX", "gapY", "margLeft", "margTop", "rows",
                                   "columns", "paperWidth", "paperHeight", "firstRow", "firstCol",
                                   "numLabs", "repetition"}));
    const struct {
        const char* Id;
        double Typed;
        double Kept;
    } cases[] = {
        {"margLeft", 150, 100},  {"margLeft", -20, -10},   {"margTop", 5000, 100},
        {"margTop", -3.5, -3.5}, {"width", -1, 0},         {"paperHeight", 20000, 10000},
        {"rows", 0, 1},          {"rows", 250, 200},       {"rows", 4.5, 4},
        {"columns", 2.5, 2},     {"numLabs", 0, 1},        {"numLabs", 60000, 50000},
        {"repetition", 0, 1},    {"repetition", 300, 200}, {"gapX", -2, 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(t.Set(QString::fromLatin1(c.Id), c.Typed)) << c.Id;
        EXPECT_DOUBLE_EQ(t.Value(QString::fromLatin1(c.Id)), c.Kept) << c.Id << " " << c.Typed;
    }
    // The first label stays on the sheet: its range follows the rows and columns.
    t.Set(u"rows", 3);
    t.Set(u"columns", 2);
    EXPECT_EQ(t.Find(u"firstRow")->Range(), (TFieldRange{1, 3}));
    EXPECT_EQ(t.Find(u"firstCol")->Range(), (TFieldRange{1, 2}));
    for (const auto& [typed, kept] : {std::pair{0.0, 1.0}, {5.0, 3.0}, {2.0, 2.0}}) {
        t.Set(u"firstRow", typed);
        EXPECT_EQ(model.Values().FirstRow, kept) << typed;
    }
    // Fewer rows take the first row with them.
    t.Set(u"rows", 1);
    EXPECT_EQ(model.Values().FirstRow, 1);
    // Not a number: nothing changes; an unknown name is no field.
    t.Set(u"width", std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(t.Value(u"width"), 0);
    EXPECT_FALSE(t.Set(u"depth", 1));
    // On a roll the sheet's fields are off and the label sets the paper.
    model.SetContinousPaper(true, true);
    for (const char* id : {"gapX", "gapY", "margLeft", "margTop", "rows", "columns"})
        EXPECT_FALSE(t.Find(QString::fromLatin1(id))->IsEnabled()) << id;
    EXPECT_TRUE(t.Find(u"paperWidth")->IsEnabled());
    t.Set(u"width", 80);
    EXPECT_FLOAT_EQ(model.Values().PaperWidth, 80);
    EXPECT_EQ(t.Find(u"margLeft")->Caption(), QStringLiteral("Left"));
}

TEST_F(FieldTableTest, DrawingScaleStaysWithinWhatThePaperHolds) {
    TVLRShared doc;
    doc.SetEditorMode(emDrawing);
    doc.Measure()->SetPaperName(QStringLiteral("A4"));
    TDrawingModel model(doc);
    model.Load();
    const TFieldTable& t = model.Fields();
    EXPECT_EQ(Ids(t), QStringList({"paperWidth", "paperHeight", "scale"}));
    const double most = double(doc.Measure()->GetMaxDrawScale());
    EXPECT_EQ(t.Find(u"scale")->Range(), (TFieldRange{1, most}));
    t.Set(u"scale", 1e30);
    EXPECT_EQ(model.Values().Scale, doc.Measure()->GetMaxDrawScale());
    t.Set(u"scale", 0);
    EXPECT_EQ(model.Values().Scale, 1);
    t.Set(u"scale", 120.5);
    EXPECT_EQ(model.Values().Scale, 120);
    // A table paper fixes the size; the user size frees it.
    EXPECT_FALSE(t.Find(u"paperWidth")->IsEnabled());
    model.ChoosePaper(UserPaperIndex());
    EXPECT_TRUE(t.Find(u"paperWidth")->IsEnabled());
    doc.SetEditorMode(emFlowChart);
    EXPECT_FALSE(t.Find(u"scale")->IsEnabled());
}

// The table states the style's own limits: a value far beyond either end is kept at the
// table's end, so both front ends offer exactly what the style keeps.
TEST_F(FieldTableTest, DimensionStyleRangesAreTheStylesLimits) {
    TVLRShared doc;
    doc.SetEditorMode(emDrawing);
    TDimStlsModel model(doc);
    const TFieldTable& t = model.Fields();
    ASSERT_EQ(t.Fields().size(), 8u);
    for (int n = TDimStlsModel::dnFontHeight; n <= TDimStlsModel::dnExtPenWidth; ++n) {
        const auto number = TDimStlsModel::TNumber(n);
        const TDialogField* field = t.Find(TDimStlsModel::FieldId(number));
        ASSERT_NE(field, nullptr) << n;
        if (number == TDimStlsModel::dnExtGap) model.SetNumber(TDimStlsModel::dnExtSize, 25);
        const TFieldRange range = field->Range();
        EXPECT_FLOAT_EQ(model.SetNumber(number, -1e6), float(range.Min)) << field->Id.toStdString();
        EXPECT_FLOAT_EQ(model.SetNumber(number, 1e6), float(range.Max)) << field->Id.toStdString();
    }
    // The gap's limit follows the extension size.
    t.Set(u"extSize", 3);
    EXPECT_EQ(t.Find(u"extGap")->Range(), (TFieldRange{0, 2}));
    t.Set(u"extGap", 2.5);
    EXPECT_FLOAT_EQ(model.Active().ExtGap(), 2);
}

TEST_F(FieldTableTest, LayerValuesAreNeverZero) {
    TVLRShared doc;
    TLayersModel model(doc);
    const TFieldTable t = model.Fields(1);
    EXPECT_EQ(Ids(t), QStringList({"fontHeight", "penWidth"}));
    t.Set(u"fontHeight", 0);
    t.Set(u"penWidth", 0);
    EXPECT_FLOAT_EQ(doc.GetLayer(1)->FontHeight(), 0.1f);
    EXPECT_FLOAT_EQ(doc.GetLayer(1)->PenWidth(), 0.1f);
    t.Set(u"fontHeight", 2000);
    EXPECT_FLOAT_EQ(doc.GetLayer(1)->FontHeight(), 1000);
    // A row that is no layer reads 0, is off and takes nothing.
    const TFieldTable none = model.Fields(0);
    EXPECT_FALSE(none.Find(u"penWidth")->IsEnabled());
    EXPECT_TRUE(none.Set(u"penWidth", 3));
    EXPECT_DOUBLE_EQ(none.Value(u"penWidth"), 0);
}

TEST_F(FieldTableTest, SettingsTakeTheEditorsBoundsAndRoundTheToleranceHalfToEven) {
    TEditorSettingsModel m;
    m.GridMin = 0.5f;
    m.GridMax = 50;
    const TFieldTable t = EditorSettingsFields(m);
    EXPECT_EQ(Ids(t), QStringList({"gridX", "gridY", "moveX", "moveY", "gap", "termSize"}));
    const struct {
        const char* Id;
        double Typed;
        double Kept;
    } cases[] = {
        {"gridX", 0.01, 0.5}, {"gridY", 80, 50},      {"moveX", 0, 0.1},
        {"gap", 12.5, 12},    {"gap", 13.5, 14},      {"gap", 31, 30},
        {"gap", -1, 0},       {"termSize", 0.2, 0.5}, {"termSize", 11, 10},
    };
    for (const auto& c : cases) {
        t.Set(QString::fromLatin1(c.Id), c.Typed);
        EXPECT_FLOAT_EQ(float(t.Value(QString::fromLatin1(c.Id))), float(c.Kept))
            << c.Id << " " << c.Typed;
    }
    EXPECT_EQ(m.Gap, 0);
}

} // namespace
