// The symbol-library view: the grid of a loaded category, hover reports, selection and its
// copy, the document's own symbols, scrolling by rows and the cells it paints.

#include "vcl/controls/ViewLibrary.h"

#include "draw/document/Shared.h"
#include "vcl/tests/common/SymbolFiles.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

// A shown view whose area inside the frame is aWidth x aHeight, with the picker's cells.
struct TShownView {
    TShownView(int aWidth, int aHeight) {
        View.SetSymbolWidth(120);
        View.SetSymbolHeight(100);
        View.resize(aWidth + 2, aHeight + 2);
        View.show();
        View.OnChangePos = [this](QObject*, const QString& n, const QString& t, TKVTUnits u) {
            Reports << QStringLiteral("%1|%2|%3").arg(n, t).arg(int(u));
        };
    }
    void Move(int x, int y) {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, y), View.viewport()->mapToGlobal(QPointF(x, y)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(View.viewport(), &e);
    }
    void Click(int x, int y) {
        Move(x, y);
        QTest::mouseClick(View.viewport(), Qt::LeftButton, {}, QPoint(x, y));
    }
    TVLRViewLibrary View;
    QStringList Reports;
};

class ViewLibraryTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Library(int aCount) {
        return WriteLibrary(QDir(dir.path()), QStringLiteral("lib%1.lyp").arg(aCount),
                            QStringLiteral("Lib"), Numbered(aCount, QStringLiteral("Parts")));
    }
};

TEST_F(ViewLibraryTest, LaysTheCategoryOutInCentredRows) {
    TShownView s(552, 400);
    s.View.LoadSymbols(Library(7), QStringLiteral("Lib/Parts"));
    EXPECT_EQ(s.View.NumSym(), 7);
    EXPECT_EQ(s.View.Grid(), (TSymbolGrid{4, 2, 11, 10, 230}));
    EXPECT_FALSE(s.View.verticalScrollBar()->isVisibleTo(&s.View));
    // Another category of the file shows nothing.
    s.View.LoadSymbols(Library(7), QStringLiteral("Lib/Other"));
    EXPECT_EQ(s.View.NumSym(), 0);
}

TEST_F(ViewLibraryTest, ManyRowsScrollByARowAtATime) {
    TShownView s(552, 400);
    s.View.LoadSymbols(Library(30), QStringLiteral("*"));
    const TSymbolGrid& g = s.View.Grid();
    EXPECT_EQ(g.Cols, 4);
    EXPECT_EQ(g.Rows, 8);
    EXPECT_EQ(g.ContentHeight, 890);
    EXPECT_TRUE(s.View.verticalScrollBar()->isVisibleTo(&s.View));
    QScrollBar* v = s.View.verticalScrollBar();
    EXPECT_EQ(v->singleStep(), 110);
    v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(s.View.VertScrollPos(), 110);
    v->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(s.View.VertScrollPos(), 490); // the end: content less the client height
    v->setValue(0);
    v->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(s.View.VertScrollPos(), 0);

    // Scrolled by one row, the point at the top of the view is the second row.
    v->setValue(110);
    s.Move(60, 40);
    EXPECT_EQ(s.View.IdxPosition(), 5);
}

TEST_F(ViewLibraryTest, HoverReportsTheSymbolUnderThePointer) {
    TShownView s(552, 400);
    s.View.LoadSymbols(Library(7), QStringLiteral("*"));
    const QString none = QStringLiteral("||%1").arg(int(unMM));
    const QString s1 = QStringLiteral("S1|note of S1|%1").arg(int(unMM));
    struct Step {
        int X, Y;
        QStringList Reports; // reported by this move
    };
    const Step steps[] = {
        {60, 60, {s1}},    // inside cell 1
        {80, 70, {}},      // still cell 1: told once
        {60, 115, {none}}, // the gap between the rows
        {60, 117, {none}}, // still none: told at every move
        {135, 60, {s1}},   // the gap right of cell 1 is cell 1
        {540, 60, {none}}, // right of the last column
        {5, 60, {}},       // left of the grid: nothing happens
    };
    for (const Step& st : steps) {
        s.Reports.clear();
        s.Move(st.X, st.Y);
        EXPECT_EQ(s.Reports, st.Reports) << st.X << ", " << st.Y;
    }
}

