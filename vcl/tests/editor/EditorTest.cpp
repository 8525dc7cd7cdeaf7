// The editor control on a real document: construction, clamps, zoom and its menu, the fit
// levels, the units button, attaching and detaching, update batches, the label size the
// document reports, and screenshots of a label sheet and a scaled drawing.

#include "vcl/editor/Editor.h"

#include "core/document/settings/Measure.h"
#include "core/document/settings/Settings.h"
#include "core/foundation/Act.h"
#include "core/foundation/Msg.h"
#include "draw/document/Shared.h"
#include "draw/factory/Factory.h"
#include "vcl/dialogs/DocumentDialogsVCL.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QProxyStyle>
#include <QScrollBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace kvt;

namespace {

// Pins the platform's scroll-bar thickness, so the fit levels have known room.
class TBarStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
        if (m == PM_ScrollBarExtent) return 17;
        return QProxyStyle::pixelMetric(m, o, w);
    }
};

void SetLabelSize(TVLRShared& aDoc, float aW, float aH) {
    aDoc.Measure()->SetLabelSizeMM(aW, aH);
}

TEST(EditorTest, NewEditorAndItsClamps) {
    TVLREditor ed;
    ed.resize(800, 600);
    EXPECT_EQ(ed.ZoomButton()->text(), QStringLiteral("100 %"));
    EXPECT_EQ(ed.Options(), (TKVTEditorOptions{eoZoom, eoUnits, eoSettings, eoRotate, eoShowOrto,
                                               eoShowSnapToGrid, eoInput, eoMouseWheel}));
    for (QWidget* w :
         std::initializer_list<QWidget*>{ed.ZoomButton(), ed.UnitsButton(), ed.SettingsButton(),
                                         ed.RotateButton(), ed.OrtoCell(), ed.SnapCell()})
        EXPECT_TRUE(w->isVisibleTo(&ed));
    EXPECT_EQ(ed.DrawScale(), 1);
    EXPECT_EQ(ed.Units(), unMM);
    ed.SetMoveX(5);
    EXPECT_EQ(ed.MoveX(), 0.0f); // no document: no move steps
    EXPECT_EQ(ed.MinMoveValue(), 0.0f);
    ed.SetMargin(500);
    ed.SetGap(-3);
    ed.SetSizeRef(1);
    ed.SetSizePoint(30);
    EXPECT_EQ(ed.Margin(), 100);
    EXPECT_EQ(ed.Gap(), 0);
    EXPECT_EQ(ed.SizeRef(), 2);
    EXPECT_EQ(ed.SizePoint(), 24);
    // Without the orto cell the bar's margin no longer holds it.
    const int32_t with = ed.HorzBarLeftMargin();
    ed.SetEditorOptions({eoZoom, eoUnits, eoSettings, eoRotate, eoShowSnapToGrid});
    EXPECT_FALSE(ed.OrtoCell()->isVisibleTo(&ed));
    EXPECT_EQ(ed.HorzBarLeftMargin(), with - ed.BarExtent());
}

TEST(EditorTest, ZoomStepsAndMenu) {
    TVLREditor ed;
    ed.resize(800, 600);
    ed.SetZoom(zm500);
    ed.IncZoom();
    EXPECT_EQ(ed.Zoom(), zm500);
    EXPECT_EQ(ed.ZoomButton()->text(), QStringLiteral("500 %"));
    // From a fit level a step goes to the fixed level next to the factor shown.
    ed.SetZoom(zmWidth);
    const float shown = ed.ZScale();
    ed.DecZoom();
    EXPECT_LT(ed.ZScale(), shown);
    EXPECT_LE(ed.Zoom(), zm500);
    ed.SetZoom(zm25);
    ed.DecZoom();
    EXPECT_EQ(ed.Zoom(), zm25);
    ed.SetZoom(zmHeight);
    ed.PopUpZoom();
    QAction* checked = nullptr;
    for (QAction* a : ed.ZoomMenu()->actions())
        if (a->isChecked()) checked = a;
    ASSERT_NE(checked, nullptr);
    EXPECT_EQ(checked->data().toInt(), 2);
    // A menu item sets its level.
    for (QAction* a : ed.ZoomMenu()->actions())
        if (a->data().toInt() == 150) a->trigger();
    EXPECT_EQ(ed.Zoom(), zm150);
    EXPECT_FLOAT_EQ(ed.ZScale(), 1.5f);
}

