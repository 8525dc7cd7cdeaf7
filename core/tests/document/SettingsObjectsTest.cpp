// The background surface, the print layout and the settings: setters with their limits and
// notices, the sheet arithmetic of the print layout, and the three records.

#include "RecordTestUtil.h"
#include "TestLabel.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

class SettingsObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor.Watch(&doc);
        Settle();
    }
    void Settle() {
        doc.SetModified(false);
        editor.Reset();
    }
    int Count(TKVChange ch) const {
        const auto changes = editor.Changes();
        return static_cast<int>(std::count(changes.begin(), changes.end(), ch));
    }

    TTestLabel doc;
    TRecordingObserver editor{duEditor};
    TVLRBackSurf& surface = *doc.BackSurf();
    TVLRBasePrintInfo& print = *doc.PrintInfo();
    TVLRSettings& settings = *doc.Settings();
};

QString JsonWrittenBy(const std::function<void(TJson&)>& aWrite) {
    TJson parent = TJson::object();
    aWrite(parent);
    return JsonToString(parent);
}

} // namespace

// --- Background surface --------------------------------------------------------------------

TEST_F(SettingsObjectsTest, SurfaceSetters) {
    struct TCase {
        const char* Name;
        std::function<void()> Set;
        bool Modified;
        TKVChange Notice;
        int Notices;
    };
    const TCase cases[] = {
        {"colour", [&] { surface.SetColor(0xFF102030u); }, false, chBackSurf, 1},
        {"same colour", [&] { surface.SetColor(0xFF102030u); }, false, chBackSurf, 0},
        {"second colour", [&] { surface.SetToColor(0xFF000000u); }, false, chBackSurf, 1},
        {"mark colour, marks hidden", [&] { surface.SetAlignColor(0xFF00FF00u); }, true, chAligns,
         0},
        {"print", [&] { surface.SetPrint(true); }, true, chBackSurf, 0},
        {"show marks", [&] { surface.SetShowAlign(true); }, false, chAligns, 1},
        {"mark colour, marks shown",
         [&] {
             surface.SetShowAlign(true);
             editor.Reset();
             surface.SetAlignColor(0xFF0000FFu);
         },
         true, chAligns, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        surface.SetShowAlign(false);
        Settle();
        c.Set();
        EXPECT_EQ(doc.Modified(), c.Modified);
        EXPECT_EQ(Count(c.Notice), c.Notices);
    }
    doc.SetLoading(true);
    surface.SetShowAlign(false);
    editor.Reset();
    surface.SetShowAlign(true);
    EXPECT_EQ(Count(chAligns), 0);
    doc.SetLoading(false);
}

TEST_F(SettingsObjectsTest, SurfaceStyleFallsBackWhereTheLabelCannotShowIt) {
    struct TCase {
        TKVTBackStyle Style;
        TVelloraType Shape;
        TKVTBackStyle Stored;
    };
    const TCase cases[] = {
        {biQuarter, ltRect, biNone},   {biHalf1, ltRect, biNone},
        {biGraCircle, ltRect, biNone}, {biGradHor, ltRect, biGradHor},
        {biGradVer, ltCircle, biNone}, {biQuarter, ltCircle, biQuarter},
        {biImage, ltRect, biNone}, // no image file
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Style);
        doc.Measure()->SetLabelType(c.Shape);
        surface.SetStyle(biNone);
        Settle();
        surface.SetStyle(c.Style);
        EXPECT_EQ(surface.Style(), c.Stored);
        EXPECT_TRUE(doc.Modified());
        EXPECT_TRUE(editor.Notices.empty());
    }
    doc.Measure()->SetLabelType(ltRect);
    doc.SetLoading(true);
    Settle();
    surface.SetStyle(biQuarter);
    EXPECT_EQ(surface.Style(), biQuarter);
    EXPECT_FALSE(doc.Modified());
    doc.SetLoading(false);
}

