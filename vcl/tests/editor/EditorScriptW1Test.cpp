// Scripted sessions on the editor control over a real document, driven through Qt Test's
// events as a user would: the zoom menu, the units button, the scroll bars and resizing the
// window, each checked on the geometry and on the painted surface.

#include "core/document/items/Item2D.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Act.h"
#include "core/foundation/Units.h"
#include "draw/document/Shared.h"
#include "draw/factory/Factory.h"
#include "vcl/editor/Editor.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

class EditorScriptW1Test : public ::testing::Test {
protected:
    EditorScriptW1Test() {
        doc.Measure()->SetLabelSizeMM(100, 60);
        auto* box = dynamic_cast<TVLR2DItem*>(TVLRFactory::AddRectangle(doc, 10, 10, 20, 10));
        box->SetFilled(true);
        box->SetBackColor(0xFF0000FF);
        ed.resize(800, 600);
        ed.show();
        ed.SetLabel(&doc);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&ed));
        Settle();
    }
    ~EditorScriptW1Test() override {
        ed.SetLabel(nullptr);
        TAct::Reset();
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // Opens the zoom menu with a click on the button's arrow and clicks the item of aTag.
    void ChooseZoom(int aTag) {
        QMenu* menu = ed.ZoomMenu();
        bool clicked = false;
        QTimer::singleShot(0, menu, [&] {
            for (QAction* a : menu->actions())
                if (a->isCheckable() && a->data().toInt() == aTag) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                    clicked = true;
                }
            if (!clicked) menu->close();
        });
        QToolButton* b = ed.ZoomButton();
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 3, b->height() / 2));
        Settle();
        EXPECT_TRUE(clicked) << aTag;
    }
    // Where the box's centre lands on the painted surface, and its colour there.
    QColor BoxColour() {
        QImage image(ed.Surface()->size(), QImage::Format_ARGB32_Premultiplied);
        ed.Surface()->Render(image);
        const TEditorGeometry& g = ed.Geometry();
        const QPoint p(g.ScreenMMX(20000), g.ScreenMMY(15000));
        if (!image.rect().contains(p)) return {};
        return image.pixelColor(p);
    }

    TVLRShared doc;
    TVLREditor ed;
};

TEST_F(EditorScriptW1Test, ZoomMenu) {
    const int32_t width100 = ed.Geometry().ScreenMMX(30000) - ed.Geometry().ScreenMMX(10000);
    struct Case {
        int Tag;
        TKVTZoom Zoom;
        QString Caption;
    };
    const Case cases[] = {
        {200, zm200, QStringLiteral("200 %")},
        {50, zm50, QStringLiteral("50 %")},
        {100, zm100, QStringLiteral("100 %")},
    };
    for (const Case& c : cases) {
        ChooseZoom(c.Tag);
        EXPECT_EQ(ed.Zoom(), c.Zoom) << c.Tag;
        EXPECT_EQ(ed.ZoomButton()->text(), c.Caption);
        const int32_t width = ed.Geometry().ScreenMMX(30000) - ed.Geometry().ScreenMMX(10000);
        EXPECT_NEAR(width, width100 * c.Tag / 100.0, 1.5) << c.Tag;
        EXPECT_EQ(BoxColour(), QColor(Qt::blue)) << c.Tag;
    }
    // The fit levels: the whole label in view, the menu checks the chosen item.
    ChooseZoom(3);
    EXPECT_EQ(ed.Zoom(), zmFitAll);
    ed.PopUpZoom();
    for (QAction* a : ed.ZoomMenu()->actions())
        if (a->isChecked()) {
            EXPECT_EQ(a->data().toInt(), 3);
        }
    EXPECT_FALSE(ed.HorzScroll()->isEnabled());
    EXPECT_FALSE(ed.VertScroll()->isEnabled());
}

TEST_F(EditorScriptW1Test, UnitsButton) {
    QStringList captions;
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(ed.UnitsButton(), Qt::LeftButton);
        Settle();
        captions << ed.UnitsButton()->text();
    }
    EXPECT_EQ(captions,
              (QStringList{SymUnit(unINCH, false), SymUnit(unCM, false), SymUnit(unMM, false)}));
    EXPECT_EQ(doc.Units(), unMM);
    // A drawing walks every unit.
    doc.SetEditorMode(emDrawing);
    const TKVTUnits drawing[] = {unINCH, unCM, unDM, unM, unFt, unYd, unMM};
    for (TKVTUnits u : drawing) {
        QTest::mouseClick(ed.UnitsButton(), Qt::LeftButton);
        Settle();
        EXPECT_EQ(doc.Units(), u);
        EXPECT_EQ(ed.UnitsButton()->text(), SymUnit(u, false));
    }
}

