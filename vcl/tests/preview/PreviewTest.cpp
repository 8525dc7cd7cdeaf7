// The print-preview control: layout of the paper, scrolling by bar and wheel, rendering once
// per notice, and the document it watches.

#include "vcl/preview/Preview.h"

#include "vcl/tests/common/ScaledRun.h"
#include "vcl/tests/preview/PreviewFixture.h"

#include <QApplication>
#include <QProcess>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

namespace kvt::test {
namespace {

// A shown control whose client area (inside its one-pixel frame) is aWidth x aHeight.
struct TShownPreview {
    TShownPreview(TVLRShared* aDoc, int aWidth, int aHeight) {
        Control.resize(aWidth + 2, aHeight + 2);
        Control.show();
        Control.SetVellora(aDoc);
    }
    TVLRPreview Control;
};

void Wheel(QWidget* aTarget, int aDelta, Qt::KeyboardModifiers aMods) {
    const QPointF at(50, 50);
    QWheelEvent e(at, aTarget->mapToGlobal(at), QPoint(), QPoint(0, aDelta), Qt::NoButton, aMods,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(aTarget, &e);
}

// A pixel of the rendered page carries the block's ink.
bool Inked(const QImage& aPage, double x, double y) {
    return qGray(aPage.pixel(int(x), int(y))) < 64;
}

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakePreviewSheet(doc, 4, 3, 12);
        doc.CheckPrintData();
    }
    TVLRShared doc;
};

TEST_F(PreviewTest, LaysTheA4PaperOutByViewType) {
    TShownPreview s(&doc, 800, 600);
    TVLRPreview& p = s.Control;
    ASSERT_EQ(p.DpiX(), 96) << "the expected numbers are those of a 96 dpi screen";
    EXPECT_EQ(p.Layout(), (TPreviewLayout{410, 580, 195, 10, 800, 600, p.Layout().ZScale}));
    EXPECT_FALSE(p.VertScrollBarWanted());
    EXPECT_EQ(p.Page().size(), QSize(410, 580));
    EXPECT_FLOAT_EQ(p.FX(), 96.0f * p.Layout().ZScale / 25.4f);

    // Page width on a control that keeps 800 pixels beside its vertical bar.
    p.resize(802 + BarExtent(p), 602);
    p.SetViewType(vtFitWidth);
    const TPreviewLayout& l = p.Layout();
    EXPECT_EQ(l.cw, 780);
    EXPECT_EQ(l.ch, 1103);
    EXPECT_EQ(l.ContentHeight, 1123);
    EXPECT_EQ(l.MarginLeft, 10);
    EXPECT_EQ(l.MarginTop, 10);
    EXPECT_TRUE(p.VertScrollBarWanted());
    EXPECT_FALSE(p.HorzScrollBarWanted());
    EXPECT_EQ(p.verticalScrollBar()->maximum(), 523);
    EXPECT_EQ(p.verticalScrollBar()->pageStep(), 600);
}

TEST_F(PreviewTest, ScrollingStaysWithinTheContentAndNeverRendersAgain) {
    TShownPreview s(&doc, 800, 600);
    TVLRPreview& p = s.Control;
    p.resize(802 + BarExtent(p), 602);
    p.SetViewType(vtFitWidth);
    const int renders = p.Renders();
    QScrollBar* v = p.verticalScrollBar();

    v->setValue(500);
    v->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(p.VertScrollPos(), 523);
    EXPECT_EQ(p.DMY(), 10 - 523);
    v->setValue(0);
    v->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(p.VertScrollPos(), 0);
    v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(p.VertScrollPos(), 1);

    // The wheel: 10 pixels a line down for a negative delta; Shift asks for the horizontal
    // bar, which page width never wants; Control does nothing.
    const int step = 10 * QApplication::wheelScrollLines();
    struct Case {
        int Delta;
        Qt::KeyboardModifiers Mods;
        int Expected;
    };
    const Case cases[] = {{-120, Qt::NoModifier, 1 + step},
                          {120, Qt::NoModifier, 1},
                          {-120, Qt::ShiftModifier, 1},
                          {-120, Qt::ControlModifier, 1},
                          {120, Qt::NoModifier, 0}};
    for (const Case& c : cases) {
        Wheel(p.viewport(), c.Delta, c.Mods);
        EXPECT_EQ(p.VertScrollPos(), c.Expected) << c.Delta << " " << int(c.Mods);
        EXPECT_EQ(p.HorzScrollPos(), 0);
    }
    EXPECT_EQ(p.Renders(), renders);
}

TEST_F(PreviewTest, DrawsTheCellsOfTheRunsFirstPage) {
    doc.PrintInfo()->SetFirstRow(2);
    doc.PrintInfo()->SetFirstCol(3);
    doc.PrintInfo()->SetNumLabs(5);
    doc.CheckPrintData();
    TShownPreview s(&doc, 800, 1160);
    const TVLRPreview& p = s.Control;
    const QImage& page = p.Page();
    const double px = 96.0 / 25.4 * p.Layout().ZScale; // page pixels per millimetre
    // The centre of the block of the label in row r, column c.
    const auto block = [&](int r, int c) {
        return QPointF((10 + (c - 1) * 65 + 15) * px, (10 + (r - 1) * 58 + 10) * px);
    };
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c) {
            const int n = (r - 2) * 3 + c - 2; // the label number of the cell in the run
            const bool drawn = (r > 2 || (r == 2 && c == 3)) && n <= 5;
            const QPointF at = block(r, c);
            EXPECT_EQ(Inked(page, at.x(), at.y()), drawn) << r << ", " << c;
        }
}

