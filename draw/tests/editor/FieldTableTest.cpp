// The dialog models' field tables over real documents: the fields each table names, the ranges
// typed values are brought into (those that follow other fields too), the label sheet's counter
// numbers and what an edit through them marks, that a dimension style's table states the limits
// the style itself keeps, and that a settings model's values outside its ranges are brought
// into them.

#include "core/document/merge/Counter.h"
#include "core/document/items/DimStyle.h"
#include "core/document/items/Layer.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Papers.h"
#include "draw/document/Shared.h"
#include "draw/dialogs/DimStlsModel.h"
#include "draw/dialogs/DrawingModel.h"
#include "draw/editor/EditorSettingsModel.h"
#include "draw/dialogs/LabellingModel.h"
#include "draw/dialogs/LayersModel.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string_view>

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
                                   "numLabs", "repetition", "labelName", "paper", "vertical",
                                   "continousPaper"}));
    EXPECT_EQ(Ids(model.DataFields()), QStringList({"linkData", "saveJson"}));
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

// Each kind of field is set through the table by its own call: a call of another kind, or an
// unknown id, sets nothing and says so; a choice outside its entries is ignored.
TEST_F(FieldTableTest, EveryKindIsSetByItsOwnCall) {
    double number = 1;
    QString text = QStringLiteral("a");
    int32_t index = 0;
    bool checked = false;
    TAlphaColor color = 0xFF000000u;
    TFieldTable t;
    t.Add({QStringLiteral("n"),
           QString(),
           fuNone,
           0,
           1,
           FixedRange(0, 10),
           [&] { return number; },
           [&](double aValue) { number = aValue; },
           {}});
    t.Add(TextField(
        "t", "", [&] { return text; }, [&](const QString& aValue) { text = aValue; }));
    t.Add(ChoiceField(
        "c", "",
        [] {
            return QStringList{QStringLiteral("x"), QStringLiteral("y")};
        },
        [&] { return index; }, [&](int32_t aValue) { index = aValue; }));
    t.Add(CheckField(
        "k", "", [&] { return checked; }, [&](bool aValue) { checked = aValue; }));
    t.Add(ColorField(
        "o", "", [&] { return color; }, [&](TAlphaColor aValue) { color = aValue; }));
    const struct {
        const char* Id;
        std::function<bool()> Call;
        bool Known;
    } cases[] = {
        {"number", [&] { return t.Set(u"n", 12); }, true},
        {"number as text", [&] { return t.SetText(u"n", QStringLiteral("5")); }, false},
        {"text", [&] { return t.SetText(u"t", QStringLiteral("b")); }, true},
        {"text as number", [&] { return t.Set(u"t", 3); }, false},
        {"choice", [&] { return t.SetIndex(u"c", 1); }, true},
        {"choice past its entries", [&] { return t.SetIndex(u"c", 2); }, true},
        {"choice before its entries", [&] { return t.SetIndex(u"c", -1); }, true},
        {"choice as check", [&] { return t.SetChecked(u"c", true); }, false},
        {"check", [&] { return t.SetChecked(u"k", true); }, true},
        {"check as colour", [&] { return t.SetColor(u"k", 0xFF00FF00u); }, false},
        {"colour", [&] { return t.SetColor(u"o", 0x80102030u); }, true},
        {"colour as number", [&] { return t.Set(u"o", 1); }, false},
        {"unknown", [&] { return t.SetText(u"z", QString()); }, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Call(), c.Known) << c.Id;
    EXPECT_EQ(number, 10);
    EXPECT_EQ(text, QStringLiteral("b"));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(checked);
    EXPECT_EQ(color, 0x80102030u);
    // Each reads back by its own call; another kind's reads nothing.
    EXPECT_EQ(t.Value(u"n"), 10);
    EXPECT_EQ(t.Text(u"t"), QStringLiteral("b"));
    EXPECT_EQ(t.Index(u"c"), 1);
    EXPECT_TRUE(t.Checked(u"k"));
    EXPECT_EQ(t.Color(u"o"), 0x80102030u);
    EXPECT_EQ(t.Value(u"t"), 0);
    EXPECT_EQ(t.Text(u"n"), QString());
    EXPECT_EQ(t.Index(u"k"), -1);
}

// The sheet's other controls go through the model's rules: the orientation swaps the paper's
// sides, a paper of the table sets its size, a roll makes the sheet one label, and a counter's
// text marks the counter modified.
TEST_F(FieldTableTest, LabelSheetChoicesAndChecksFollowTheSheetsRules) {
    TVLRShared doc;
    doc.SetEditorMode(emLabelling);
    TLabellingModel model(doc);
    model.Load();
    const TFieldTable& t = model.Fields();
    t.SetIndex(u"paper", 0);
    const float w = model.Values().PaperWidth;
    const float h = model.Values().PaperHeight;
    ASSERT_GT(h, w);
    EXPECT_EQ(t.Find(u"paper")->Items(), PaperNames());
    ASSERT_TRUE(t.SetChecked(u"vertical", false));
    EXPECT_FALSE(model.Values().Vertical);
    EXPECT_FLOAT_EQ(model.Values().PaperWidth, h);
    EXPECT_FLOAT_EQ(model.Values().PaperHeight, w);
    ASSERT_TRUE(t.SetText(u"labelName", QStringLiteral("Shelf")));
    EXPECT_EQ(model.Values().Name, QStringLiteral("Shelf"));
    t.Set(u"rows", 4);
    ASSERT_TRUE(t.SetChecked(u"continousPaper", true));
    EXPECT_EQ(model.Values().Rows, 1);
    EXPECT_FALSE(t.Find(u"rows")->IsEnabled());
    EXPECT_EQ(t.Find(u"continousPaper")->Caption(),
              TVLRMsg::GetPropValue(QStringLiteral("ContinousPaper")));

    const TFieldTable& counter = model.CounterFieldTable();
    for (const char* id : {"name", "before", "after", "format"}) {
        model.ShowCounter(nullptr);
        ASSERT_TRUE(counter.SetText(QString::fromLatin1(id), QStringLiteral("x"))) << id;
        EXPECT_TRUE(model.CounterModified()) << id;
        EXPECT_EQ(counter.Text(QString::fromLatin1(id)), QStringLiteral("x")) << id;
    }
}

// The counter being edited has its numbers in a table of its own: whole numbers within the
// counter's ranges, and an edit through the table is an edit of the counter (Save offered, the
// question asked) as typing a text is.
TEST_F(FieldTableTest, CounterNumbersAreWholeWithinTheirRangesAndMarkTheCounterModified) {
    TVLRShared doc;
    doc.SetEditorMode(emLabelling);
    TLabellingModel model(doc);
    const TFieldTable& t = model.CounterFieldTable();
    EXPECT_EQ(Ids(t), QStringList({"name", "step", "from", "to", "before", "after", "format"}));
    EXPECT_EQ(t.Find(u"step")->Range(), (TFieldRange{1, 20000}));
    EXPECT_EQ(t.Find(u"from")->Range(), (TFieldRange{1, 200000000}));
    EXPECT_EQ(t.Find(u"to")->Range(), (TFieldRange{1, 200000000}));
    EXPECT_EQ(t.Find(u"from")->Caption(), QStringLiteral("From Number"));
    // No counter: nothing typed yet, the numbers at their least.
    EXPECT_FALSE(model.CounterModified());
    EXPECT_EQ(model.Counter(), (TCounterFields{QString(), 1, 1, 1, {}, {}, {}}));

    const struct {
        const char* Id;
        double Typed;
        int64_t Kept;
    } cases[] = {
        {"step", 0, 1},
        {"step", 25000, 20000},
        {"step", 2.5, 2},
        {"step", 3.5, 4},
        {"step", -7, 1},
        {"from", 0, 1},
        {"from", 12.5, 12},
        {"from", 3e8, 200000000},
        {"to", 199999999.5, 200000000},
        {"to", 1e30, 200000000},
        {"to", 150000000, 150000000},
        {"to", 0.5, 1},
    };
    for (const auto& c : cases) {
        model.ShowCounter(nullptr);
        ASSERT_TRUE(t.Set(QString::fromLatin1(c.Id), c.Typed)) << c.Id;
        EXPECT_TRUE(model.CounterModified()) << c.Id << " " << c.Typed;
        const TCounterFields& f = model.Counter();
        const int64_t kept = c.Id == std::string_view("step")   ? f.Step
                             : c.Id == std::string_view("from") ? f.From
                                                                : f.To;
        EXPECT_EQ(kept, c.Kept) << c.Id << " " << c.Typed;
    }

    // Added: step, from and to at their least, shown unmodified.
    TVLRCounter* serial = nullptr;
    ASSERT_EQ(model.AddCounter(QStringLiteral("Serial"), serial), TLabellingModel::saSaved);
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(serial->Step(), 1);
    EXPECT_EQ(serial->NumFrom(), 1);
    EXPECT_EQ(serial->NumTo(), 1);
    EXPECT_FALSE(model.CounterModified());
    // Numbers and texts edited, then saved: the counter takes them and is no longer modified.
    t.Set(u"to", 500.5);
    t.Set(u"step", 5);
    EXPECT_TRUE(model.SetCounterText(u"before", QStringLiteral("No. ")));
    EXPECT_FALSE(model.SetCounterText(u"step", QStringLiteral("9")));
    ASSERT_EQ(model.SaveCounter(serial), TLabellingModel::saSaved);
    EXPECT_FALSE(model.CounterModified());
    EXPECT_EQ(serial->NumTo(), 500);
    EXPECT_EQ(serial->Step(), 5);
    EXPECT_EQ(serial->TextBefore(), QStringLiteral("No. "));
    // A name in use adds nothing and leaves the edited counter as it was.
    t.Set(u"from", 7);
    TVLRCounter* again = serial;
    EXPECT_EQ(model.AddCounter(QStringLiteral("SERIAL"), again), TLabellingModel::saRepeatName);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(doc.CounterCount(), 1);
    EXPECT_EQ(model.Counter().From, 7);
    EXPECT_TRUE(model.CounterModified());
    // Showing the counter again drops the edit.
    model.ShowCounter(serial);
    EXPECT_EQ(model.Counter().From, 1);
    EXPECT_FALSE(model.CounterModified());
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
