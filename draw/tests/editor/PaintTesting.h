#pragma once

// What the tests of the surface's paint start from: a document on a surface of 96 dots per
// inch with margins of 15 pixels and rulers of 18, and the paint state that shows it.

#include "draw/canvas/Draw.h"
#include "draw/document/Shared.h"
#include "draw/editor/EditorPaint.h"
#include "draw/items/Rectangle.h"
#include "draw/tests/editor/GeometryTesting.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace kvt::test {

class TPaintFixture : public ::testing::Test {
protected:
    TPaintFixture() {
        state.Document = &doc;
        state.Geometry = &geometry;
    }

    TVLRShared doc;
    TEditorGeometry geometry = PlainGeometry();
    TEditorPaintState state;
    TVLRDraw drw;
};

// A rectangle whose renderer fails.
class TFailingRectangle : public TVLRRectangle {
public:
    using TVLRRectangle::TVLRRectangle;
    void Draw(TVLRBaseDraw&) override { throw std::runtime_error("renderer failed"); }
};

} // namespace kvt::test