TEST_F(SettingsObjectsTest, SurfaceImageFileMustExist) {
    QTemporaryDir dir;
    const QString file = dir.filePath("back.png");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    surface.SetFileImage(file);
    EXPECT_EQ(surface.FileImage(), file);
    surface.SetStyle(biImage);
    EXPECT_EQ(surface.Style(), biImage);
    Settle();
    surface.SetFileImage(dir.filePath("missing.png"));
    EXPECT_TRUE(surface.FileImage().isEmpty());
    EXPECT_TRUE(doc.Modified());
}

TEST_F(SettingsObjectsTest, AlignmentMarksWithinTheLabel) {
    struct TCase {
        TKVTEditorMode Mode;
        TKVTUnits Units;
        float X, Y;
        int32_t StoredX, StoredY;
        float ReadX;
    };
    const TCase cases[] = {
        {emLabelling, unMM, 100, -1, 60000, 0, 60},
        {emLabelling, unCM, 2, 1, 20000, 10000, 2},
        // Metres fall back to millimetres both ways: 3 stays 3.
        {emDrawing, unM, 3, 4, 3000, 4000, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Units);
        TTestLabel fresh;
        fresh.SetEditorMode(c.Mode);
        fresh.SetUnits(c.Units);
        fresh.BackSurf()->SetAlignX(c.X);
        fresh.BackSurf()->SetAlignY(c.Y);
        EXPECT_EQ(fresh.BackSurf()->BaseAlignX(), c.StoredX);
        EXPECT_EQ(fresh.BackSurf()->BaseAlignY(), c.StoredY);
        EXPECT_FLOAT_EQ(fresh.BackSurf()->AlignX(), c.ReadX);
    }
    surface.SetShowAlign(true);
    editor.Reset();
    surface.SetAlignX(1);
    EXPECT_EQ(Count(chAligns), 1);
}

TEST_F(SettingsObjectsTest, SurfaceRecords) {
    surface.SetColor(0xFF102030u);
    surface.SetToColor(0x80FFEEDDu);
    surface.SetPrint(true);
    doc.Measure()->SetLabelType(ltCircle);
    surface.SetStyle(biHalf2);
    const char* record = R"(
        00                  # FileImage ""
        30 20 10 FF         # Color $FF102030
        DD EE FF 80         # ToColor $80FFEEDD
        06 00 00 00         # Style biHalf2 (Int32)
        01                  # Print
    )";
    EXPECT_EQ(Written([&](TBinaryWriter& w) { surface.WriteData(w); }), Hex(record));
    EXPECT_EQ(JsonWrittenBy([&](TJson& p) { surface.WriteJson(p); }),
              R"({"BackSurface":{"Color":{"R":16,"G":32,"B":48,"A":255},)"
              R"("ToColor":{"R":255,"G":238,"B":221,"A":128},"Print":true,"FileNameImg":"",)"
              R"("Style":6}})");

    TTestLabel other;
    ASSERT_TRUE(
        ReadAll(Hex(record), [&](TBinaryReader& r) { other.BackSurf()->ReadData(3200, r); }));
    EXPECT_EQ(other.BackSurf()->ToColor(), 0x80FFEEDDu);
    EXPECT_EQ(other.BackSurf()->Style(), biHalf2);
    ExpectEveryTruncationRefused(Hex(record),
                                 [&](TBinaryReader& r) { other.BackSurf()->ReadData(3200, r); });
    // Binary to JSON to binary gives the same bytes.
    TTestLabel again;
    TJson viaJson = TJson::object();
    other.BackSurf()->WriteJson(viaJson);
    again.BackSurf()->ReadJson(3200, ParseJson(JsonToUtf8(viaJson))["BackSurface"]);
    EXPECT_EQ(Written([&](TBinaryWriter& w) { again.BackSurf()->WriteData(w); }), Hex(record));

    QByteArray bad = Hex(record);
    bad[9] = 8; // no such style
    EXPECT_THROW(ReadAll(bad, [&](TBinaryReader& r) { other.BackSurf()->ReadData(3200, r); }),
                 EReadError);

    TTestLabel fromJson;
    TRecordingObserver watcher(duEditor);
    watcher.Watch(&fromJson);
    TJson parent = TJson::object();
    surface.WriteJson(parent);
    parent["BackSurface"]["FileNameImg"] = "/no/such/back.png";
    fromJson.BackSurf()->ReadJson(3200, parent["BackSurface"]);
    EXPECT_EQ(fromJson.BackSurf()->Color(), 0xFF102030u);
    EXPECT_EQ(fromJson.BackSurf()->ToColor(), 0x80FFEEDDu);
    EXPECT_TRUE(fromJson.BackSurf()->Print());
    EXPECT_EQ(fromJson.BackSurf()->Style(), biHalf2);
    EXPECT_TRUE(fromJson.BackSurf()->FileImage().isEmpty());
    const auto changes = watcher.Changes();
    EXPECT_EQ(std::count(changes.begin(), changes.end(), chBackSurf), 2);
}

