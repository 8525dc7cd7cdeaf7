// The document's editor mode and units and its conversions between base values, display
// values, millimetres and pixels; the reference point of an aligned box, the fit box, the
// background margins and the image folder.

#include "TestLabel.h"
#include "core/foundation/Units.h"
#include "core/tests/rtl/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

class DocumentUnitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor.Watch(&doc);
        editor.Reset();
    }
    TTestLabel doc;
    TRecordingObserver editor{duEditor};
};

constexpr TKVTEditorMode kEditorModes[] = {emLabelling, emFlowChart, emDrawing, emInteractive};
constexpr TKVTUnits kUnits[] = {unMM, unINCH, unCM, unDM, unM, unFt, unYd};

} // namespace

TEST_F(DocumentUnitsTest, UnitsOfferedByTheMode) {
    struct TCase {
        TKVTEditorMode Mode;
        TKVTUnits Asked, Stored;
    };
    const TCase cases[] = {
        {emLabelling, unM, unMM}, {emLabelling, unINCH, unINCH}, {emFlowChart, unYd, unMM},
        {emDrawing, unM, unM},    {emInteractive, unFt, unFt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Asked);
        TTestLabel fresh;
        TRecordingObserver watcher(duEditor);
        watcher.Watch(&fresh);
        fresh.SetEditorMode(c.Mode);
        watcher.Reset();
        fresh.SetUnits(c.Asked);
        EXPECT_EQ(fresh.Units(), c.Stored);
        EXPECT_EQ(watcher.Changes(), std::vector<TKVChange>{chUnits});
    }
}

TEST_F(DocumentUnitsTest, EditorModeChange) {
    doc.SetEditorMode(emFlowChart);
    EXPECT_EQ(doc.Measure()->DrawScale(), 1);
    EXPECT_TRUE(doc.Measure()->ContinousPaper());
    EXPECT_EQ(doc.Measure()->LabelName(), "My drawing");
    EXPECT_EQ(editor.Changes(), (std::vector<TKVChange>{chMeasure, chUnits}));
    editor.Reset();
    doc.SetEditorMode(emFlowChart);
    EXPECT_TRUE(editor.Notices.empty());
}

TEST_F(DocumentUnitsTest, ValuesAndRestrictedValues) {
    struct TCase {
        TKVTUnits Units;
        int32_t Base;
        float Value, Restricted;
    };
    const TCase cases[] = {
        {unMM, 12500, 12.5f, 12.5f},  {unINCH, 25400, 1.0f, 1.0f},   {unCM, 25000, 2.5f, 2.5f},
        {unDM, 250000, 2.5f, 250.0f}, {unM, 1500000, 1.5f, 1500.0f}, {unFt, 304800, 1.0f, 304.8f},
        {unYd, 914400, 1.0f, 914.4f},
    };
    doc.SetEditorMode(emDrawing);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Units);
        doc.SetUnits(c.Units);
        EXPECT_FLOAT_EQ(doc.GetVal(c.Base, false), c.Value);
        EXPECT_FLOAT_EQ(doc.GetVal(c.Base, true), c.Restricted);
        EXPECT_EQ(doc.SetVal(c.Value, false), c.Base);
        EXPECT_EQ(doc.SetVal(c.Restricted, true), c.Base);
        EXPECT_FLOAT_EQ(doc.GetValFromMM(GetBaseValue(c.Base)), c.Value);
        EXPECT_FLOAT_EQ(doc.UnitValue(c.Restricted, true),
                        c.Units >= unDM ? c.Value : c.Restricted);
        EXPECT_FLOAT_EQ(doc.UnitValue(c.Restricted, false), c.Restricted);
    }
    // Beyond the Int32 range the stored length saturates instead of changing its sign.
    doc.SetUnits(unM);
    EXPECT_EQ(doc.SetVal(3000.0f, false), INT32_MAX);
    EXPECT_EQ(doc.SetVal(-3000.0f, false), INT32_MIN);
    EXPECT_EQ(doc.SetValMM(0.0625f), 62);  // 62.5 to even
    EXPECT_EQ(doc.SetValMM(0.1875f), 188); // 187.5 to even
    EXPECT_EQ(doc.BaseAsMM(1.5f), 1500);
}

TEST_F(DocumentUnitsTest, MillimetresOfTheDrawing) {
    doc.SetEditorMode(emDrawing);
    doc.Measure()->SetDrawScale(50);
    EXPECT_FLOAT_EQ(doc.GetValMM(100000), 2.0f);
    EXPECT_EQ(doc.BaseMoveInc(), 100000);
}

TEST_F(DocumentUnitsTest, PixelConversionsRoundTripInEveryModeAndUnit) {
    for (TKVTEditorMode mode : kEditorModes)
        for (TKVTUnits unit : kUnits) {
            SCOPED_TRACE(testing::Message() << int(mode) << "/" << int(unit));
            TTestLabel fresh;
            fresh.SetEditorMode(mode);
            fresh.SetUnits(unit);
            for (float v : {0.0f, 1.0f, 12.7f, 333.25f})
                for (int32_t dpi : {72, 96, 600})
                    EXPECT_NEAR(fresh.GetDataDrawValue(fresh.GetDrawValue(v, dpi), dpi), v,
                                1e-4f * std::max(1.0f, v));
        }
}