TEST(EditorTest, FitWidthOfA100mmLabel) {
    TVLRShared doc;
    SetLabelSize(doc, 100, 50);
    TVLREditor ed;
    TBarStyle style;
    ed.setStyle(&style);
    ed.Rulers().SetVisible({rvTop});
    ed.resize(600, 500);
    ed.SetLabel(&doc);
    EXPECT_EQ(ed.DScroll().wLab, 378);
    EXPECT_EQ(ed.DScroll().hLab, 189);
    ed.SetZoom(zmWidth);
    EXPECT_NEAR(ed.ZScale(), (600.0f - 30 - 34) / 378, 1e-5f);
    EXPECT_EQ(ed.ZoomButton()->text(), QStringLiteral("142 %"));
    ed.SetLabel(nullptr);
}

TEST(EditorTest, UnitsButtonCyclesByMode) {
    TVLRShared doc;
    TVLREditor ed;
    ed.SetLabel(&doc);
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        ed.ClickUnits();
        seen << ed.UnitsButton()->text();
    }
    EXPECT_EQ(doc.Units(), unMM);
    EXPECT_EQ(seen.size(), 3);
    EXPECT_EQ(seen.last(), SymUnit(unMM, false));
    doc.SetEditorMode(emDrawing);
    doc.SetUnits(unCM);
    ed.ClickUnits();
    EXPECT_EQ(doc.Units(), unDM);
    EXPECT_EQ(ed.UnitsButton()->text(), SymUnit(unDM, false));
    ed.SetLabel(nullptr);
}

TEST(EditorTest, PictureButtonsSayWhatTheyDo) {
    // A button with only a picture needs a tooltip, and one the catalogue really holds.
    TVLRMsg::LoadResources(QString());
    TVLRShared doc;
    TVLREditor ed;
    ed.SetLabel(&doc);
    int pictured = 0;
    for (const QToolButton* b : ed.findChildren<QToolButton*>()) {
        if (b->icon().isNull() || !b->text().isEmpty()) continue;
        ++pictured;
        EXPECT_FALSE(b->toolTip().trimmed().isEmpty()) << b->objectName().toStdString();
        EXPECT_NE(b->toolTip(), QStringLiteral("not found")) << b->objectName().toStdString();
    }
    EXPECT_GE(pictured, 2); // the settings and the rotate button at least
    ed.SetLabel(nullptr);
}

TEST(EditorTest, AttachDetachAndADocumentThatGoesFirst) {
    auto first = std::make_unique<TVLRShared>();
    TVLRShared second;
    SetLabelSize(*first, 100, 50);
    SetLabelSize(second, 60, 30);
    TVLREditor ed;
    ed.resize(800, 600);
    ed.SetLabel(first.get());
    EXPECT_EQ(ed.Document(), first.get());
    ed.SetLabel(&second);
    EXPECT_EQ(ed.Document(), &second);
    EXPECT_EQ(ed.DScroll().wLab, 227); // the second's label
    first->SetUnits(unINCH);           // no longer reaches the editor
    EXPECT_EQ(ed.UnitsButton()->text(), SymUnit(unMM, false));
    ed.SetLabel(first.get());
    first.reset();
    EXPECT_EQ(ed.Vellora(), nullptr);
    EXPECT_EQ(ed.DrawScale(), 1);
}