// --- Print layout --------------------------------------------------------------------------

TEST_F(SettingsObjectsTest, PrintLayoutSetters) {
    struct TCase {
        const char* Name;
        std::function<void()> Set;
        int32_t FirstRow, FirstCol, FirstLab, LastLab, NumLabs, Repetition;
        bool Modified;
    };
    const TCase cases[] = {
        {"first row past the sheet", [&] { print.SetFirstRow(9); }, 7, 1, 1, 0, 1, 1, false},
        {"first row 0", [&] { print.SetFirstRow(0); }, 1, 1, 1, 0, 1, 1, false},
        {"first column past the sheet", [&] { print.SetFirstCol(4); }, 1, 3, 1, 0, 1, 1, false},
        {"last label below the first",
         [&] {
             print.SetFirstLab(5);
             print.SetLastLab(3);
         },
         1, 1, 3, 3, 1, 1, false},
        {"first label above the last",
         [&] {
             print.SetLastLab(4);
             print.SetFirstLab(6);
         },
         1, 1, 6, 6, 1, 1, false},
        {"label numbers at least 1",
         [&] {
             print.SetFirstLab(-2);
             print.SetNumLabs(0);
         },
         1, 1, 1, 1, 1, 1, false},
        {"repetition 0", [&] { print.SetRepetition(0); }, 1, 1, 1, 0, 1, 1, true},
        {"repetition 3", [&] { print.SetRepetition(3); }, 1, 1, 1, 0, 1, 3, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestLabel fresh; // its defaults start each case
        print.Assign(*fresh.PrintInfo());
        doc.SetModified(false);
        c.Set();
        EXPECT_EQ(print.FirstRow(), c.FirstRow);
        EXPECT_EQ(print.FirstCol(), c.FirstCol);
        EXPECT_EQ(print.FirstLab(), c.FirstLab);
        EXPECT_EQ(print.LastLab(), c.LastLab);
        EXPECT_EQ(print.NumLabs(), c.NumLabs);
        EXPECT_EQ(print.Repetition(), c.Repetition);
        EXPECT_EQ(doc.Modified(), c.Modified);
    }
    print.SetPrinterIndex(2);
    print.SetPrinterIndex(2);
    EXPECT_EQ(doc.Calls.ResetPrinter, 1);
}

TEST_F(SettingsObjectsTest, FirstPageLabels) {
    struct TCase {
        int32_t Rows, Columns, Row, Col, Labels;
    };
    const TCase cases[] = {
        {7, 3, 2, 3, 16}, {7, 3, 1, 1, 21}, {1, 1, 1, 1, 1}, {7, 3, 7, 3, 1}, {7, 3, 1, 2, 20},
    };
    for (const TCase& c : cases) {
        doc.Measure()->SetRows(c.Rows);
        doc.Measure()->SetColumns(c.Columns);
        print.SetFirstRow(c.Row);
        print.SetFirstCol(c.Col);
        EXPECT_EQ(print.FirstPageLabels(), c.Labels) << c.Row << "," << c.Col;
        EXPECT_EQ(print.LabelsPerPage(), c.Rows * c.Columns);
    }
}

TEST_F(SettingsObjectsTest, PrintMarginsWithinTheLabel) {
    struct TCase {
        TKVTEditorMode Mode;
        TKVTUnits Units;
        float Value;
        float Read;
    };
    // The label is 60 x 35 mm (labelling) or the 210 x 297 mm paper (drawing).
    const TCase cases[] = {
        {emLabelling, unMM, 80, 60},
        {emLabelling, unMM, -1, 0},
        {emLabelling, unINCH, 1, 1},
        {emDrawing, unM, 12, 12}, // metres count as millimetres both ways
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value);
        TTestLabel fresh;
        fresh.SetEditorMode(c.Mode);
        fresh.SetUnits(c.Units);
        TVLRBasePrintInfo& p = *fresh.PrintInfo();
        p.SetMarginLeft(c.Value);
        p.SetWidth(c.Value);
        EXPECT_FLOAT_EQ(p.MarginLeft(), c.Read);
        EXPECT_FLOAT_EQ(p.Width(), c.Read);
    }
    print.SetMarginTop(50);
    print.SetHeight(50);
    print.SetMarginBottom(20);
    EXPECT_FLOAT_EQ(print.MarginTop(), 35);
    EXPECT_FLOAT_EQ(print.Height(), 35);
    EXPECT_FLOAT_EQ(print.MarginBottom(), 20);
}

