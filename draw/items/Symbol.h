#pragma once

// The placed library symbol of this package: the definition's records walked in order with a
// running state (pen, fill, font, outline mode), on screen through the canvas and on paper
// through the graphics with the text written on the text canvas.

#include "core/symbols/SymGeometry.h"
#include "core/symbols/Symbol.h"
#include "draw/canvas/Draw.h"

#include <QPainterPath>

namespace kvt {

class TVLRSymbol : public TVLRBaseSymbol {
public:
    TVLRSymbol(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseSymbol(aOwner, aPreview) {}
    TVLRSymbol(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBaseSymbol(aOwner, aLayer, aPreview) {}

    // Starts the state from the layer and draws the definition at the insert point, scaled
    // and turned; the canvas is left as found.
    void Draw(TVLRBaseDraw& drw) override;
    // The same on paper; link points are never printed.
    void Print(TVLRBaseDraw& drw) override;

    // Walks aSymbol on the canvas as it is placed; dr.aConf must be set. aScale only keeps
    // outlines without pen scaling at their width: the caller has scaled the canvas by it.
    static void DrawSymbol(TVLRDraw& dr, const TVLRBaseLibSymbol* aSymbol, float aScale);

    // Screen paths of three record kinds, in canvas units.
    static QPainterPath GetPathPolyline(const TVLRDraw& dr, const TVLRSymPolyline& aSym);
    static QPainterPath GetPathSector(const TVLRDraw& dr, const TVLRSymSector& aSym);
    static QPainterPath GetPathBezier(const TVLRDraw& dr, const TVLRSymBezier& aSym);

    // Paper: the points joined with the pen; and the even-odd paths of the closed shapes.
    static void PrintPolyline(TVLRDraw& dr, const TVLRSymPolyline& aSym);
    static QPainterPath FillPolygonPath(const TVLRDraw& dr, const TVLRSymPolyline& aSym);
    // Only complete cubic segments: a record of other than 3k + 1 points loses its tail.
    static QPainterPath FillBezierPath(const TVLRDraw& dr, const TVLRSymBezier& aSym);
    // Four quarter arcs of corner diameter d.
    static QPainterPath FillRoundRectPath(float d, float x1, float y1, float x2, float y2);
    static QPainterPath FillSectorPath(const TVLRDraw& dr, const TVLRSymSector& aSym);
};

// Appends to aPath a line from its current point to the first tangent point of the circle of
// radius r touching the lines current-P1 and P1-P2, then the arc to the second tangent point.
// Collinear points or a radius of 0 give the line to P1.
void ArcToTangent(QPainterPath& aPath, QPointF P1, QPointF P2, double r);

} // namespace kvt
