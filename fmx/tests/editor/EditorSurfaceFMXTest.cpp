// The Quick drawing surface driven through its window: orthogonal lines, the exact numbers of
// a grid drag, the scroll notice, and pixel probes of the paint pass (label and surround,
// ruler ticks, selection handles) on what the surface renders; the rich-text toolbar's font and
// size pickers.

#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/BarcodeEnums.h"
#include "core/foundation/Capabilities.h"
#include "core/foundation/Units.h"
#include "core/items/RichText.h"
#include "draw/factory/Factory.h"
#include "draw/tests/common/MissingTool.h"
#include "draw/tests/document/SharedFixture.h"
#include "fmx/tests/editor/EditorFixtureFMX.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>

namespace kvt::test {
namespace {

bool Dark(QRgb aPixel) {
    return qGray(aPixel) < 90;
}

// Pixels of exactly aColor (opaque) in the square of half-width aR around aAt.
int CountColor(const QImage& aImage, QPoint aAt, int aR, QRgb aColor) {
    int n = 0;
    for (int y = aAt.y() - aR; y <= aAt.y() + aR; ++y)
        for (int x = aAt.x() - aR; x <= aAt.x() + aR; ++x)
            if (aImage.rect().contains(x, y) && (aImage.pixel(x, y) | 0xFF000000u) == aColor) ++n;
    return n;
}

constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kGreen = 0xFF00FF00u;

// --- Pointer ---

TEST_F(EditorFMXTest, OrthogonalLinesAtAndAroundFortyFiveDegrees) {
    Open(800, 600);
    doc->Measure()->SetLabelSizeMM(100, 80);
    ed->SetOrtoLines(true);
    // The second point relative to the first, in pixels; the segment it gives.
    const struct {
        QPoint Offset;
        bool Vertical;
    } cases[] = {
        {{40, 40}, true},  // 45 degrees: vertical
        {{-40, 40}, true}, // 135 degrees
        {{40, -40}, true}, // -45 degrees
        {{41, 40}, false}, // just flatter: horizontal
        {{40, 41}, true},  {{60, 5}, false},
    };
    const QPoint from = Px(20000, 30000);
    int items = 0;
    for (const auto& c : cases) {
        doc->SetAction(eaLine);
        Click(from);
        Click(from + c.Offset);
        ASSERT_EQ(doc->GetItemsCount(), ++items);
        const TVLRBaseItem* line = doc->GetItem(items);
        const TKVTPto a = line->GetPoint(1);
        const TKVTPto b = line->GetPoint(2);
        SCOPED_TRACE(testing::Message() << c.Offset.x() << "," << c.Offset.y());
        if (c.Vertical) {
            EXPECT_EQ(a.bX, b.bX);
            EXPECT_NE(a.bY, b.bY);
        } else {
            EXPECT_EQ(a.bY, b.bY);
            EXPECT_NE(a.bX, b.bX);
        }
    }
}

// Two items dragged together on a 5 mm grid go exactly as far as the pointer went, counted from
// the press: the drag's first move counts too.
TEST_F(EditorFMXTest, GroupGridDragMovesByThePointersWholeWay) {
    Open(800, 600);
    doc->Measure()->SetLabelSizeMM(100, 80);
    doc->SetAction(eaRectangle);
    Click(Px(20000, 20000));
    Click(Px(40000, 35000));
    doc->SetAction(eaLine);
    Click(Px(60000, 20000));
    Click(Px(70000, 30000));
    ASSERT_EQ(doc->GetItemsCount(), 2);
    doc->SetAction(eaSelection);
    Drag(Px(10000, 10000), Px(90000, 60000));
    ASSERT_EQ(doc->SelectionCount(), 2);
    ed->Grid().SetIncX(5);
    ed->Grid().SetIncY(5);
    ed->SetSnap({snGrid});
    const TKVTPto r1 = doc->GetItem(1)->GetPoint(1);
    const TKVTPto l2 = doc->GetItem(2)->GetPoint(2);
    // Pressed on the rectangle's top edge, moved in one step and in three.
    const struct {
        std::vector<QPoint> Moves;
        int64_t DX, DY;
    } drags[] = {
        {{Px(35000, 30000)}, 10000, 10000},
        {{Px(27000, 21000), Px(31000, 26000), Px(35000, 30000)}, 10000, 10000},
        {{Px(32400, 17400)}, 5000, -5000}, // 7.4 and -2.6 mm: the nearest grid steps
    };
    for (const auto& d : drags) {
        const QPoint press = Px(25000, 20000);
        Move(press);
        Press(press);
        for (const QPoint& p : d.Moves)
            Move(p, Qt::LeftButton);
        Release(d.Moves.back());
        const TKVTPto nr = doc->GetItem(1)->GetPoint(1);
        const TKVTPto nl = doc->GetItem(2)->GetPoint(2);
        EXPECT_EQ(nr.bX, r1.bX + d.DX);
        EXPECT_EQ(nr.bY, r1.bY + d.DY);
        EXPECT_EQ(nl.bX, l2.bX + d.DX);
        EXPECT_EQ(nl.bY, l2.bY + d.DY);
        doc->Undo();
        EXPECT_EQ(doc->GetItem(1)->GetPoint(1).bX, r1.bX);
        EXPECT_EQ(doc->GetItem(1)->GetPoint(1).bY, r1.bY);
        EXPECT_EQ(doc->GetItem(2)->GetPoint(2).bX, l2.bX);
        // Undo keeps the selection for the next drag.
        if (doc->SelectionCount() != 2) Drag(Px(10000, 10000), Px(90000, 60000));
        ASSERT_EQ(doc->SelectionCount(), 2);
    }
}

// Qt turns the second press of a double click into a double-click event: it never picks a point.
TEST_F(EditorFMXTest, DoubleClickPicksOnceAndWheelStepsScrollOrZoom) {
    Open(800, 600);
    doc->Measure()->SetLabelSizeMM(400, 300);
    doc->SetAction(eaLine);
    const QPoint p = Px(20000, 20000);
    Move(p);
    Mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    const QPoint q = Px(30000, 20000);
    Mouse(QEvent::MouseButtonDblClick, q, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, q, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(doc->GetItemsCount(), 0); // a second pick would have made the line
    Key(Qt::Key_Escape);
    doc->SetAction(eaSelection);
    // Shift+wheel: 10 px per line across, the platform's lines per notch; Ctrl+wheel: one zoom
    // step a notch.
    const int lines = QGuiApplication::styleHints()->wheelScrollLines();
    const auto wheel = [&](int aDelta, Qt::KeyboardModifiers aMods) {
        QWheelEvent e(QPointF(200, 200), window->mapToGlobal(QPointF(200, 200)), QPoint(),
                      QPoint(0, aDelta), Qt::NoButton, aMods, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &e);
    };
    ASSERT_TRUE(ed->HorzBar().Enabled);
    const int32_t x0 = Geom().Scroll().sPosX;
    wheel(-120, Qt::ShiftModifier);
    EXPECT_EQ(Geom().Scroll().sPosX, x0 + 10 * lines);
    wheel(120, Qt::ShiftModifier);
    EXPECT_EQ(Geom().Scroll().sPosX, x0);
    wheel(-240, Qt::ShiftModifier); // two notches in one event
    EXPECT_EQ(Geom().Scroll().sPosX, x0 + 20 * lines);
    wheel(240, Qt::ShiftModifier);
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(ed->Zoom(), zm100 + 1);
    wheel(-240, Qt::ControlModifier);
    EXPECT_EQ(ed->Zoom(), zm100 - 1);
    // A fine wheel's parts: a step only once they make a notch.
    for (int i = 0; i < 3; ++i)
        wheel(40, Qt::ControlModifier);
    EXPECT_EQ(ed->Zoom(), zm100);
    EXPECT_EQ(ed->ZoomCombo()->property("currentIndex").toInt(), ed->ZoomIndex());
    // A rubber band dragged to the surface's edge does not scroll the view.
    ed->SetZoom(zm100);
    const int32_t sx = Geom().Scroll().sPosX;
    const int32_t sy = Geom().Scroll().sPosY;
    Drag(Px(20000, 20000), QPoint(int(Surface()->width()) - 1, int(Surface()->height()) - 1));
    EXPECT_EQ(Geom().Scroll().sPosX, sx);
    EXPECT_EQ(Geom().Scroll().sPosY, sy);
}

// An input method's commit types like keys: "é" goes into the edited text as it stands.
TEST_F(EditorFMXTest, InputMethodCommitTypesIntoTheText) {
    Open(800, 600);
    doc->Measure()->SetLabelSizeMM(100, 60);
    TVLRBaseItem* text = doc->AddBaseText(20000, 20000);
    ASSERT_NE(text, nullptr);
    doc->SetSelection(text, isSelected);
    doc->EditSelText();
    ASSERT_EQ(TAct::fCurAction, eaEdText);
    Surface()->forceActiveFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(TAct::fCurAction, eaEdText);
    const QString before = ed->Drw().aTxt;
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\u00E9"));
    QCoreApplication::sendEvent(window, &commit);
    EXPECT_TRUE(ed->Drw().aTxt.contains(QStringLiteral("\u00E9"))) << ed->Drw().aTxt.toStdString();
    EXPECT_EQ(ed->Drw().aTxt.size(), before.size() + 1);
}

// A new one-line text holding "abcdef", edited in place; null when the edit did not start.
IKVTText* EditedText(TVelloraFMX& aDoc) {
    auto* text = dynamic_cast<IKVTText*>(aDoc.AddBaseText(20000, 20000));
    if (text == nullptr) return nullptr;
    text->SetText(QStringLiteral("abcdef"));
    aDoc.SetSelection(aDoc.GetItem(aDoc.GetItemsCount()), isSelected);
    aDoc.EditSelText();
    return TAct::fDrawType == dtText ? text : nullptr;
}

// Ctrl+V puts the clipboard's text at the caret of the text being typed; with the caret at its
// start the clipboard's text replaces it.
TEST_F(EditorFMXTest, PasteGoesToTheCaret) {
    Open(800, 600);
    doc->Measure()->SetLabelSizeMM(100, 60);
    QGuiApplication::clipboard()->setText(QStringLiteral("XY"));
    if (QGuiApplication::clipboard()->text() != QStringLiteral("XY"))
        VELLORA_MISSING_TOOL("a clipboard on this platform");
    const struct {
        int32_t Caret;
        const char* Text;
        int32_t After;
    } cases[] = {{3, "abcXYdef", 5}, {0, "XY", 2}, {6, "abcdefXY", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caret);
        ASSERT_NE(EditedText(*doc), nullptr);
        Surface()->forceActiveFocus();
        ed->Drw().aPos = c.Caret;
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(ed->Drw().aTxt, QString::fromLatin1(c.Text));
        EXPECT_EQ(ed->Drw().aPos, c.After);
        Key(Qt::Key_Escape);
        doc->Clear(TKVTClearOpts{cleSelection}, true);
        TAct::Reset();
    }
}

// A one-line text has no selection to type over or remove: with a range selected by
// Shift+Left, a typed character and Backspace act at the caret.
TEST_F(EditorFMXTest, OneLineTextKeysActAtTheCaretNotOnASelection) {
    Open(800, 600);
    doc->Measure()->SetLabelSizeMM(100, 60);
    IKVTText* text = EditedText(*doc);
    ASSERT_NE(text, nullptr);
    Surface()->forceActiveFocus();
    ed->Drw().aPos = 4;
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_NE(ed->Drw().aSelStart, ed->Drw().aSelEnd);
    Type(QStringLiteral("X"));
    EXPECT_EQ(text->GetText(), QStringLiteral("abXcdef"));
    EXPECT_EQ(ed->Drw().aPos, 3);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_NE(ed->Drw().aSelStart, ed->Drw().aSelEnd);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(text->GetText(), QStringLiteral("bXcdef"));
    EXPECT_EQ(ed->Drw().aPos, 0);
    Key(Qt::Key_Escape);
}

// The scroll notice puts the item's centre in the middle of the view, clamped to the range.
TEST_F(EditorFMXTest, ScrollNoticeCentresTheItem) {
    Open(600, 400);
    doc->Measure()->SetLabelSizeMM(100, 600);
    const struct {
        int64_t Y; // the item's centre
    } cases[] = {{300000}, {20000}, {590000}};
    for (const auto& c : cases) {
        TVLRBaseItem* item = doc->AddBaseLine(10000, c.Y - 5000, 30000, c.Y + 5000);
        ASSERT_NE(item, nullptr);
        doc->ScrollItem(item);
        const auto& s = Geom().Scroll();
        const int32_t want = std::clamp(Geom().ScreenMMY(item->CenterPoint().Y) + s.sPosY -
                                            static_cast<int32_t>(Surface()->height()) / 2,
                                        0, s.sMaxH);
        SCOPED_TRACE(c.Y);
        EXPECT_EQ(ed->VertBar().Position, want);
        EXPECT_EQ(s.sPosY, want);
        if (want > 0 && want < s.sMaxH) {
            EXPECT_NEAR(Geom().ScreenMMY(item->CenterPoint().Y),
                        static_cast<int32_t>(Surface()->height()) / 2, 1);
        }
    }
}

// --- Paint probes ---

// The 2 x 2 squares of a picture at twice the resolution, one per pixel of the drawing in
// aBox, whose four pixels differ: a drawing painted at the device's pixels has its edges in
// them; one painted at half and scaled up has none.
int FinerSquares(const QImage& aImage, const QRect& aBox) {
    int n = 0;
    for (int y = aBox.top(); y < aBox.bottom(); ++y)
        for (int x = aBox.left(); x < aBox.right(); ++x) {
            const QRgb p = aImage.pixel(2 * x, 2 * y);
            if (aImage.pixel(2 * x + 1, 2 * y) != p || aImage.pixel(2 * x, 2 * y + 1) != p ||
                aImage.pixel(2 * x + 1, 2 * y + 1) != p)
                ++n;
        }
    return n;
}

// Under a window at twice the resolution the scene graph gives the surface a picture of the
// device's pixels and a painter scaled by 2: the items are drawn at those pixels, as sharp as
// the text beside them, not at half and scaled up.
TEST_F(EditorFMXTest, AtAScaleFactorTheDrawingHasTheDevicesPixels) {
    Open(600, 400);
    doc->Measure()->SetLabelSizeMM(100, 60);
    auto* text = dynamic_cast<IKVTText*>(doc->AddBaseText(10000, 10000));
    text->SetText(QStringLiteral("Sharp 42"));
    QCoreApplication::processEvents();
    const QSize size = Surface()->size().toSize();
    QImage scaled(size * 2, QImage::Format_ARGB32_Premultiplied);
    scaled.fill(Qt::transparent);
    {
        QPainter p(&scaled);
        p.scale(2, 2);
        Surface()->paint(&p);
    }
    // The same drawing on a picture that carries the ratio, as a window's own would.
    QImage native(size * 2, QImage::Format_ARGB32_Premultiplied);
    native.fill(Qt::transparent);
    native.setDevicePixelRatio(2);
    Surface()->Render(native);
    native.setDevicePixelRatio(1);
    // The text's box: the item's corner and 40 by 15 millimetres from it.
    const QRect box(QPoint(Geom().ScreenMMX(10000), Geom().ScreenMMY(10000)),
                    QPoint(Geom().ScreenMMX(50000), Geom().ScreenMMY(25000)));
    EXPECT_GT(FinerSquares(native, box), 40);
    EXPECT_GT(FinerSquares(scaled, box), 40);
    EXPECT_EQ(scaled.copy(QRect(box.topLeft() * 2, box.size() * 2)),
              native.copy(QRect(box.topLeft() * 2, box.size() * 2)));
}

TEST_F(EditorFMXTest, PaintProbesOfLabelAndSurround) {
    Open(800, 600);
    doc->Measure()->SetLabelSizeMM(100, 60);
    QImage image = Render();
    const auto& s = Geom().Scroll();
    const int x0 = s.marginLeft + s.lRuler;
    const int y0 = s.marginTop + s.tRuler;
    const int w = Geom().ScreenMMX(100000) - x0;
    EXPECT_NEAR(w, 378, 1); // 100 mm at 96 dpi
    EXPECT_EQ(image.pixel(x0 + 1, y0 + 1), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(x0 + w - 2, y0 + 100), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(x0 + w + 5, y0 + 100), 0xFFC0C0C0u);
    EXPECT_EQ(image.pixel(x0 + 100, Geom().ScreenMMY(60000) + 5), 0xFFC0C0C0u);
    EXPECT_EQ(image.pixel(x0 - 5, y0 + 100), 0xFFC0C0C0u);
    // Without a document: the margin colour only.
    ed->setProperty("marginColor", QColor(0x20, 0x40, 0x60));
    ed->SetVelloraFMX(nullptr);
    image = Render();
    for (const QPoint p : {QPoint(1, 1), QPoint(x0 + 1, y0 + 1), QPoint(400, 300)})
        EXPECT_EQ(image.pixel(p), qRgb(0x20, 0x40, 0x60)) << p.x() << "," << p.y();
}

// The mark of a bound item sits at the item's place whatever unit the document shows: the
// light green middle of the mark, found in the rendered surface, around the item's point.
TEST_F(EditorFMXTest, DataMarksStayAtTheirItemsInEveryUnit) {
    Open(800, 600);
    doc->Measure()->SetLabelSizeMM(150, 100);
    const struct {
        const char* Kind;
        TVLRBaseItem* Item;
    } items[] = {
        {"text", doc->AddBaseText(60000, 40000)},
        {"barcode", doc->AddBaseBarcode(100000, 70000, "12345678", btCODE128AUTO)},
    };
    for (const auto& i : items) {
        ASSERT_NE(i.Item, nullptr) << i.Kind;
        auto* bound = dynamic_cast<IKVTData*>(i.Item);
        ASSERT_NE(bound, nullptr) << i.Kind;
        bound->SetData(ftField, QStringLiteral("customer"), QString());
    }
    doc->CalcPending();
    ed->SetZoom(zm100);
    for (const TKVTUnits units : {unMM, unINCH, unCM}) {
        SCOPED_TRACE(testing::Message() << "units " << int(units));
        doc->SetUnits(units);
        const QImage image = Render();
        for (const auto& i : items) {
            SCOPED_TRACE(i.Kind);
            const QPoint at(Px(i.Item->GetPoint(1).bX, i.Item->GetPoint(1).bY));
            EXPECT_GT(CountColor(image, at, 6, 0xFF90EE90u), 10) << at.x() << "," << at.y();
        }
    }
}

// Ticks of the top ruler at 96 dpi, scale 1: a tick at every step from the label's origin,
// none half-way between two.
TEST_F(EditorFMXTest, RulerTicksByZoomAndUnit) {
    Open(800, 600);
    doc->Measure()->SetLabelSizeMM(150, 100);
    const struct {
        TKVTZoom Zoom;
        TKVTUnits Units;
        double Step; // display units
        int Ticks;   // how many to probe from 0
    } cases[] = {
        {zm100, unMM, 2.0, 20},
        {zm500, unMM, 0.5, 20},
        {zm25, unMM, 5.0, 20},
        {zm100, unINCH, 0.1, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << int(c.Zoom) << " units " << int(c.Units));
        doc->SetUnits(c.Units);
        ed->SetZoom(c.Zoom);
        const QImage image = Render();
        if (c.Zoom == zm100)
            SaveWindowPicture(*window, c.Units == unMM ? QStringLiteral("editor-rulers-mm")
                                                       : QStringLiteral("editor-rulers-inch"));
        const int row = Geom().Scroll().tRuler - 2;
        ASSERT_GT(row, 0);
        for (int k = 0; k < c.Ticks; ++k) {
            const int x = Geom().CoordDX(static_cast<float>(k * c.Step), true);
            const int between = Geom().CoordDX(static_cast<float>((k + 0.5) * c.Step), true);
            if (x >= image.width() - 1) break;
            if (x > Geom().Scroll().lRuler) {
                EXPECT_TRUE(Dark(image.pixel(x, row))) << "tick " << k << " at " << x;
            }
            EXPECT_FALSE(Dark(image.pixel(between, row))) << "between " << k << " at " << between;
        }
    }
}

// The selection rectangle while dragged: right and down a solid outline, left or up dashed.
// (Pixels of the top edge between the corners.)
TEST_F(EditorFMXTest, RubberBandSolidOrDashedByDirection) {
    Open(800, 600);
    doc->Measure()->SetLabelSizeMM(100, 60);
    doc->SetAction(eaSelection);
    // The outline in the selection colours' Draw colour (teal by default).
    const auto teal = [](QRgb c) { return qRed(c) < 100 && qGreen(c) > 60 && qBlue(c) > 60; };
    const struct {
        QPoint From, To;
        bool Solid;
    } cases[] = {
        {Px(20000, 20000), Px(60000, 40000), true},
        {Px(60000, 40000), Px(20000, 20000), false},
        {Px(20000, 40000), Px(60000, 20000), false},
        {Px(60000, 20000), Px(20000, 40000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.From.x() << "," << c.From.y() << " to " << c.To.x() << "," << c.To.y());
        Move(c.From);
        Press(c.From);
        Move((c.From + c.To) / 2, Qt::LeftButton);
        Move(c.To, Qt::LeftButton);
        const QImage image = Render();
        if (!c.Solid && c.From.x() > c.To.x() && c.From.y() > c.To.y())
            SaveWindowPicture(*window, QStringLiteral("editor-rubber-band"));
        const int top = std::min(c.From.y(), c.To.y());
        const int left = std::min(c.From.x(), c.To.x()) + 3;
        const int right = std::max(c.From.x(), c.To.x()) - 3;
        int on = 0;
        for (int x = left; x <= right; ++x)
            on += teal(image.pixel(x, top)) ? 1 : 0;
        if (c.Solid) {
            EXPECT_EQ(on, right - left + 1);
        } else {
            EXPECT_GT(on, 0);
            EXPECT_LT(on, (right - left + 1) * 3 / 4);
        }
        Release(c.To);
    }
}

TEST_F(EditorFMXTest, HandleProbesByActionAndVisibility) {
    Open(800, 600);
    doc->Measure()->SetLabelSizeMM(100, 60);
    doc->SetAction(eaLine);
    Click(Px(20000, 20000));
    Click(Px(60000, 40000));
    doc->SetAction(eaSelection);
    Click(Px(40000, 30000));
    ASSERT_EQ(doc->SelectionCount(), 1);
    TVLRBaseItem* line = doc->GetItem(1);
    const QPoint end1 = Px(20000, 20000);
    const QPoint end2 = Px(60000, 40000);
    // Selected: both ends red.
    QImage image = Render();
    EXPECT_GT(CountColor(image, end1, 3, kRed), 0);
    EXPECT_GT(CountColor(image, end2, 3, kRed), 0);
    // Moving the first end: its grip green, the other still red.
    Move(end1);
    Press(end1);
    const QPoint moved = Px(25000, 15000);
    Move(moved, Qt::LeftButton);
    image = Render();
    SaveWindowPicture(*window, QStringLiteral("editor-grips-point-move"));
    EXPECT_GT(CountColor(image, moved, 3, kGreen), 0);
    EXPECT_EQ(CountColor(image, moved, 3, kRed), 0);
    EXPECT_GT(CountColor(image, end2, 3, kRed), 0);
    Release(moved);
    EXPECT_EQ(line->GetPoint(1).bX, Geom().BaseMMX(moved.x()));
    // No grips while a text is edited or moved, nor for a hidden item or layer.
    const struct {
        const char* Name;
        std::function<void()> Set, Reset;
    } hidden[] = {
        {"text edit", [] { TAct::fCurAction = eaEdText; }, [] { TAct::fCurAction = eaSelection; }},
        {"text move", [] { TAct::fCurAction = eaMoveText; },
         [] { TAct::fCurAction = eaSelection; }},
        {"hidden item",
         [line] {
             TKVLayerOpts o = line->Options();
             o.Exclude(lopVisible);
             line->SetOptions(o);
         },
         [line] {
             TKVLayerOpts o = line->Options();
             o.Include(lopVisible);
             line->SetOptions(o);
         }},
        {"hidden layer",
         [line] {
             TVLRLayer* layer = line->Layer();
             TKVLayerOpts o = layer->Options();
             o.Exclude(lopVisible);
             layer->SetOptions(o);
         },
         [line] {
             TVLRLayer* layer = line->Layer();
             TKVLayerOpts o = layer->Options();
             o.Include(lopVisible);
             layer->SetOptions(o);
         }},
    };
    for (const auto& h : hidden) {
        SCOPED_TRACE(h.Name);
        ASSERT_EQ(doc->SelectionCount(), 1);
        h.Set();
        image = Render();
        EXPECT_EQ(CountColor(image, end2, 3, kRed), 0);
        h.Reset();
        image = Render();
        EXPECT_GT(CountColor(image, end2, 3, kRed), 0);
    }
}

// The settings objects as QML sets them, on a drawing: four rulers with the selection's size,
// the grid in lines, other selection colours.
TEST_F(EditorFMXTest, PartsSetFromQmlShow) {
    Open(800, 600);
    doc->Measure()->SetLabelSizeMM(100, 60);
    doc->SetAction(eaRectangle);
    Click(Px(20000, 15000));
    Click(Px(60000, 40000));
    doc->SetAction(eaSelection);
    Click(Px(20000, 25000));
    ASSERT_EQ(doc->SelectionCount(), 1);
    QObject* rulers = ed->property("rulers").value<QObject*>();
    QObject* grid = ed->property("grid").value<QObject*>();
    QObject* colors = ed->property("selectionColors").value<QObject*>();
    ASSERT_TRUE(rulers && grid && colors);
    rulers->setProperty("visible", 15);
    rulers->setProperty("showSize", true);
    rulers->setProperty("sizeColor", QColor(0xFF, 0x80, 0));
    grid->setProperty("incX", 5.0);
    grid->setProperty("incY", 5.0);
    grid->setProperty("style", 2);
    colors->setProperty("sizeColor", QColor(0, 0x80, 0));
    const QImage image = SaveWindowPicture(*window, QStringLiteral("editor-parts"));
    ASSERT_FALSE(image.isNull());
    const auto& s = Geom().Scroll();
    EXPECT_GT(s.rRuler, 0);
    EXPECT_GT(s.bRuler, 0);
    // The grips in the new size colour; the size bar of the top ruler in its colour.
    EXPECT_GT(CountColor(image, Px(20000, 15000), 3, 0xFF008000u), 0);
    // The mark is filled, two pixels high, under the left ruler's ticks too (at 21 mm: no tick
    // there, the ticks go by 2 mm).
    for (const int y : {s.tRuler - 2, s.tRuler - 1})
        EXPECT_EQ(image.pixel(Px(21000, 0).x(), y), 0xFFFF8000u) << y;
    EXPECT_EQ(image.pixel(Px(21000, 0).x(), s.tRuler - 3), 0xFFC0C0C0u);
}

// --- The rich-text toolbar's pickers ---

QQuickItem* FindShown(QQuickItem* aItem, const QString& aName) {
    if (aItem->objectName() == aName && aItem->isVisible()) return aItem;
    for (QQuickItem* child : aItem->childItems())
        if (QQuickItem* found = FindShown(child, aName)) return found;
    return nullptr;
}

// The editor with the rich-text toolbar shown on a label of 100 x 80 mm.
void ShowRichToolbar(TVLREditorFMX& aEd, TVelloraFMX& aDoc) {
    aDoc.Measure()->SetLabelSizeMM(100, 80);
    TKVTEditorOptions options = aEd.Options();
    options.Include(eoRichToolbar);
    aEd.SetEditorOptions(options);
}

// A rich text "one two three" in text editing with "two" selected, the caret after it.
TVLRBaseRichText* EditWithTwoSelected(TVelloraFMX& aDoc, TVLREditorFMX& aEd) {
    auto* item = dynamic_cast<TVLRBaseRichText*>(TVLRFactory::AddRichText(aDoc, 20, 30, 60, 45));
    if (item == nullptr) return nullptr;
    aDoc.BeginUpdate(true);
    item->SetRichTextValue(QStringLiteral("one two three"));
    aDoc.EndUpdate();
    aDoc.SetSelection(item, isSelected);
    aDoc.EditSelText();
    TVLRDraw& drw = aEd.Drw();
    drw.aSelStart = 4;
    drw.aSelEnd = 7;
    drw.aPos = 7;
    return item;
}

TEST_F(EditorFMXTest, ToolbarFontAndSizePickers) {
    Open(800, 600);
    ShowRichToolbar(*ed, *doc);
    TVLRBaseRichText* item = EditWithTwoSelected(*doc, *ed);
    ASSERT_NE(item, nullptr);
    Render();
    ASSERT_TRUE(ed->TextEditor().Toolbar().Visible());
    const auto button = [&](int aIndex) {
        return ed->TextEditor().Toolbar().Rects()[size_t(aIndex)].center().toPoint();
    };
    // The document's font list, without the names the tags cannot hold.
    doc->OnGetFontListEvent = [](QObject*, QStringList& aList) {
        aList = {QStringLiteral("Alpha"), QStringLiteral("Be<ta"), QStringLiteral("Gam>ma"),
                 QStringLiteral("Delta")};
    };
    const auto popup = [&](const char* aName) {
        return Surface()->findChild<QObject*>(QLatin1String(aName));
    };
    const auto opened = [](QObject* aPopup) {
        return aPopup != nullptr && aPopup->property("opened").toBool();
    };
    const auto clickItem = [&](const QString& aName) {
        QQuickItem* found = FindShown(window->contentItem(), aName);
        ASSERT_NE(found, nullptr) << aName.toStdString();
        ClickAt(found->mapToScene(QPointF(found->width() / 2, found->height() / 2)).toPoint());
    };
    // Presses the button aButton and, once the picker aName is open (the press's question
    // waits for it in a loop of its own), acts on it; true when it was acted on and is closed.
    const auto pick = [&](int aButton, const char* aName,
                          const std::function<void(QObject&)>& aAct) {
        bool acted = false;
        auto poll = std::make_shared<std::function<void(int)>>();
        *poll = [&, weak = std::weak_ptr(poll)](int aLeft) {
            if (QObject* shown = popup(aName); opened(shown)) {
                acted = true;
                aAct(*shown);
                return;
            }
            const auto next = weak.lock();
            if (aLeft > 0 && next) QTimer::singleShot(10, [next, aLeft] { (*next)(aLeft - 1); });
        };
        QTimer::singleShot(0, [poll] { (*poll)(1000); });
        ClickAt(button(aButton));
        return QTest::qWaitFor([&] { return acted && !opened(popup(aName)); }, 10000);
    };
    // "aBc": the font list opens after the press, without the names the tags cannot hold; the
    // first, preselected name can be chosen.
    EXPECT_TRUE(pick(4, "EditorFontPopup", [&](QObject& aPopup) {
        EXPECT_EQ(aPopup.property("names").toStringList(),
                  (QStringList{QStringLiteral("Alpha"), QStringLiteral("Delta")}));
        EXPECT_EQ(aPopup.property("x").toDouble(),
                  std::round(ed->TextEditor().Toolbar().Rects()[4].left()));
        EXPECT_FALSE(SaveWindowPicture(*window, QStringLiteral("editor-font-picker")).isNull());
        clickItem(QStringLiteral("font0"));
    }));
    EXPECT_EQ(item->GetRichText(), QStringLiteral("one <FN:Alpha>two</FN> three"));
    // "Size": Escape closes the list and changes nothing; 4 mm wraps the selection.
    Render();
    const QString before = item->GetRichText();
    EXPECT_TRUE(pick(5, "EditorSizePopup", [&](QObject&) {
        EXPECT_FALSE(SaveWindowPicture(*window, QStringLiteral("editor-size-picker")).isNull());
        Key(Qt::Key_Escape);
    }));
    EXPECT_EQ(item->GetRichText(), before);
    Render();
    EXPECT_TRUE(pick(5, "EditorSizePopup", [&](QObject&) { clickItem(QStringLiteral("size4")); }));
    EXPECT_TRUE(item->GetRichText().contains(QStringLiteral("<FS:4000>")))
        << item->GetRichText().toStdString();
}

// Each picker of the toolbar is asked through the document's dialogs after the press, the font
// list and the size menu under their buttons, and the answer is written to the selected
// characters; a cancel writes nothing.
TEST_F(EditorFMXTest, ToolbarPickersAskThroughTheDocumentsDialogs) {
    Open(800, 600);
    ShowRichToolbar(*ed, *doc);
    TScriptedDialogs& dialogs = InstallScripted(*doc);
    dialogs.FontAnswer = QStringLiteral("Alpha");
    dialogs.SizeAnswer = 4;
    dialogs.ColorAnswer = 0xFF12ABEFu;
    const struct {
        int Button;
        const char* Asked;
        const char* Written;
    } cases[] = {
        {4, "Font", "one <FN:Alpha>two</FN> three"},
        {5, "Size", "one <FS:4000>two</FS> three"},
        {6, "Color ff000000", "one <FC:12ABEF>two</FC> three"},
    };
    for (const auto& c : cases) {
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(std::string(c.Asked) + (ok ? " OK" : " cancelled"));
            TVLRBaseRichText* item = EditWithTwoSelected(*doc, *ed);
            ASSERT_NE(item, nullptr);
            Render();
            ASSERT_TRUE(ed->TextEditor().Toolbar().Visible());
            const QRectF rect = ed->TextEditor().Toolbar().Rects()[size_t(c.Button)];
            dialogs.Ok = ok;
            dialogs.Log.clear();
            dialogs.Buttons.clear();
            ClickAt(rect.center().toPoint());
            ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.Log.isEmpty(); }, 10000));
            EXPECT_EQ(dialogs.Log, QStringList{QString::fromLatin1(c.Asked)});
            if (c.Button != 6) EXPECT_EQ(dialogs.Buttons, QList<QRectF>{rect});
            EXPECT_EQ(item->GetRichText(),
                      ok ? QString::fromLatin1(c.Written) : QStringLiteral("one two three"));
        }
    }
}

} // namespace
} // namespace kvt::test
