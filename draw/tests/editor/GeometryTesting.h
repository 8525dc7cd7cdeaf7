#pragma once

// The surface geometry most editing tests start from.

#include "draw/editor/EditorGeometry.h"

namespace kvt::test {

// 96 dpi, zoom 1, scale 1, 15 px margins and an 18 px ruler on the left and top, no scrolling.
inline TEditorGeometry PlainGeometry() {
    TEditorGeometry g;
    g.SetDpi(96, 96);
    auto& s = g.Scroll();
    s.marginLeft = 15;
    s.marginTop = 15;
    s.lRuler = 18;
    s.tRuler = 18;
    return g;
}

} // namespace kvt::test