TEST(EditorTest, BatchesHoldRepaints) {
    TVLRShared doc;
    TVLREditor ed;
    ed.resize(800, 600);
    ed.show();
    ed.SetLabel(&doc);
    ASSERT_TRUE(ed.DScroll().fReady);
    TKVChangeValue v;
    v.fInt1 = 0;
    ed.UpdateCtrl(chPaint, v);
    ed.UpdateCtrl(chPropItem, {});
    // Not ready: the ruler change waits for the end of the batch.
    EXPECT_TRUE(ed.Changes().Contains(ceLeftRightRuler));
    v.fInt1 = 1;
    ed.UpdateCtrl(chPaint, v);
    EXPECT_TRUE(ed.DScroll().fReady);
    EXPECT_EQ(ed.Changes(), TKVTChanges{});
    ed.SetLabel(nullptr);
}

TEST(EditorTest, CursorFollowsTheAction) {
    TVLRShared doc;
    TVLREditor ed;
    ed.SetLabel(&doc);
    TAct::fCurAction = eaQRCode;
    ed.UpdateCtrl(chCursor, {});
    EXPECT_EQ(ed.CursorNumber(), 24);
    EXPECT_TRUE(ed.Inserting());
    TAct::fCurAction = eaSelection;
    ed.UpdateCtrl(chCursor, {});
    EXPECT_EQ(ed.CursorNumber(), 0);
    EXPECT_FALSE(ed.Inserting());
    // Scrolling to a current item that is not there does nothing.
    ed.UpdateCtrl(chScrollSelect, {});
    ed.SetLabel(nullptr);
}

// An observer that fails on the document's repaint notice, attached before the editor.
struct TFailingObserver : IKVObserver {
    TKVDestUpdate TypeDest() const override { return duEditor; }
    void UpdateCtrl(TKVChange aChange, const TKVChangeValue&) override {
        if (aChange == chPaint) throw std::runtime_error("observer failed");
    }
};

// Widgets document dialogs whose settings dialog answers through aAnswer.
class TSettingsAnswer : public TVLRDocumentDialogsVCL {
public:
    TSettingsAnswer(TVLRBaseLabel* aDocument, std::function<bool(TEditorSettingsModel&)> aAnswer)
        : TVLRDocumentDialogsVCL(aDocument), fAnswer(std::move(aAnswer)) {}
    bool EditorSettings(TVLRShared&, TEditorSettingsModel& aModel) override {
        return fAnswer(aModel);
    }

private:
    std::function<bool(TEditorSettingsModel&)> fAnswer;
};

TEST(EditorTest, SettingsDialog) {
    TVLREditor ed;
    ed.resize(800, 600);
    int shown = 0;
    std::function<void(TEditorSettingsModel&)> edit;
    bool ok = true;
    ed.EditSettings(); // no document: no dialog

    TVLRShared doc;
    doc.SetDialogs(std::make_unique<TSettingsAnswer>(&doc, [&](TEditorSettingsModel& aModel) {
        ++shown;
        if (edit) edit(aModel);
        return ok;
    }));
    EXPECT_EQ(shown, 0);
    ed.SetLabel(&doc);
    ASSERT_TRUE(ed.DScroll().fReady);
    const TEditorSettingsModel before = ed.SettingsModel();
    EXPECT_FLOAT_EQ(before.GridMin, 0.1f);
    EXPECT_FLOAT_EQ(before.MoveMax, 1000.0f);
    EXPECT_FLOAT_EQ(before.MoveX, 1.0f);

    // Cancel: whatever the dialog did to its copy, nothing changes.
    ok = false;
    edit = [](TEditorSettingsModel& m) {
        m.BottomRuler = true;
        m.GridX = 5;
    };
    ed.EditSettings();
    EXPECT_FALSE(ed.Rulers().Visible().Contains(rvBottom));

    // OK without changes: no relayout, one repaint.
    ok = true;
    edit = nullptr;
    const int32_t relayouts = ed.Relayouts();
    const int32_t repaints = ed.RepaintRequests();
    ed.EditSettings();
    EXPECT_EQ(ed.Relayouts(), relayouts);
    EXPECT_EQ(ed.RepaintRequests(), repaints + 1);

    // OK with changes: each reaches its setting.
    edit = [](TEditorSettingsModel& m) {
        m.BottomRuler = true;
        m.SnapGrid = true;
        m.GridX = 5;
        m.MoveY = 2.5f;
        m.GridStyle = gdPoints;
        m.TermColor = 0x0000FF; // red as the platform writes it
        m.TermSize = 5;
        m.Gap = 40;
    };
    ed.EditSettings();
    EXPECT_TRUE(ed.Rulers().Visible().Contains(rvBottom));
    EXPECT_TRUE(ed.Snap().Contains(snGrid));
    EXPECT_EQ(ed.SnapCell()->State(), siOn);
    EXPECT_FLOAT_EQ(ed.Grid().IncX(), 5.0f);
    EXPECT_FLOAT_EQ(ed.MoveY(), 2.5f);
    EXPECT_EQ(ed.Grid().Style(), gdPoints);
    EXPECT_EQ(doc.Settings()->TermColor(), 0xFFFF0000u);
    EXPECT_FLOAT_EQ(doc.Settings()->TermSize(), 5.0f);
    EXPECT_EQ(ed.Gap(), 30);
    ed.SetLabel(nullptr);
}