TEST_F(SettingsObjectsTest, PrintLayoutGetPage) {
    print.SetCurrentPage(4);
    EXPECT_EQ(print.GetPage(), 0);
    print.SetFillType(ftCounter);
    EXPECT_EQ(print.GetPage(), 4);
}

TEST_F(SettingsObjectsTest, PrintLayoutRecords) {
    print.SetRepetition(2);
    print.SetOrientation(poLandscape);
    print.SetCopies(3);
    print.SetNumLabs(40);
    const char* record = R"(
        02 00 00 00     # Repetition 2
        01              # Orientation landscape (Byte)
        03 00 00 00     # Copies 3
    )";
    EXPECT_EQ(Written([&](TBinaryWriter& w) { print.WriteData(w); }), Hex(record));
    EXPECT_EQ(JsonWrittenBy([&](TJson& p) { print.WriteJson(p); }),
              R"({"PrintInfo":{"NumLabels":40,"Repetition":2,"PrinterOrientation":1}})");

    TTestLabel other;
    TVLRBasePrintInfo& o = *other.PrintInfo();
    ASSERT_TRUE(ReadAll(Hex(record), [&](TBinaryReader& r) { o.ReadData(3200, r); }));
    EXPECT_EQ(o.Repetition(), 2);
    EXPECT_EQ(o.Orientation(), poLandscape);
    EXPECT_EQ(o.Copies(), 3);
    ExpectEveryTruncationRefused(Hex(record), [&](TBinaryReader& r) { o.ReadData(3200, r); });

    // A repetition or label count of 0 would divide by zero in the merge.
    ASSERT_TRUE(
        ReadAll(Hex("00 00 00 00 00 01 00 00 00"), [&](TBinaryReader& r) { o.ReadData(3200, r); }));
    EXPECT_EQ(o.Repetition(), 1);
    EXPECT_THROW(
        ReadAll(Hex("02 00 00 00 02 01 00 00 00"), [&](TBinaryReader& r) { o.ReadData(3200, r); }),
        EReadError);
    o.ReadJson(3200,
               ParseJson(QByteArray(R"({"NumLabels":0,"Repetition":-1,"PrinterOrientation":1})")));
    EXPECT_EQ(o.NumLabs(), 1);
    EXPECT_EQ(o.Repetition(), 1);
    EXPECT_EQ(o.Orientation(), poLandscape);
}