TEST_F(DocumentUnitsTest, PixelConversions) {
    struct TCase {
        TKVTEditorMode Mode;
        TKVTUnits Units;
        float Value;
        float Draw;
        int32_t Print;
    };
    const TCase cases[] = {
        {emLabelling, unINCH, 2.0f, 192.0f, 192}, {emLabelling, unCM, 2.54f, 96.0f, 96},
        {emLabelling, unMM, 25.4f, 96.0f, 96},    {emFlowChart, unINCH, 25.4f, 96.0f, 2438},
        {emDrawing, unCM, 25.4f, 96.0f, 960},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value);
        TTestLabel fresh;
        fresh.SetEditorMode(c.Mode);
        fresh.SetUnits(c.Units);
        EXPECT_FLOAT_EQ(fresh.GetDrawValue(c.Value, 96), c.Draw);
        // The printer's conversion follows the unit whatever the mode.
        EXPECT_EQ(fresh.GetPrintValue(c.Value, 96), c.Print);
        EXPECT_NEAR(fresh.GetDataPrintValue(c.Print, 96), c.Value, 0.02f);
    }
    EXPECT_EQ(doc.GetDrawValue(int64_t{0}, 96), 0.0f);
    EXPECT_EQ(doc.GetDrawValue(int64_t{25400}, 96), 96.0f);
    EXPECT_FLOAT_EQ(doc.GetDrawValue(INT64_MAX, 600),
                    static_cast<float>(static_cast<double>(INT64_MAX) / 25400.0 * 600));
    EXPECT_EQ(doc.GetPrintFromBase(12700, 1), 0); // 0.5 to even
    EXPECT_EQ(doc.GetPrintFromBase(38100, 1), 2); // 1.5 to even
    EXPECT_EQ(doc.GetPrintFromBase(INT64_MAX, 600), INT32_MAX);
}

TEST_F(DocumentUnitsTest, ReferencePointOfAnAlignedBox) {
    const TKVTRect r(0, 0, 10000, 20000);
    struct TCase {
        TKVTAngle Angle;
        TKVTHorzAlign Horz;
        TKVTVertAlign Vert;
        float X, Y;
    };
    const TCase cases[] = {
        {ag0, haLeft, vaTop, 0, 0},        {ag0, haCenter, vaCenter, 5, 10},
        {ag0, haRight, vaBottom, 10, 20},  {ag0, haJustify, vaBottom, 0, 20},
        {ag90, haLeft, vaBottom, 10, 20},  {ag90, haRight, vaTop, 0, 0},
        {ag90, haJustify, vaCenter, 5, 0}, {ag180, haLeft, vaTop, 10, 20},
        {ag180, haRight, vaBottom, 0, 0},  {ag270, haLeft, vaTop, 10, 0},
        {ag270, haRight, vaBottom, 0, 20}, {ag270, haCenter, vaCenter, 5, 10},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.Angle) << "/" << int(c.Horz) << "/" << int(c.Vert));
        EXPECT_FLOAT_EQ(doc.GetRefX(r, c.Angle, c.Horz, c.Vert), c.X);
        EXPECT_FLOAT_EQ(doc.GetRefY(r, c.Angle, c.Horz, c.Vert), c.Y);
    }
    // Coordinates beyond the Int32 range are summed in 64 bits.
    const TKVTRect far(3000000000, 0, 5000000000, 0);
    EXPECT_FLOAT_EQ(doc.GetRefX(far, ag0, haCenter, vaTop), 4000000.0f);
}

TEST_F(DocumentUnitsTest, FitBoxOfTheExportedItems) {
    int64_t minX = 10, maxX = 0, minY = 10, maxY = 0;
    doc.CheckFit(minX, maxX, minY, maxY);
    EXPECT_EQ(minX, 10);
    EXPECT_EQ(maxX, 0);

    doc.AddBaseLine(-500, 100, 4000, 300);
    TVLRBaseItem* hidden = doc.AddBaseLine(0, 0, 90000, 90000);
    TKVLayerOpts o = hidden->Options();
    o.Exclude(lopExport);
    hidden->SetOptions(o);
    minX = minY = -1;
    maxX = maxY = -1;
    doc.CheckFit(minX, maxX, minY, maxY);
    // Half the 0.1 mm pen around the points; clipped at 0 on the minimum side only.
    EXPECT_EQ(minX, 0);
    EXPECT_EQ(maxX, 4050);
    EXPECT_EQ(minY, 50);
    EXPECT_EQ(maxY, 350);
}

TEST_F(DocumentUnitsTest, BackgroundMargins) {
    EXPECT_EQ(doc.IdxLayerBack(), -1);
    EXPECT_FALSE(doc.HasBackMargins());
    TVLRLayer* layer = doc.GetLayer(1);
    TKVLayerOpts o = layer->Options();
    o.Include(lopImage);
    layer->SetOptions(o);
    EXPECT_EQ(doc.IdxLayerBack(), 1);
    EXPECT_FALSE(doc.HasBackMargins()); // no image margin
}

TEST_F(DocumentUnitsTest, ImagePathWithoutAnApplication) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    doc.SetImageFolder("images");
    const QString path = doc.GetAbsoluteImagePath();
    EXPECT_TRUE(path.endsWith("/images"));
    EXPECT_TRUE(QDir::isAbsolutePath(path));
    EXPECT_TRUE(QFileInfo(path.chopped(7)).isDir());
    doc.SetImageFolder(QDir::rootPath() + "pictures");
    EXPECT_EQ(doc.GetAbsoluteImagePath(), QDir::rootPath() + "pictures");
}
