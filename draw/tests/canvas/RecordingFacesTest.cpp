#include "draw/tests/common/DrawTesting.h"

#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

TEST(RecordingFaces, PaintStartsInItsDefaultsAndStaysSetBetweenOps) {
    TRecordingContext c;
    TVLRDraw& d = c.draw;
    d.kC->DrawRect(QRectF(30, 40, -20, -20), *d.kP); // sorted
    d.kP->SetStyle(psStroke);
    d.kP->SetStrokeWidth(3);
    d.kP->SetColor(0xFFFF0000u);
    d.kP->SetDash({12, 6});
    d.kC->DrawLine(0, 0, 10, 0, *d.kP);
    d.kP->SetColor(0xFF00FF00u);
    d.kC->DrawOval(QRectF(0, 0, 10, 5), *d.kP);
    EXPECT_TRUE(OpsMatch(
        c.log,
        {"DrawRect 10 20 30 40 color=#FF000000 style=fill width=0 cap=butt join=miter miter=4 "
         "aa=0 dash=- rule=winding m=1,0,0,1,0,0",
         "DrawLine 0 0 10 0 color=#FFFF0000 style=stroke width=3 dash=12,6@0",
         "DrawOval 0 0 10 5 color=#FF00FF00 width=3 dash=12,6@0"}));
}

TEST(RecordingFaces, RestoreBringsBackTheTransformNotThePaint) {
    TRecordingContext c;
    TVLRDraw& d = c.draw;
    d.kC->Save();
    d.kC->Translate(10, 20);
    d.kC->Rotate(90);
    d.kP->SetStrokeWidth(5);
    d.kC->DrawCircle(1, 2, 3, *d.kP);
    d.kC->Restore();
    d.kC->DrawLine(1, 2, 3, 4, *d.kP);
    const QStringList circles = c.log.Lines(QStringLiteral("DrawCircle"));
    ASSERT_EQ(circles.size(), 1);
    EXPECT_TRUE(OpMatches(c.log.Ops[3], "DrawCircle 1 2 3 width=5 m=0,1,-1,0,10,20"));
    EXPECT_TRUE(OpMatches(c.log.Ops.back(), "DrawLine 1 2 3 4 width=5 m=1,0,0,1,0,0"));
}

TEST(RecordingFaces, PaperOpsCarryPenBrushAndSmoothing) {
    TRecordingContext c;
    TVLRDraw& d = c.draw;
    d.aP->SetWidth(2.5f);
    d.aP->SetColor(AlphaColorToGPColor(0xFF112233u));
    d.aG->SetSmoothing(true);
    d.aG->DrawLine(*d.aP, 24, 10, 47, 10);
    d.aP->SetDashPattern({4, 2});
    d.aP->SetAlignment(paInset);
    const int state = d.aG->Save();
    d.aG->TranslateTransform(5, 6);
    d.aG->DrawRectangle(*d.aP, QRectF(0, 0, 10, 10));
    d.aG->Restore(state);
    d.aB->SetColor(0x80FF0000u);
    d.aG->SetSmoothing(false);
    d.aG->FillPolygon(*d.aB, {{0, 0}, {10, 0}, {5, 5}});
    EXPECT_TRUE(OpsMatch(
        c.log, {"DrawLine 24 10 47 10 pen=#FF112233 width=2.5 dash=- caps=flat,flat join=miter "
                "miter=10 align=center aa=1 m=1,0,0,1,0,0",
                "Save", "TranslateTransform 5 6",
                "DrawRectangle 0 0 10 10 dash=4,2@0 align=inset m=1,0,0,1,5,6", "Restore 1",
                "FillPolygon 0 0 10 0 5 5 brush=#80FF0000 rule=evenodd aa=0 m=1,0,0,1,0,0"}));
}

TEST(RecordingFaces, TextOutRecordsTheFontAndTheWorldTransform) {
    TRecordingContext c;
    TVLRDraw& d = c.draw;
    d.aC->Font.Name = QStringLiteral("Courier New");
    d.aC->Font.Height = -42;
    d.aC->Font.Escapement = 900;
    d.aC->Font.Color = 0xFF0000FFu;
    d.xM.eM11 = 0.5f;
    d.xM.eDx = 3.0f;
    d.aC->SetWorldTransform(d.xM);
    d.aC->TextOut(10, 20, QStringLiteral("A b"));
    EXPECT_TRUE(OpsMatch(c.log, {"TextOut 10 20 \"A b\" font=\"Courier New\" height=-42 "
                                 "weight=400 esc=900 color=#FF0000FF m=0.5,0,0,1,3,0"}));
}

