// The Quick editor in a window (offscreen, software scene graph) on a real VelloraDocument:
// the placed sub-controls, attaching, the zoom combo and the fit levels, notices, coordinates,
// keys and pointer input through QTest, the status cells and glyph buttons, and screenshots.

#include "fmx/editor/EditorFMX.h"

#include "core/document/items/Item.h"
#include "core/document/items/LibSymbol.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Act.h"
#include "core/symbols/SymbolDefinition.h"
#include "draw/tests/document/SharedFixture.h"
#include "fmx/controls/InfoEdFMX.h"
#include "fmx/controls/ResButtonFMX.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/editor/BackEditorFMX.h"
#include "fmx/tests/editor/EditorFixtureFMX.h"

#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <functional>

namespace kvt::test {
namespace {

// The document's dialogs with a symbol picker that answers through OnPick.
class TPickingDialogs : public TScriptedDialogs {
public:
    std::optional<std::unique_ptr<TVLRBaseLibSymbol>> PickSymbol(TVLRShared& aDocument,
                                                                 QString& aCategory) override {
        return OnPick(aDocument, aCategory);
    }
    std::function<std::optional<std::unique_ptr<TVLRBaseLibSymbol>>(TVLRShared&, QString&)> OnPick;
};

TEST_F(EditorFMXTest, SubControlsOnTheGridByOptions) {
    Open();
    struct TCase {
        QQuickItem* Item;
        QRectF Default;
    };
    const TCase cases[] = {
        {Surface(), {0, 0, 578, 378}},
        {ed->ZoomCombo(), {0, 378, 70, 22}},
        {ed->UnitsButton(), {70, 378, 30, 22}},
        {ed->OrtoCell(), {100, 378, 22, 22}},
        {ed->HorzScroll(), {122, 378, 456, 22}},
        {ed->SnapCell(), {578, 378, 22, 22}},
        {ed->SettingsButton(), {578, 0, 22, 22}},
        {ed->RotateButton(), {578, 22, 22, 22}},
        {ed->VertScroll(), {578, 44, 22, 334}},
    };
    for (const TCase& c : cases) {
        ASSERT_NE(c.Item, nullptr);
        EXPECT_EQ(Rect(c.Item), c.Default) << c.Item->metaObject()->className();
        EXPECT_TRUE(c.Item->isVisible());
    }
    ed->SetOptionsValue(0);
    EXPECT_EQ(Rect(Surface()), QRectF(0, 0, 578, 378));
    for (QQuickItem* hidden : std::initializer_list<QQuickItem*>{
             ed->ZoomCombo(), ed->UnitsButton(), ed->OrtoCell(), ed->SnapCell(),
             ed->SettingsButton(), ed->RotateButton()})
        EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(ed->HorzScroll()->isVisible());
    EXPECT_TRUE(ed->VertScroll()->isVisible());
    EXPECT_EQ(Rect(ed->HorzScroll()), QRectF(0, 378, 578, 22));
    // The low eight bits are the default set; without the snap cell its column stays.
    ed->SetOptionsValue(0xFF & ~(1 << eoShowSnapToGrid));
    EXPECT_FALSE(ed->SnapCell()->isVisible());
    EXPECT_EQ(Rect(ed->VertScroll()), QRectF(578, 44, 22, 334));
    EXPECT_EQ(Rect(ed->HorzScroll()), QRectF(122, 378, 456, 22));
    // A tenth control is neither placed nor parented.
    QQuickItem extra;
    ed->AddControl(&extra, 0, 0, 1, 1);
    EXPECT_EQ(ed->LayoutGrid().CellCount(), 9);
    EXPECT_EQ(extra.parentItem(), nullptr);
}

TEST_F(EditorFMXTest, DocumentsAttachAndGo) {
    Open();
    // Counted over what watches a document without an editor: its own QML parts.
    TVelloraFMX other;
    const int32_t own = other.ObserverCount();
    EXPECT_EQ(doc->ObserverCount(), own + 1);
    ed->SetVelloraFMX(&other);
    EXPECT_EQ(doc->ObserverCount(), own);
    EXPECT_EQ(other.ObserverCount(), own + 1);
    {
        auto gone = std::make_unique<TVelloraFMX>();
        ed->SetVelloraFMX(gone.get());
        EXPECT_EQ(other.ObserverCount(), own);
    }
    EXPECT_EQ(ed->VelloraFMX(), nullptr);
    EXPECT_EQ(root->findChild<TVLREditorFMX*>()->property("vellora").value<QObject*>(), nullptr);
    const QImage picture = Render();
    EXPECT_EQ(picture.pixelColor(300, 200), QColor(0xC0, 0xC0, 0xC0));
    // Assign copies the document attached, with the settings.
    TVLREditorFMX copy;
    ed->SetVelloraFMX(doc);
    ed->SetMargin(30);
    ed->SetGap(12);
    copy.Assign(*ed);
    EXPECT_EQ(copy.VelloraFMX(), doc);
    EXPECT_EQ(doc->ObserverCount(), own + 2);
    EXPECT_EQ(copy.Gap(), 12);
    copy.SetVelloraFMX(nullptr);
    EXPECT_EQ(doc->ObserverCount(), own + 1);
}

TEST_F(EditorFMXTest, ZoomComboAndFitLevels) {
    Open();
    const QStringList& items = ed->ZoomItems();
    ASSERT_EQ(items.size(), 18);
    EXPECT_EQ(items[0], QStringLiteral("25 %"));
    EXPECT_EQ(items[13], QStringLiteral("500 %"));
    EXPECT_EQ(items[14], QStringLiteral("     "));
    EXPECT_EQ(items.mid(15), (QStringList{QStringLiteral("Width"), QStringLiteral("Height"),
                                          QStringLiteral("Fit")}));
    EXPECT_EQ(ed->ZoomCombo()->property("currentIndex").toInt(), 3);
    const QStringList before = items;
    ed->FillLanguage();
    EXPECT_EQ(ed->ZoomItems().mid(0, 15), before.mid(0, 15));
    // The blank item changes nothing; a level already in use relays nothing out.
    const int32_t layouts = ed->Relayouts();
    ed->zoomChosen(14);
    ed->SetZoom(zm100);
    EXPECT_EQ(ed->Zoom(), zm100);
    EXPECT_EQ(ed->Relayouts(), layouts);
    // "Width": 600 − 30 − 44 − 18 (left ruler) for a label of 300 pixels.
    doc->Measure()->SetLabelSizeMM(79.375f, 50);
    EXPECT_EQ(Geom().Scroll().wLab, 300);
    ed->zoomChosen(15);
    EXPECT_EQ(ed->Zoom(), zmWidth);
    EXPECT_FLOAT_EQ(ed->ZScale(), 508.0f / 300.0f);
    EXPECT_EQ(Geom().Scroll().wScaleLab, 508);
    // The combo follows code and Ctrl+wheel.
    ed->SetZoom(zm200);
    EXPECT_EQ(ed->ZoomCombo()->property("currentIndex").toInt(), 7);
    QWheelEvent wheel(QPointF(100, 100), window->mapToGlobal(QPointF(100, 100)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Surface(), &wheel);
    EXPECT_EQ(ed->Zoom(), zm250);
    EXPECT_EQ(ed->ZoomCombo()->property("currentIndex").toInt(), 8);
    // A view with no room left keeps a positive factor.
    ed->SetZoom(zmFitAll);
    window->resize(60, 60);
    EXPECT_GE(ed->ZScale(), 0.05f);
    EXPECT_GT(Geom().BaseMMX(40), Geom().BaseMMX(20));
}

TEST_F(EditorFMXTest, CentredLabelMargins) {
    Open();
    doc->Measure()->SetLabelSizeMM(50, 30);
    ed->SetLabelPos(lbCenter);
    const auto& s = Geom().Scroll();
    const int32_t free = 578 - s.wScaleLab - s.lRuler - s.rRuler;
    EXPECT_LE(std::abs(s.marginLeft - s.marginRight), 1);
    EXPECT_EQ(s.marginLeft + s.marginRight, free);
    // A label that fits disables both bars at offset 0.
    EXPECT_FALSE(ed->HorzBar().Enabled);
    EXPECT_FALSE(ed->VertBar().Enabled);
    EXPECT_EQ(s.sPosX, 0);
    EXPECT_EQ(s.sPosY, 0);
    EXPECT_FALSE(ed->HorzScroll()->isEnabled());
}

TEST_F(EditorFMXTest, Coordinates) {
    Open();
    ed->Rulers().SetVisible({});
    doc->Measure()->SetLabelSizeMM(100, 80);
    EXPECT_EQ(Geom().DpiX(), 96);
    EXPECT_EQ(Geom().BaseMMX(15), 0);
    EXPECT_EQ(Geom().BaseMMX(111), 25400);
    struct TUnitCase {
        TKVTUnits Units;
        int64_t Scale;
        float World;
    };
    const TUnitCase units[] = {{unMM, 1, 25.4f}, {unINCH, 1, 1.0f}, {unCM, 1, 2.54f}};
    for (const TUnitCase& c : units) {
        doc->SetUnits(c.Units);
        EXPECT_NEAR(Geom().WorldX(96, false), c.World, 1e-4f) << int(c.Units);
        EXPECT_EQ(ed->UnitsCaption(), SymUnit(c.Units, false));
    }
    doc->SetUnits(unMM);
    // A drawing scale multiplies base values; metres follow it.
    Geom().SetDrawScale(100);
    EXPECT_EQ(Geom().BaseMMX(111), 100 * 25400);
    Geom().SetUnits(unM);
    EXPECT_NEAR(Geom().WorldX(96, false), 2.54f, 1e-4f);
    Geom().SetDrawScale(1);
    Geom().SetUnits(unMM);
    // Grid snapping of the current point, 5 mm steps.
    ed->Grid().SetIncX(5);
    ed->Grid().SetIncY(5);
    const std::pair<int64_t, int64_t> snaps[] = {
        {7499, 5000}, {7500, 5000}, {7501, 10000}, {-7501, -5000}};
    for (const auto& [in, out] : snaps) {
        ed->Input().fBaseX = in;
        ed->Input().fBaseY = in;
        ed->Input().AdjustGrid();
        EXPECT_EQ(ed->Input().fBaseX, out) << in;
        EXPECT_EQ(ed->Input().fBaseY, out) << in;
    }
    // A zero-size surface changes nothing.
    const int32_t layouts = ed->Relayouts();
    window->resize(10, 300);
    EXPECT_EQ(ed->Relayouts(), layouts);
    // The mouse filter is off until enabled.
    EXPECT_FALSE(ed->EnabledMouseFilter());
    ed->SetEnabledMouseFilter(true);
    EXPECT_TRUE(ed->Input().MouseFilter().Enabled());
}

// The units button changes the document's units: QML reading the document's units is told.
TEST_F(EditorFMXTest, TheUnitsButtonTellsTheDocumentsUnits) {
    Open();
    QSignalSpy told(doc, &TVelloraFMX::unitsChanged);
    const int before = doc->property("units").toInt();
    QQuickItem* button = ed->UnitsButton();
    ASSERT_NE(button, nullptr);
    ClickAt(button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return doc->Units() != before; }, 2000));
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(doc->property("units").toInt(), int(doc->Units()));
}

TEST_F(EditorFMXTest, NoticesFromTheDocument) {
    Open();
    doc->Measure()->SetLabelSizeMM(100, 80);
    int32_t repaints = ed->RepaintRequests();
    ed->UpdateCtrl(chClearSelect, {});
    EXPECT_EQ(ed->RepaintRequests(), repaints);
    EXPECT_EQ(ed->Drw().State(), dsLabel);
    // An update batch drops repaints, its end repaints once.
    TKVChangeValue begin;
    begin.fInt1 = 0;
    ed->UpdateCtrl(chPaint, begin);
    ed->UpdateCtrl(chPropItem, {});
    EXPECT_EQ(ed->RepaintRequests(), repaints);
    TKVChangeValue end;
    end.fInt1 = 1;
    ed->UpdateCtrl(chPaint, end);
    EXPECT_EQ(ed->RepaintRequests(), repaints + 1);
    // A drawing action from the document prepares the input and the cross.
    doc->SetAction(eaLine);
    EXPECT_TRUE(ed->Inserting());
    EXPECT_EQ(Surface()->cursor().shape(), Qt::CrossCursor);
    doc->SetAction(eaSelection);
    EXPECT_FALSE(ed->Inserting());
    // The symbol picker: Cancel and OK without a symbol reset the action, the cursor stays.
    struct TPick {
        bool Ok;
        bool WithSymbol;
        bool Result;
    };
    const TPick picks[] = {{false, false, false}, {true, false, false}, {true, true, true}};
    auto owned = std::make_unique<TPickingDialogs>();
    TPickingDialogs& dialogs = *owned;
    doc->SetDialogs(std::move(owned));
    for (const TPick& p : picks) {
        dialogs.OnPick =
            [&p](TVLRShared&,
                 QString& aCategory) -> std::optional<std::unique_ptr<TVLRBaseLibSymbol>> {
            aCategory = QStringLiteral("Arrows");
            if (!p.Ok) return std::nullopt;
            if (!p.WithSymbol) return std::unique_ptr<TVLRBaseLibSymbol>();
            auto s = std::make_unique<TVLRLibSymbol>();
            s->SetGuid(QStringLiteral("{5C1D2E3F-0000-4000-8000-000000000002}"));
            s->SetName(QStringLiteral("North"));
            return std::optional<std::unique_ptr<TVLRBaseLibSymbol>>(std::move(s));
        };
        doc->SetAction(eaLine);
        ed->SetCursor(0);
        const int32_t symbols = doc->GetSymbolCount();
        ed->UpdateCtrl(chSelSymbol, {});
        EXPECT_EQ(doc->GetSymbolCount(), symbols + (p.Result ? 1 : 0));
        if (!p.Result) {
            EXPECT_EQ(TAct::fCurAction, eaSelection);
            EXPECT_EQ(ed->CursorNumber(), 0);
            EXPECT_EQ(ed->LastCategory(), QString());
        } else {
            EXPECT_EQ(ed->CursorNumber(), 10); // the cross, ready to place it
            EXPECT_EQ(ed->LastCategory(), QStringLiteral("Arrows"));
        }
    }
}

// An editor let go (a Loader switched off) while its symbol picker runs its own event loop
// stays until the picked symbol has been placed, then goes: nothing runs on a freed editor.
TEST_F(EditorFMXTest, AnEditorLetGoDuringTheSymbolPickerGoesAfterIt) {
    Open();
    auto owned = std::make_unique<TPickingDialogs>();
    TPickingDialogs& dialogs = *owned;
    doc->SetDialogs(std::move(owned));
    QPointer<QObject> editor(ed);
    // The document may go with the editor that holds it.
    const QPointer<TVelloraFMX> document(doc);
    bool aliveInPicker = false;
    dialogs.OnPick = [&](TVLRShared&,
                         QString& aCategory) -> std::optional<std::unique_ptr<TVLRBaseLibSymbol>> {
        editor->deleteLater();
        // What the picker's event loop does with the deletion meanwhile.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        aliveInPicker = !editor.isNull();
        aCategory = QStringLiteral("Arrows");
        auto s = std::make_unique<TVLRLibSymbol>();
        s->SetGuid(QStringLiteral("{5C1D2E3F-0000-4000-8000-000000000003}"));
        s->SetName(QStringLiteral("South"));
        return std::optional<std::unique_ptr<TVLRBaseLibSymbol>>(std::move(s));
    };
    const int32_t symbols = doc->GetSymbolCount();
    ed->UpdateCtrl(chSelSymbol, {});
    EXPECT_TRUE(aliveInPicker);
    EXPECT_EQ(doc->GetSymbolCount(), symbols + 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
    ed = nullptr;
    if (document) document->SetAction(eaSelection);
}

TEST_F(EditorFMXTest, KeysOnTheSurface) {
    Open(800, 600);
    doc->Measure()->SetLabelSizeMM(100, 80);
    Surface()->forceActiveFocus();
    // Two lines to cycle through, in a document that cannot be edited.
    doc->SetAction(eaLine);
    for (QPoint mm : {QPoint(10, 10), QPoint(40, 10), QPoint(10, 30), QPoint(40, 30)}) {
        if (mm == QPoint(10, 30)) doc->SetAction(eaLine);
        Click(Px(mm.x() * 1000, mm.y() * 1000));
    }
    doc->SetAction(eaSelection);
    ASSERT_EQ(doc->GetItemsCount(), 2);
    doc->setEditable(false);
    doc->ClearSelection(true);
    doc->SetSelection(doc->GetItem(1), isSelected);
    struct TKey {
        int Key;
        Qt::KeyboardModifiers Mods;
        int32_t Selected; // item number
    };
    const TKey tabs[] = {{Qt::Key_Tab, {}, 2},
                         {Qt::Key_Backtab, Qt::ShiftModifier, 1},
                         {Qt::Key_Tab, Qt::ControlModifier, 2}};
    ASSERT_TRUE(Surface()->hasActiveFocus());
    for (const TKey& k : tabs) {
        Key(k.Key, k.Mods);
        ASSERT_NE(doc->Select(), nullptr);
        EXPECT_EQ(doc->Select(), doc->GetItem(k.Selected)) << k.Key;
        EXPECT_TRUE(Surface()->hasActiveFocus());
    }
    doc->setEditable(true);
    // F9 twice: snap set and cell as before.
    const TKVTSnapOptions snap = ed->Snap();
    Key(Qt::Key_F9);
    EXPECT_EQ(ed->SnapCell()->State(), siOn);
    Key(Qt::Key_F9);
    EXPECT_EQ(ed->Snap(), snap);
    EXPECT_EQ(ed->SnapCell()->State(), siOff);
    // Arrows without Ctrl or Shift, Ctrl+X: nothing moves.
    const TKVTPto p1 = doc->Select()->GetPoint(1);
    Key(Qt::Key_Right);
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(doc->Select()->GetPoint(1).bX, p1.bX);
    EXPECT_EQ(doc->GetItemsCount(), 2);
    Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(doc->Select()->GetPoint(1).bX, p1.bX + 1000);
    // Typed coordinates: an absolute point, then one relative to it.
    doc->SetAction(eaLine);
    Type(QStringLiteral("10,10"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("@5,-2.5"));
    Key(Qt::Key_Return);
    ASSERT_EQ(doc->GetItemsCount(), 3);
    TVLRBaseItem* typed = doc->GetItem(3);
    EXPECT_EQ(typed->GetPoint(1).bX, 10000);
    EXPECT_EQ(typed->GetPoint(1).bY, 10000);
    EXPECT_EQ(typed->GetPoint(2).bX, 15000);
    EXPECT_EQ(typed->GetPoint(2).bY, 7500);
}

TEST_F(EditorFMXTest, ScriptedDrawingOnTheGrid) {
    Open(800, 600);
    doc->Measure()->SetLabelSizeMM(100, 80);
    // A rectangle and a line.
    doc->SetAction(eaRectangle);
    Click(Px(20000, 20000));
    Click(Px(40000, 35000));
    ASSERT_EQ(doc->GetItemsCount(), 1);
    doc->SetAction(eaLine);
    Click(Px(60000, 20000));
    Click(Px(70000, 30000));
    doc->SetAction(eaSelection);
    ASSERT_EQ(doc->GetItemsCount(), 2);
    // A rubber band right and down selects both.
    Drag(Px(10000, 10000), Px(90000, 60000));
    EXPECT_EQ(doc->SelectionCount(), 2);
    // Dragged by 10 mm on a 5 mm grid, then undone.
    ed->Grid().SetIncX(5);
    ed->Grid().SetIncY(5);
    ed->SetSnap({snGrid});
    const TKVTPto before = doc->GetItem(1)->GetPoint(1);
    Drag(Px(25000, 20000), Px(35000, 30000));
    // The group goes as far as the pointer went from the press, in whole grid steps.
    const TKVTPto after = doc->GetItem(1)->GetPoint(1);
    EXPECT_EQ(after.bX, before.bX + 10000);
    EXPECT_EQ(after.bY, before.bY + 10000);
    doc->Undo();
    EXPECT_EQ(doc->GetItem(1)->GetPoint(1).bX, before.bX);
    EXPECT_EQ(doc->GetItem(1)->GetPoint(1).bY, before.bY);
}

TEST_F(EditorFMXTest, PointerEdgesAndButtons) {
    Open();
    doc->Measure()->SetLabelSizeMM(300, 200);
    QStringList events;
    QObject::connect(ed, &TVLREditorFMX::mouseDown,
                     [&](int b, int, double, double) { events << QString::number(b); });
    // The surface's last pixel takes the press; the next one is the bar's.
    ClickAt(QPoint(577, 100));
    ClickAt(QPoint(578, 100));
    ClickAt(QPoint(100, 100), Qt::MiddleButton);
    EXPECT_EQ(events,
              (QStringList{QString::number(Qt::LeftButton), QString::number(Qt::MiddleButton)}));
    // Without eoMouseWheel the wheel passes on.
    ed->SetOptionsValue(ed->OptionsValue() & ~(1 << eoMouseWheel));
    QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    wheel.setAccepted(true);
    QCoreApplication::sendEvent(Surface(), &wheel);
    EXPECT_FALSE(wheel.isAccepted());
    EXPECT_EQ(ed->Zoom(), zm100);
}

TEST(EditorControlsTest, StatusCellPictures) {
    struct TCase {
        TKVTTypeInfo Type;
        TKVTStateInfo State;
        QColor Fill;
        QColor Stroke;
        QPoint OnStroke;
    };
    const TCase cases[] = {
        {tiSnapToGrid, siOn, QColor(0xFF, 0xFF, 0xFF), QColor(0, 0, 0xFF), {11, 3}},
        {tiSnapToGrid, siOff, QColor(0xC0, 0xC0, 0xC0), QColor(0x80, 0x80, 0x80), {11, 3}},
        {tiOrto, siOn, QColor(0xFF, 0xFF, 0xFF), QColor(0, 0, 0xFF), {5, 2}},
        {tiOrto, siOff, QColor(0xC0, 0xC0, 0xC0), QColor(0x80, 0x80, 0x80), {13, 10}},
    };
    for (const TCase& c : cases) {
        QImage image(22, 22, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        TVLRInfoEdFMX::PaintCell(p, c.Type, c.State, 22, 22);
        p.end();
        EXPECT_EQ(image.pixelColor(20, 5), c.Fill) << int(c.Type) << int(c.State);
        EXPECT_EQ(image.pixelColor(c.OnStroke), c.Stroke) << int(c.Type) << int(c.State);
        // The red centre square of snapping switched on: 4 × 4 from (9, 9).
        const bool red = c.Type == tiSnapToGrid && c.State == siOn;
        EXPECT_EQ(image.pixelColor(9, 9) == QColor(0xFF, 0, 0), red);
        EXPECT_EQ(image.pixelColor(12, 12) == QColor(0xFF, 0, 0), red);
        EXPECT_NE(image.pixelColor(13, 13), QColor(0xFF, 0, 0));
    }
    QImage none(22, 22, QImage::Format_ARGB32);
    none.fill(Qt::transparent);
    QPainter p(&none);
    TVLRInfoEdFMX::PaintCell(p, tiOrto, siNone, 22, 22);
    EXPECT_EQ(none.pixelColor(11, 11).alpha(), 0);
    // A cell in siNone keeps it.
    TVLRInfoEdFMX cell(nullptr, tiOrto);
    cell.SetState(siNone);
    cell.SetState(siOn);
    EXPECT_EQ(cell.State(), siNone);
}

TEST(EditorControlsTest, GlyphButtonsFindTheirPictures) {
    TResButtonFMX button;
    button.SetResName(QStringLiteral("settings"));
    EXPECT_FALSE(button.Glyph().isNull());
    EXPECT_EQ(button.Reads(), 1);
    button.SetResName(QStringLiteral("settings"));
    EXPECT_EQ(button.Reads(), 1);
    button.SetResName(QString());
    EXPECT_TRUE(button.Glyph().isNull());
    button.SetResName(QStringLiteral("Rotate"));
    EXPECT_FALSE(button.Glyph().isNull());
    try {
        button.SetResName(QStringLiteral("x"));
        ADD_FAILURE() << "no error for an unknown name";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("RCDATA resource \"x\" not found."));
    }
    EXPECT_EQ(button.ResName(), QStringLiteral("x"));
    EXPECT_FALSE(button.Glyph().isNull()); // the previous glyph stays
}

TEST(EditorSmokeTest, EditorWithADocumentLoads) {
    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    EXPECT_TRUE(QmlSmoke(engine,
                         QStringLiteral("import QtQuick\nimport Vellora\n"
                                        "VelloraEditor { width: 300; height: 200;\n"
                                        "  vellora: VelloraDocument {} }\n"),
                         root));
}

TEST_F(EditorFMXTest, Screenshots) {
    Open(800, 600);
    doc->Measure()->SetLabelSizeMM(100, 60);
    doc->SetAction(eaRectangle);
    Click(Px(10000, 10000));
    Click(Px(60000, 40000));
    doc->SetAction(eaEllipse);
    Click(Px(70000, 30000));
    Click(Px(90000, 30000));
    Click(Px(70000, 45000));
    doc->SetAction(eaSelection);
    Click(Px(10000, 25000));
    ed->SetZoom(zmFitAll);
    EXPECT_FALSE(SaveWindowPicture(*window, QStringLiteral("editor-fit")).isNull());
    ed->SetOptionsValue(0);
    EXPECT_FALSE(SaveWindowPicture(*window, QStringLiteral("editor-no-options")).isNull());
    ed->SetOptionsValue(0xFF);
    ed->SetZoom(zm500);
    EXPECT_FALSE(SaveWindowPicture(*window, QStringLiteral("editor-500")).isNull());
}

} // namespace
} // namespace kvt::test
