// The editor object's own rules for both front ends: the platform's events as it takes them
// from either surface (wheel notches, keys with their text, pointer pixels), a scroll that
// keeps a drag anchored, and a copy of another editor.

#include "draw/tests/editor/SurfaceTesting.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace kvt::test {
namespace {

void Wheel(TTestSurface& s, QPoint aDelta, Qt::KeyboardModifiers aMods = {}, bool aHandled = true) {
    const QWheelEvent e(QPointF(50, 50), QPointF(50, 50), QPoint(), aDelta, Qt::NoButton, aMods,
                        Qt::NoScrollPhase, false);
    EXPECT_EQ(s.core.WheelEvent(e), aHandled);
}

TEST(EditorCoreTest, WheelStepsOncePerNotch) {
    TTestSurface s;
    const int lines = s.core.WheelLines();
    Wheel(s, QPoint(0, -240)); // two notches in one event
    EXPECT_EQ(s.window.size(), 2 * lines);
    s.window.clear();
    // A fine wheel's parts: a step only once they make a notch.
    Wheel(s, QPoint(0, 40), Qt::ControlModifier);
    Wheel(s, QPoint(0, 40), Qt::ControlModifier);
    EXPECT_TRUE(s.window.isEmpty());
    Wheel(s, QPoint(0, 40), Qt::ControlModifier);
    EXPECT_EQ(s.window, QStringList{QStringLiteral("zoom+")});
    // Shift may turn the wheel horizontal: the moved component is the turn.
    s.window.clear();
    Wheel(s, QPoint(-120, 0), Qt::ShiftModifier);
    ASSERT_EQ(s.window.size(), lines);
    EXPECT_EQ(s.window.first(), QStringLiteral("h10"));
    // With the wheel off the event passes on.
    s.window.clear();
    s.core.SetEditorOptions({});
    Wheel(s, QPoint(0, 120), {}, false);
    EXPECT_TRUE(s.window.isEmpty());
}

// Ctrl and Ctrl+Shift are commands whatever text the platform gives them; Ctrl+Alt (AltGr)
// types.
TEST(EditorCoreTest, KeysTypeUnlessTheyAreCommands) {
    struct TCase {
        Qt::KeyboardModifiers Mods;
        const char* Typed;
    } const cases[] = {
        {Qt::NoModifier, "5"},
        {Qt::KeypadModifier, "5"},
        {Qt::ControlModifier, ""},
        {Qt::ControlModifier | Qt::ShiftModifier, ""},
        {Qt::ControlModifier | Qt::AltModifier, "5"},
    };
    for (const TCase& c : cases) {
        TTestSurface s;
        s.Start(eaLine);
        const QKeyEvent e(QEvent::KeyPress, Qt::Key_5, c.Mods, QStringLiteral("5"));
        s.core.KeyEvent(e);
        EXPECT_EQ(s.input.Box().Text(), QString::fromLatin1(c.Typed)) << int(c.Mods);
    }
}

TEST(EditorCoreTest, PointerTakesThePixelItIsIn) {
    TTestSurface s;
    s.Start(eaLine);
    const QPoint p = s.Px(20000, 10000);
    const QPointF at(p.x() + 0.75, p.y() + 0.5);
    const QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    s.core.PointerPress(press);
    ASSERT_FALSE(s.log.isEmpty());
    EXPECT_EQ(s.log.last(), QStringLiteral("Pick %1 %2 %3")
                                .arg(s.geom.BaseMMX(p.x()))
                                .arg(s.geom.BaseMMY(p.y()))
                                .arg(s.input.Tolerance()));
}

// Both bars' handlers keep the anchor of a rubber band on the drawing while the view scrolls.
TEST(EditorCoreTest, ScrollingKeepsTheDragAnchored) {
    TTestSurface s(400, 300);
    const TKVTDimScroll& d = s.geom.Scroll();
    ASSERT_TRUE(d.fReady);
    ASSERT_GT(d.sMaxW, 40);
    ASSERT_GT(d.sMaxH, 40);
    s.input.PO = QPoint(100, 100);
    s.input.LP = QPoint(150, 120);
    s.core.ScrollMoved(true, 30);
    EXPECT_EQ(d.sPosX, 30);
    EXPECT_EQ(s.input.PO, QPoint(70, 100));
    s.core.ScrollMoved(false, 40);
    EXPECT_EQ(d.sPosY, 40);
    EXPECT_EQ(s.input.PO, QPoint(70, 60));
    // Clamped to the range; a band of no length stays where it is.
    s.core.ScrollMoved(true, -5);
    EXPECT_EQ(d.sPosX, 0);
    EXPECT_EQ(s.input.PO, QPoint(100, 60));
    s.input.LP = s.input.PO;
    s.core.ScrollMoved(true, 20);
    EXPECT_EQ(s.input.PO, QPoint(100, 60));
}

// The copy shows the zoom it copied: the level with its factor, not a level over the factor it
// had before.
TEST(EditorCoreTest, ACopyShowsTheZoomItCopied) {
    TTestSurface source;
    TTestSurface copy;
    source.core.SetZoom(zm200);
    copy.core.Assign(source.core);
    EXPECT_EQ(copy.core.Zoom(), zm200);
    EXPECT_FLOAT_EQ(copy.core.ZScale(), 2.0f);
    EXPECT_EQ(copy.geom.Scroll().wScaleLab, source.geom.Scroll().wScaleLab);
    // The level is its own now: choosing 100 % again changes the view.
    copy.core.SetZoom(zm100);
    EXPECT_FLOAT_EQ(copy.core.ZScale(), 1.0f);
}

} // namespace
} // namespace kvt::test