TEST_F(EditorScriptW1Test, ScrollBarsMoveTheDrawing) {
    ChooseZoom(500);
    QScrollBar* h = ed.HorzScroll();
    QScrollBar* v = ed.VertScroll();
    ASSERT_TRUE(h->isEnabled());
    ASSERT_TRUE(v->isEnabled());
    const int32_t x0 = ed.Geometry().ScreenMMX(20000);
    const int32_t y0 = ed.Geometry().ScreenMMY(15000);
    // A click in the track beyond the thumb pages on.
    QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(h->width() - 25, h->height() / 2));
    QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(v->width() / 2, v->height() - 25));
    Settle();
    EXPECT_GT(h->value(), 0);
    EXPECT_GT(v->value(), 0);
    EXPECT_EQ(ed.DScroll().sPosX, h->value());
    EXPECT_EQ(ed.DScroll().sPosY, v->value());
    EXPECT_EQ(ed.Geometry().ScreenMMX(20000), x0 - h->value());
    EXPECT_EQ(ed.Geometry().ScreenMMY(15000), y0 - v->value());
    // Back to the start: the box is painted where it was.
    h->setValue(0);
    v->setValue(0);
    Settle();
    EXPECT_EQ(ed.Geometry().ScreenMMX(20000), x0);
    EXPECT_EQ(BoxColour(), QColor(Qt::blue));
}

TEST_F(EditorScriptW1Test, ResizingRefitsAndResizesTheBars) {
    ChooseZoom(1); // fit the width
    const float narrow = ed.ZScale();
    const QString caption = ed.ZoomButton()->text();
    ed.resize(1200, 700);
    Settle();
    EXPECT_GT(ed.ZScale(), narrow);
    EXPECT_NE(ed.ZoomButton()->text(), caption);
    EXPECT_EQ(BoxColour(), QColor(Qt::blue));
    // At a fixed level a larger window needs less scrolling.
    ChooseZoom(400);
    const int max = ed.HorzScroll()->maximum();
    ed.resize(1400, 800);
    Settle();
    EXPECT_LT(ed.HorzScroll()->maximum(), max);
    EXPECT_EQ(ed.Surface()->width(), ed.width() - ed.BarExtent() - 12);
}

TEST_F(EditorScriptW1Test, RotateButtonTurnsTheSheetBothWays) {
    const TKVTAngle start = doc.Angle();
    QTest::mouseClick(ed.RotateButton(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(doc.Angle(), ag90);
    EXPECT_NE(doc.Angle(), start);
    // The label turned with it: 60 mm across now.
    EXPECT_EQ(ed.DScroll().wLab, 227);
    // The right button turns it back.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(3, 3), QCursor::pos(), Qt::NoModifier);
    QApplication::sendEvent(ed.RotateButton(), &menu);
    Settle();
    EXPECT_EQ(doc.Angle(), start);
}

TEST_F(EditorScriptW1Test, TextNoticeEditsFromTheEndAndSelectionEndsInput) {
    auto* text = TVLRFactory::AddText(doc, 40, 40);
    auto* t = dynamic_cast<IKVTText*>(text);
    ASSERT_NE(t, nullptr);
    t->SetText(QStringLiteral("Vellora"));
    struct Case {
        const char* Name;
        bool Selected;
        QString Text;
    };
    const Case cases[] = {
        {"selected text", true, QStringLiteral("Vellora")},
        {"no text object", false, QString()},
    };
    for (const Case& c : cases) {
        doc.Clear(TKVTClearOpts{cleSelection}, false);
        if (c.Selected) doc.SetSelection(text, isSelected);
        ed.Drw().aTxt = QStringLiteral("stale");
        ed.UpdateCtrl(chText, {});
        EXPECT_EQ(ed.Drw().aTxt, c.Text) << c.Name;
        EXPECT_EQ(ed.Drw().aPos, c.Text.size()) << c.Name; // the caret at the end
        EXPECT_EQ(ed.Drw().State(), dsEdit) << c.Name;
        // The next paint draws the items in the label state again.
        QImage image(ed.Surface()->size(), QImage::Format_ARGB32_Premultiplied);
        ed.Surface()->Render(image);
        EXPECT_EQ(ed.Drw().State(), dsLabel) << c.Name;
    }
    // Choosing the selection tool ends shape input: arrow, no insertion, no snap reference.
    TAct::fCurAction = eaLine;
    ed.UpdateCtrl(chCursor, {});
    ASSERT_TRUE(ed.Inserting());
    ed.Input().fRef.draw = true;
    TAct::fCurAction = eaSelection;
    ed.UpdateCtrl(chCursor, {});
    EXPECT_EQ(ed.CursorNumber(), 0);
    EXPECT_FALSE(ed.Inserting());
    EXPECT_FALSE(ed.Input().fRef.draw);
}

} // namespace