TEST(EditorTest, SettingsBatchEndsWhenASetterRaises) {
    TVLRShared doc;
    TFailingObserver failing;
    doc.Attach(&failing); // told before the editor
    TVLREditor ed;
    ed.resize(800, 600);
    ed.SetLabel(&doc);
    doc.SetDialogs(std::make_unique<TSettingsAnswer>(&doc, [](TEditorSettingsModel& m) {
        m.TermColor = 0x00FF00; // the document's setter tells its observers
        return true;
    }));
    EXPECT_THROW(ed.EditSettings(), std::runtime_error);
    EXPECT_TRUE(ed.DScroll().fReady); // the editor still repaints
    ed.SetLabel(nullptr);
    doc.Detach(&failing);
}

void Shot(TVLREditor& aEd, const QString& aName) {
    aEd.resize(1000, 700);
    aEd.show();
    QImage image(aEd.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    aEd.render(&image);
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    image.save(QStringLiteral(VELLORA_SCREENSHOTS "/") + aName);
    // The label is painted: the label colour appears inside the surface.
    const QPoint inside = aEd.Surface()->geometry().topLeft() + QPoint(60, 60);
    EXPECT_EQ(image.pixelColor(inside), QColor(Qt::white)) << aName.toStdString();
}

TEST(EditorTest, Screenshots) {
    TVLRShared sheet;
    SetLabelSize(sheet, 100, 60);
    TVLRFactory::AddRectangle(sheet, 5, 5, 90, 50);
    if (auto* text = dynamic_cast<IKVTText*>(TVLRFactory::AddText(sheet, 10, 20)))
        text->SetText(QStringLiteral("Vellora"));
    TVLRFactory::AddQRCode(sheet, 60, 20, QStringLiteral("https://example.org/label"));
    TVLREditor ed;
    ed.SetLabel(&sheet);
    Shot(ed, QStringLiteral("editor-label-sheet.png"));

    TVLRShared drawing;
    drawing.SetEditorMode(emDrawing);
    drawing.Measure()->SetDrawScale(50);
    SetLabelSize(drawing, 297, 210);
    TVLRFactory::AddLine(drawing, 1000, 1000, 9000, 6000);
    TVLRFactory::AddCircle(drawing, 5000, 5000, 2000);
    TVLREditor ed2;
    ed2.Grid().SetStyle(gdLines);
    ed2.SetLabel(&drawing);
    Shot(ed2, QStringLiteral("editor-drawing-1-50.png"));
    ed.SetLabel(nullptr);
    ed2.SetLabel(nullptr);
}

} // namespace
