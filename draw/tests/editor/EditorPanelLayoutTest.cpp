// The Widgets editor's panel without a window: where each control goes with every optional
// control shown and with none, at 96 dpi with bars 17 pixels thick.

#include "draw/editor/EditorPanelLayout.h"

#include <gtest/gtest.h>

namespace kvt {
namespace {

TEST(EditorPanelLayoutTest, PlacesOfTheControls) {
    const TKVTEditorOptions all = {eoZoom,   eoUnits,    eoSettings,
                                   eoRotate, eoShowOrto, eoShowSnapToGrid};
    struct TCase {
        const char* Name;
        QRect TEditorPanelLayout::*Place;
        QRect All;
        QRect None;
    } const cases[] = {
        {"surface", &TEditorPanelLayout::Surface, {2, 2, 771, 571}, {2, 2, 771, 571}},
        // Left of the horizontal bar: zoom 2 + 60, units 2 + 40, the orto cell 2 + 17, then 4.
        {"horizontal bar", &TEditorPanelLayout::HorzBar, {125, 579, 650, 17}, {4, 579, 771, 17}},
        // Above the vertical bar: the settings and rotate buttons, 24 + 2 each.
        {"vertical bar", &TEditorPanelLayout::VertBar, {779, 54, 17, 518}, {779, 2, 17, 570}},
        {"zoom", &TEditorPanelLayout::Zoom, {2, 577, 60, 21}, {2, 577, 60, 21}},
        {"units", &TEditorPanelLayout::Units, {64, 577, 40, 21}, {2, 577, 40, 21}},
        {"orto", &TEditorPanelLayout::Orto, {106, 579, 17, 17}, {2, 579, 17, 17}},
        {"settings", &TEditorPanelLayout::Settings, {777, 2, 21, 24}, {777, 2, 21, 24}},
        {"rotate", &TEditorPanelLayout::Rotate, {777, 28, 21, 24}, {777, 2, 21, 24}},
        {"snap", &TEditorPanelLayout::Snap, {779, 579, 17, 17}, {779, 579, 17, 17}},
    };
    const TEditorPanelLayout shown = TEditorPanelLayout::Place(all, 800, 600, 17, 96, 96);
    const TEditorPanelLayout bare = TEditorPanelLayout::Place({}, 800, 600, 17, 96, 96);
    for (const TCase& c : cases) {
        EXPECT_EQ(shown.*c.Place, c.All) << c.Name;
        EXPECT_EQ(bare.*c.Place, c.None) << c.Name;
    }
    // A panel smaller than its margins gives no negative sizes.
    const TEditorPanelLayout tiny = TEditorPanelLayout::Place(all, 20, 20, 17, 96, 96);
    EXPECT_EQ(tiny.Surface.size(), QSize(0, 0));
    EXPECT_EQ(tiny.HorzBar.width(), 0);
    EXPECT_EQ(tiny.VertBar.height(), 0);
}

} // namespace
} // namespace kvt