// On a screen at twice the resolution (the program run again under QT_SCALE_FACTOR=2) the page
// is drawn at the screen's pixels, not at half and scaled up beside sharp text.
TEST_F(PreviewTest, AtAScaleFactorThePageHasTheScreensPixels) {
    if (!kvt::testing::InScaledRun("PreviewTest.AtAScaleFactorThePageHasTheScreensPixels")) return;
    TShownPreview s(&doc, 800, 600);
    const TVLRPreview& p = s.Control;
    ASSERT_EQ(p.viewport()->devicePixelRatioF(), 2.0);
    EXPECT_EQ(p.Page().devicePixelRatio(), 2.0);
    EXPECT_EQ(p.Page().size(), QSize(p.Layout().cw, p.Layout().ch) * 2);
    // The block drawn there: ink at its middle, in the page's own pixels.
    const double px = 2 * 96.0 / 25.4 * p.Layout().ZScale;
    EXPECT_TRUE(Inked(p.Page(), 25 * px, 20 * px));
}

TEST_F(PreviewTest, NoticesOfTheWatchedDocumentOnly) {
    TShownPreview s(&doc, 400, 300);
    TVLRPreview& p = s.Control;
    const int renders = p.Renders();
    doc.ChangeValue(chPaint);
    EXPECT_EQ(p.Renders(), renders + 1);
    doc.ChangeValue(chSelect);
    EXPECT_EQ(p.Renders(), renders + 1);

    // A measure notice lays the page out again: a landscape sheet is wider than high.
    doc.Measure()->SetBasePaperWidth(297 * kPreviewMM);
    doc.Measure()->SetBasePaperHeight(210 * kPreviewMM);
    doc.ChangeValue(chMeasure);
    EXPECT_GT(p.Layout().cw, p.Layout().ch);

    TVLRShared other;
    MakePreviewSheet(other, 2, 2, 4);
    const int32_t watching = doc.ObserverCount();
    p.SetVellora(&other);
    EXPECT_EQ(doc.ObserverCount(), watching - 1);
    EXPECT_EQ(other.ObserverCount(), 1);
    const int before = p.Renders();
    doc.ChangeValue(chPaint);
    EXPECT_EQ(p.Renders(), before);
    other.ChangeValue(chDraw);
    EXPECT_EQ(p.Renders(), before + 1);
}

TEST_F(PreviewTest, UnattachedShowsItsColour) {
    auto gone = std::make_unique<TVLRShared>();
    MakePreviewSheet(*gone, 2, 2, 4);
    gone->CheckPrintData();
    TShownPreview s(gone.get(), 300, 200);
    TVLRPreview& p = s.Control;
    p.SetColor(QColor(0x12, 0x34, 0x56));
    const QPoint centre(150, 100);
    EXPECT_NE(p.viewport()->grab().toImage().pixelColor(centre), QColor(0x12, 0x34, 0x56));
    gone.reset(); // the document goes first
    EXPECT_EQ(p.Vellora(), nullptr);
    EXPECT_EQ(p.viewport()->grab().toImage().pixelColor(centre), QColor(0x12, 0x34, 0x56));

    TShownPreview never(nullptr, 300, 200);
    never.Control.SetColor(Qt::darkCyan);
    EXPECT_EQ(never.Control.viewport()->grab().toImage().pixelColor(centre), QColor(Qt::darkCyan));
}

} // namespace
} // namespace kvt::test