TEST_F(ViewLibraryTest, AClickSelectsAndSelectionIsTheCallersCopy) {
    TShownView s(552, 400);
    s.View.LoadSymbols(Library(7), QStringLiteral("*"));
    EXPECT_EQ(s.View.IdSelection(), 0);
    EXPECT_EQ(s.View.Selection(), nullptr);
    s.Click(200, 60);
    ASSERT_EQ(s.View.IdSelection(), 2);
    auto copy = s.View.Selection();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), QStringLiteral("S2"));
    EXPECT_NE(copy.get(), s.View.Library().Symbol(2));
    copy.reset(); // the view's own definition stays
    EXPECT_EQ(s.View.Library().Symbol(2)->Name(), QStringLiteral("S2"));

    s.Click(60, 115); // between the rows
    EXPECT_EQ(s.View.IdSelection(), 2);

    // The selected frame is 2 pixels in the selection colour; the others 1 in the frame's.
    const QImage& b = s.View.Buffer();
    const auto column = [&](int x0, int y) {
        QList<QColor> c;
        for (int x = x0 - 1; x <= x0 + 1; ++x)
            c << b.pixelColor(x, y);
        return c;
    };
    const QList<QColor> selected = column(141, 60);
    EXPECT_EQ(selected.count(QColor(Qt::red)), 2);
    const QList<QColor> plain = column(11, 60);
    EXPECT_EQ(plain.count(QColor(0x80, 0x80, 0x80)), 1);
    EXPECT_EQ(plain.count(QColor(Qt::red)), 0);

    // A load clears the selection.
    s.View.LoadSymbols(Library(7), QStringLiteral("*"));
    EXPECT_EQ(s.View.IdSelection(), 0);
}

TEST_F(ViewLibraryTest, CurrentDrawingShowsTheDocumentsSymbolsInAnyCase) {
    TVLRShared doc;
    TVLRLibrary lib;
    for (const char* name : {"Pump", "Valve", "Tank"})
        doc.AddSymbol(AddCrossSymbol(lib, QString::fromLatin1(name), QString())->Clone(), true);
    TShownView s(552, 400);
    s.View.LoadSymbols(QStringLiteral("current drawing"), QStringLiteral("*"));
    EXPECT_EQ(s.View.NumSym(), 0) << "no document yet";
    s.View.SetVellora(&doc);
    s.View.LoadSymbols(QStringLiteral("current drawing"), QStringLiteral("*"));
    EXPECT_EQ(s.View.NumSym(), 3);
    EXPECT_EQ(s.View.Library().Symbol(3)->Name(), QStringLiteral("Tank"));
}

TEST_F(ViewLibraryTest, AMissingFileLeavesTheViewEmptyInItsColour) {
    TShownView s(300, 200);
    s.View.SetColor(QColor(0xD8, 0xD8, 0xD8));
    s.View.LoadSymbols(Library(3), QStringLiteral("*"));
    ASSERT_EQ(s.View.NumSym(), 3);
    s.View.LoadSymbols(dir.filePath(QStringLiteral("missing.lyp")), QStringLiteral("*"));
    EXPECT_EQ(s.View.NumSym(), 0);
    const QImage b = s.View.Buffer();
    ASSERT_FALSE(b.isNull());
    for (const QPoint p : {QPoint(0, 0), QPoint(60, 60), QPoint(b.width() - 1, b.height() - 1)})
        EXPECT_EQ(b.pixelColor(p), QColor(0xD8, 0xD8, 0xD8));
    // Without a document the library still answers.
    EXPECT_TRUE(s.View.GetCatList(Library(3)).startsWith(QStringLiteral("Lib\r\n")));
}

TEST_F(ViewLibraryTest, DefinitionsWithoutWidthOrHeightAreDrawnInTheirCell) {
    TVLRLibrary lib;
    lib.SetCategory(QStringLiteral("Lib"));
    TVLRLibSymbol* line =
        lib.AddSymbol(QStringLiteral("Upright"), QString(), QString(), unMM, 0, 0);
    line->Line(0, 0, 0, 20);
    line->UpdateBounds();
    line->AdjustTranslate();
    lib.AddSymbol(QStringLiteral("Empty"), QString(), QString(), unMM, 0, 0)->UpdateBounds();
    const QString path = QDir(dir.path()).filePath(QStringLiteral("thin.lyp"));
    lib.SaveToFile(path);

    TShownView s(552, 400);
    s.View.LoadSymbols(path, QStringLiteral("*"));
    ASSERT_EQ(s.View.NumSym(), 2);
    const QImage& b = s.View.Buffer();
    const TSymbolGrid& g = s.View.Grid();
    // The upright line runs down the middle of cell 1.
    const int cx = g.MarginLeft + 60;
    int ink = 0;
    for (int x = cx - 3; x <= cx + 3; ++x)
        ink += qGray(b.pixel(x, g.MarginTop + 50)) < 128 ? 1 : 0;
    EXPECT_GE(ink, 1);
}

TEST(ViewLibrarySettings, CellsAndGapKeepUsableSizes) {
    TVLRViewLibrary v;
    v.SetSymbolWidth(4);
    v.SetSymbolHeight(-10);
    v.SetGap(-3);
    EXPECT_EQ(v.SymbolWidth(), kMinSymbolCell);
    EXPECT_EQ(v.SymbolHeight(), kMinSymbolCell);
    EXPECT_EQ(v.Gap(), 0);
    v.SetSymbolWidth(120);
    v.SetGap(12);
    EXPECT_EQ(v.SymbolWidth(), 120);
    EXPECT_EQ(v.Gap(), 12);
}

} // namespace
} // namespace kvt::test