// --- Settings ------------------------------------------------------------------------------

TEST_F(SettingsObjectsTest, SettingsSetters) {
    settings.SetTermSize(0.2f);
    EXPECT_EQ(settings.BaseTermSize(), 500);
    settings.SetLinkGap(-1);
    EXPECT_EQ(settings.BaseLinkGap(), 0);
    settings.SetTermSize(3);
    EXPECT_EQ(settings.BaseTermSize(), 3000);
    EXPECT_FALSE(doc.Modified());
    settings.SetTermColor(0xFF00FF00u);
    settings.SetTermColor(0xFF00FF00u);
    settings.SetFillTermColor(0xFF0000FFu);
    EXPECT_EQ(Count(chPaint), 2);

    // The getters give millimetres of the drawing: the stored length divided by the scale.
    doc.SetEditorMode(emDrawing);
    doc.Measure()->SetDrawScale(100);
    EXPECT_FLOAT_EQ(settings.TermSize(), 0.03f);
}

TEST_F(SettingsObjectsTest, SettingsRecords) {
    settings.SetTermColor(0xFF112233u);
    settings.SetFillTermColor(0x00FFFFFFu);
    settings.SetTermSize(2.75f);
    settings.SetLinkGap(4);
    const char* record = R"(
        33 22 11 FF     # TermColor
        FF FF FF 00     # FillTermColor
        BE 0A 00 00     # terminator 2750 um
        A0 0F 00 00     # link gap 4000 um
    )";
    EXPECT_EQ(Written([&](TBinaryWriter& w) { settings.WriteData(w); }), Hex(record));

    // At 1:100 the lengths are still written as stored, so that they read back unchanged.
    doc.SetEditorMode(emDrawing);
    doc.Measure()->SetDrawScale(100);
    const QString json = JsonWrittenBy([&](TJson& p) { settings.WriteJson(p); });
    EXPECT_EQ(json.toStdString(),
              R"({"Settings":{"TermColor":{"R":17,"G":34,"B":51,"A":255},)"
              R"("FillTermColor":{"R":255,"G":255,"B":255,"A":0},"TermSize":2.75,)"
              R"("LinkGap":4}})");
    TTestLabel other;
    other.Settings()->ReadJson(3200, ParseJson(json)["Settings"]);
    EXPECT_EQ(Written([&](TBinaryWriter& w) { other.Settings()->WriteData(w); }), Hex(record));

    TTestLabel binary;
    ASSERT_TRUE(
        ReadAll(Hex(record), [&](TBinaryReader& r) { binary.Settings()->ReadData(3200, r); }));
    EXPECT_EQ(binary.Settings()->BaseTermSize(), 2750);
    ExpectEveryTruncationRefused(Hex(record),
                                 [&](TBinaryReader& r) { binary.Settings()->ReadData(3200, r); });
}

TEST_F(SettingsObjectsTest, AssignKeepsTheOwnDocument) {
    TTestLabel other;
    other.BackSurf()->SetColor(0xFF010203u);
    other.PrintInfo()->SetRepetition(5);
    other.PrintInfo()->SetMarginLeft(1);
    other.Settings()->SetLinkGap(7);
    surface.Assign(*other.BackSurf());
    print.Assign(*other.PrintInfo());
    settings.Assign(*other.Settings());
    EXPECT_EQ(surface.Color(), 0xFF010203u);
    EXPECT_EQ(print.Repetition(), 5);
    EXPECT_FLOAT_EQ(print.MarginLeft(), 15); // margins are not copied
    EXPECT_EQ(settings.BaseLinkGap(), 7000);
    Settle();
    surface.SetColor(0xFF000000u);
    EXPECT_EQ(Count(chBackSurf), 1); // notices go to this document
}
