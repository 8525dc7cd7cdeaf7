// The editor's parts on its state and a logging surface, without the editor object: the keys'
// mode switches change the state and have their controls follow, typed values reach the
// input box, and the state shows no document once the document went first.

#include "draw/editor/EditorState.h"

#include "core/document/settings/Measure.h"
#include "draw/document/Shared.h"
#include "draw/editor/InPlaceTextEditor.h"
#include "draw/editor/KeyCommands.h"
#include "draw/editor/SurfaceInput.h"
#include "draw/editor/SurfaceOverlays.h"

#include <QStringList>
#include <Qt>
#include <gtest/gtest.h>
#include <memory>

using namespace kvt;

namespace {

struct TLink : TVLRObserver, IEditorSettingsOwner {
    TKVDestUpdate TypeDest() const override { return duEditor; }
    void UpdateCtrl(TKVChange, const TKVChangeValue&) override {}
    void UpdateRulers(bool) override {}
    void Invalidate() override {}
    void DrawLinkPointColor() override {}
    int64_t DrawScale() const override { return 1; }
    TKVTUnits Units() const override { return unMM; }
};

struct TLogSurface : IEditorScreen, IEditorCommands {
    void DrawEditor() override { log << QStringLiteral("editor"); }
    void DrawShape() override { log << QStringLiteral("shape"); }
    void DrawRulers() override { log << QStringLiteral("rulers"); }
    void Relayout() override { log << QStringLiteral("layout"); }
    int32_t SurfaceWidth() const override { return 600; }
    int32_t SurfaceHeight() const override { return 500; }
    void SetCursor(int32_t aNumber) override { log << QStringLiteral("cursor %1").arg(aNumber); }
    void TakeFocus() override { log << QStringLiteral("focus"); }
    void ScrollBy(bool, int32_t) override { log << QStringLiteral("scroll"); }
    void ScrollToPoint(const TKVTBase&) override { log << QStringLiteral("scroll"); }
    void ScrollItem(const TKVTBase&) override { log << QStringLiteral("scroll"); }
    void ShowZoom() override { log << QStringLiteral("zoom"); }
    void ShowUnits() override { log << QStringLiteral("units"); }
    void Show(TEditorShow aWhat) override { log << QStringLiteral("show %1").arg(int(aWhat)); }
    void MouseEvent(TSurfaceEvent, TMouseButton, TShiftState, float, float) override {}
    int32_t WheelLines() const override { return 3; }
    void StepZoom(bool) override {}
    bool ToolbarClick(int32_t, int32_t) override { return false; }
    void PasteFromClipBoard() override { log << QStringLiteral("paste"); }
    bool SelectSymbol() override { return false; }
    QStringList log;
};

// A document, the state showing it, and the parts over the state and the surface.
struct TParts {
    TParts() {
        link.Watch(&doc);
        state.SetDocument(&doc);
        doc.SetEditable(true);
    }
    TVLRShared doc;
    TLink link;
    TLogSurface surface;
    TEditorState state{link, link};
    TInPlaceTextEditor text{state, surface};
    TSurfaceInput input{state, surface, surface, text};
    TKeyCommands keys{state, surface, surface, input, text};
    TSurfaceOverlays overlays{state, surface, input};
};

TEST(EditorStateTest, ModeKeysChangeTheStateAndTheirControlsFollow) {
    struct TCase {
        int Key;
        bool Orto;
        bool Grid;
        QString Shown;
    };
    const TCase cases[] = {
        {Qt::Key_F8, true, false, QStringLiteral("show %1").arg(int(TEditorShow::Orto))},
        {Qt::Key_F9, false, true, QStringLiteral("show %1").arg(int(TEditorShow::Snap))},
    };
    for (const TCase& c : cases) {
        TParts p;
        p.keys.KeyDown(c.Key, {});
        EXPECT_EQ(p.state.OrtoLines(), c.Orto) << c.Key;
        EXPECT_EQ(p.state.Snap().Contains(snGrid), c.Grid) << c.Key;
        EXPECT_EQ(p.surface.log, QStringList{c.Shown}) << c.Key;
        // The same key again switches back, and the control follows again.
        p.keys.KeyDown(c.Key, {});
        EXPECT_FALSE(p.state.OrtoLines());
        EXPECT_FALSE(p.state.Snap().Contains(snGrid));
        EXPECT_EQ(p.surface.log, (QStringList{c.Shown, c.Shown})) << c.Key;
    }
}

TEST(EditorStateTest, TypedValuesReachTheInputBoxWhileAnActionTakesThem) {
    TParts p;
    p.input.SetInserting(true);
    EXPECT_TRUE(p.keys.KeyPress(u'7'));
    EXPECT_EQ(p.input.Box().Text(), QStringLiteral("7"));
    EXPECT_TRUE(p.surface.log.contains(QStringLiteral("shape")));
    // Without the input option the keys leave typing to others.
    TKVTEditorOptions options = p.state.Options();
    options.Exclude(eoInput);
    p.state.SetOptions(options);
    EXPECT_FALSE(p.keys.KeyPress(u'8'));
    EXPECT_EQ(p.input.Box().Text(), QStringLiteral("7"));
}

TEST(EditorStateTest, ADocumentThatWentFirstIsNoLongerShown) {
    TLink link;
    TEditorState state{link, link};
    auto doc = std::make_unique<TVLRShared>();
    doc->SetEditorMode(emDrawing);
    doc->Measure()->SetDrawScale(50);
    link.Watch(doc.get());
    state.SetDocument(doc.get());
    EXPECT_EQ(state.Vellora(), doc.get());
    EXPECT_EQ(state.DrawScale(), 50);
    EXPECT_GT(state.MoveX(), 0.0f);
    doc.reset();
    EXPECT_EQ(state.Vellora(), nullptr);
    EXPECT_EQ(state.DrawScale(), 1);
    EXPECT_EQ(state.Units(), unMM);
    EXPECT_EQ(state.MoveX(), 0.0f);
}

} // namespace
