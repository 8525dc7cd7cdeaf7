#pragma once

// The fifteen flowchart figures as command lists, built in double from the ordered box L, T, R,
// B: one list for the screen (canvas shapes or a path of moves, lines, quadratic and cubic
// pieces) and one for paper (the primitives of a printer path, joined within a figure as a
// printer path joins them). The fill and the outline of a shape draw the same list; tests read
// the lists themselves.

#include "core/foundation/Types.h"

#include <QPainterPath>
#include <QString>
#include <array>
#include <vector>

namespace kvt {

struct TVLRFlowCmd {
    enum TKind : uint8_t {
        // Screen: the canvas's own shapes (L, T, R, B [, rx, ry]) and the path pieces.
        fcRoundRect,
        fcRect,
        fcOval,
        fcMove,  // x, y
        fcLine,  // x, y
        fcQuad,  // cx, cy, x, y
        fcCubic, // c1x, c1y, c2x, c2y, x, y
        fcClose,
        // Paper: primitives of a printer path.
        pcLine,      // x1, y1, x2, y2
        pcBezier,    // four points
        pcArc,       // x, y, w, h, start, sweep (degrees, clockwise)
        pcRectangle, // x, y, w, h: a closed figure of its own
        pcEllipse,   // x, y, w, h: a closed figure of its own
        pcNewFigure, // an appended path starts, not joined to what was there
        pcCloseFigure
    };
    TKind Kind = fcClose;
    std::array<double, 8> A{};

    // "M 1 2", "Q 1 2 3 4", "line 1 2 3 4" ...: the kind and its values.
    QString Text() const;
    bool operator==(const TVLRFlowCmd&) const = default;
};

using TVLRFlowCmds = std::vector<TVLRFlowCmd>;

// The screen figure of a shape; empty for a value above ftEnd.
TVLRFlowCmds FlowScreenFigure(TKVTFlowType aType, double L, double T, double R, double B);
// The paper figure of a shape; always ends by closing the figure. With aScreenEnds the
// terminator's ends are the screen's (radius H / 2) instead of quarter circles of radius H / 4.
TVLRFlowCmds FlowPaperFigure(TKVTFlowType aType, double L, double T, double R, double B,
                             bool aScreenEnds = false);

// The path pieces of a screen figure (its canvas shapes are not paths and are left out).
QPainterPath FlowScreenPath(const TVLRFlowCmds& aCmds);
// A paper figure as one path, joined and closed as a printer path does.
QPainterPath FlowPaperPath(const TVLRFlowCmds& aCmds);

} // namespace kvt