TEST(RecordingFaces, ScreenTextAndImagesRecordTheirState) {
    TRecordingContext c;
    TVLRFont f;
    f.Family = QStringLiteral("Times New Roman");
    f.Size = 14;
    f.Bold = true;
    c.canvas.DrawText(QStringLiteral("Hi"), 5, 6, f, c.paint);
    QImage image(4, 2, QImage::Format_ARGB32);
    const TVLRColorMatrix grey = IdentityColorMatrix();
    c.canvas.DrawImageRect(image, QRectF(0, 0, 4, 2), QRectF(10, 10, 8, 4), c.paint, &grey);
    EXPECT_TRUE(OpsMatch(c.log, {"DrawText 5 6 \"Hi\" font=\"Times New Roman\" size=14 bold=1",
                                 "DrawImageRect 0 0 4 2 10 10 18 14 image=4x2 "
                                 "colormatrix=1,0,0,0,0,0,1,0,0,0,0,0,1,0,0,0,0,0,1,0"}));
    // The matcher itself refuses what differs.
    EXPECT_FALSE(OpMatches(c.log.Ops[0], "DrawText 5 7"));
    EXPECT_FALSE(OpMatches(c.log.Ops[0], "DrawText 5 6 size=15"));
    EXPECT_FALSE(OpMatches(c.log.Ops[0], "DrawText 5 6 \"Ho\""));
}

TEST(RecordingFaces, NumbersKeepFourDecimalsWithoutTrailingZeros) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {-0.00004, "0"},
        {2.0, "2"},
        {-3.25, "-3.25"},
        {0.12345678, "0.1235"},
        {0.00005, "0.0001"},
        {1.23456e-5, "0"},
        {96 / 25.4, "3.7795"},
        {1e20, "100000000000000000000"},
        {-1234567.891, "-1234567.891"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KVTOpNumber(c.value), QLatin1String(c.text)) << c.value;
        // The same digits as Qt's own fixed formatting, trimmed.
        QString qt = QString::number(c.value, 'f', 4);
        while (qt.endsWith(u'0'))
            qt.chop(1);
        if (qt.endsWith(u'.')) qt.chop(1);
        if (qt == QLatin1String("-0")) qt = QStringLiteral("0");
        EXPECT_EQ(KVTOpNumber(c.value), qt) << c.value;
    }
}

// A log formats its operations when they are read: reading between operations, clearing and
// recording again each show the state every operation was made with, never the words of one
// read earlier. The faces share one log.
TEST(RecordingFaces, ReadingBetweenOperationsShowsEachOnesOwnState) {
    TRecordingContext c;
    c.paint.SetColor(0xFFFF0000u);
    c.canvas.DrawRect(QRectF(0, 0, 1, 1), c.paint);
    ASSERT_TRUE(OpMatches(c.log.Ops[0], "DrawRect color=#FFFF0000"));
    // Cleared: the first paint of the new pass is again the first of its table.
    c.log.Clear();
    EXPECT_TRUE(c.log.Ops.empty());
    c.paint.SetColor(0xFF123456u);
    c.canvas.Translate(4, 5);
    c.canvas.DrawRect(QRectF(0, 0, 1, 1), c.paint);
    ASSERT_TRUE(OpMatches(c.log.Ops[1], "DrawRect color=#FF123456 m=1,0,0,1,4,5"));
    c.paint.SetColor(0xFF00FF00u);
    c.canvas.DrawRect(QRectF(0, 0, 2, 2), c.paint);
    c.brush.SetColor(0xFF0000FFu);
    c.graphics.FillRectangle(c.brush, QRectF(0, 0, 3, 3));
    c.text.TextOut(1, 2, QString());
    c.text.TextOut(1, 2, QStringLiteral(""));
    EXPECT_EQ(c.log.Lines(QStringLiteral("DrawRect")),
              (QStringList{c.log.Ops[1].Line(), c.log.Ops[2].Line()}));
    EXPECT_TRUE(OpsMatch(c.log, {"Translate 4 5", "DrawRect 0 0 1 1 color=#FF123456",
                                 "DrawRect 0 0 2 2 color=#FF00FF00 m=1,0,0,1,4,5",
                                 "FillRectangle 0 0 3 3 brush=#FF0000FF aa=0 m=1,0,0,1,0,0",
                                 "TextOut 1 2 font=\"Arial\"", "TextOut 1 2 \"\" font=\"Arial\""}));
    EXPECT_FALSE(c.log.Ops[4].Line().contains(u'"' + QStringLiteral(" font")));
    // An operation given whole keeps its words.
    TVLROpLog copy;
    copy.Add(c.log.Ops[2]);
    EXPECT_EQ(copy.Lines(), QStringList{c.log.Ops[2].Line()});
}
