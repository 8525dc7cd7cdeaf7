#include "core/items/FlowOutline.h"

namespace kvt {

namespace {

using P = TFlowPointD;

TFlowElement Rect(double x, double y, double w, double h, double rx = 0) {
    TFlowElement e;
    e.Kind = TFlowElement::feRect;
    e.X = x;
    e.Y = y;
    e.W = w;
    e.H = h;
    e.Rx = rx;
    return e;
}

TFlowElement Polygon(std::vector<P> aVertices, bool aMain = true) {
    TFlowElement e;
    e.Kind = TFlowElement::fePolygon;
    e.Points = std::move(aVertices);
    e.Main = aMain;
    return e;
}

TFlowElement Line(double x, double y1, double y2) {
    TFlowElement e;
    e.Kind = TFlowElement::feLine;
    e.Points = {P{x, y1}, P{x, y2}};
    e.Main = false;
    return e;
}

// A path builder: start, then pieces; always closed.
struct TPath {
    TFlowElement e;
    explicit TPath(P aStart) {
        e.Kind = TFlowElement::fePath;
        e.Points = {aStart};
    }
    TPath& L(P p) {
        e.Pieces.push_back({TFlowPathPiece::fpLine, {}, {}, p});
        return *this;
    }
    TPath& Q(P c, P p) {
        e.Pieces.push_back({TFlowPathPiece::fpQuad, c, {}, p});
        return *this;
    }
    TPath& C(P c1, P c2, P p) {
        e.Pieces.push_back({TFlowPathPiece::fpCubic, c1, c2, p});
        return *this;
    }
};

// A document page with its wavy bottom edge, its right edge at aRight and top at aTop; the
// wave's control points keep the full shape's width.
TFlowElement Document(double X1, double aTop, double aRight, double W, double Y2, double H) {
    return TPath(P{X1, Y2})
        .Q(P{X1 + W / 4, Y2 + H / 6}, P{X1 + W / 2, Y2})
        .Q(P{X1 + 3 * W / 4, Y2 - H / 6}, P{aRight, Y2})
        .L(P{aRight, aTop})
        .L(P{X1, aTop})
        .L(P{X1, Y2})
        .e;
}

} // namespace

std::vector<TFlowElement> FlowOutline(TKVTFlowType aType, double X1, double Y1, double W,
                                      double H) {
    const double X2 = X1 + W, Y2 = Y1 + H;
    switch (aType) {
    case ftTerminator: return {Rect(X1, Y1, W, H, H / 2)};
    case ftProcess: return {Rect(X1, Y1, W, H)};
    case ftDocument: return {Document(X1, Y1, X2, W, Y2, H)};
    case ftMultiDocument: {
        const double d = W / 15; // the width alone sets the page offsets in both directions
        return {Polygon({P{X1 + d, Y1}, P{X2, Y1}, P{X2, Y2 - d}, P{X2 - d / 2, Y2 - d},
                         P{X2 - d / 2, Y1 + d / 2}, P{X1 + d, Y1 + d / 2}, P{X1 + d, Y1}},
                        false),
                Polygon({P{X1 + d / 2, Y1 + d / 2}, P{X2 - d / 2, Y1 + d / 2},
                         P{X2 - d / 2, Y2 - d / 2}, P{X2 - d, Y2 - d / 2}, P{X2 - d, Y1 + d},
                         P{X1 + d / 2, Y1 + d}, P{X1 + d / 2, Y1 + d / 2}},
                        false),
                Document(X1, Y1 + d, X2 - d, W, Y2, H)};
    }
    case ftDecision:
        return {
            Polygon({P{X1 + W / 2, Y1}, P{X2, Y1 + H / 2}, P{X1 + W / 2, Y2}, P{X1, Y1 + H / 2}})};
    case ftData: return {Polygon({P{X1 + W / 8, Y1}, P{X2, Y1}, P{X1 + 7 * W / 8, Y2}, P{X1, Y2}})};
    case ftDatabase:
        return {TPath(P{X1, Y1 + 19 * H / 20})
                    .L(P{X1, Y1 + H / 20})
                    .Q(P{X1 + W / 2, Y1 - H / 20}, P{X2, Y1 + H / 20})
                    .L(P{X2, Y1 + 19 * H / 20})
                    .Q(P{X1 + W / 2, Y1 + 21 * H / 20}, P{X1, Y1 + 19 * H / 20})
                    .e};
    case ftPredefined:
        return {Rect(X1, Y1, W, H), Line(X1 + W / 15, Y1, Y2), Line(X1 + 14 * W / 15, Y1, Y2)};
    case ftManualInput: return {Polygon({P{X1, Y1 + H / 8}, P{X2, Y1}, P{X2, Y2}, P{X1, Y2}})};
    case ftManualOperation:
        return {Polygon({P{X1, Y1}, P{X2, Y1}, P{X1 + 7 * W / 8, Y2}, P{X1 + W / 8, Y2}})};
    case ftPreparation:
        return {Polygon({P{X1 + W / 4, Y1}, P{X1 + 3 * W / 4, Y1}, P{X2, Y1 + H / 2},
                         P{X1 + 3 * W / 4, Y2}, P{X1 + W / 4, Y2}, P{X1, Y1 + H / 2}})};
    case ftEllipse: {
        TFlowElement e;
        e.Kind = TFlowElement::feEllipse;
        e.X = X1 + W / 2;
        e.Y = Y1 + H / 2;
        e.W = W / 2;
        e.H = H / 2;
        return {e};
    }
    case ftStart:
        return {TPath(P{X1 + W / 8, Y1})
                    .L(P{X1 + 7 * W / 8, Y1})
                    .L(P{X2, Y1 + H / 2})
                    .L(P{X1 + 7 * W / 8, Y2})
                    .L(P{X1 + W / 8, Y2})
                    .C(P{X1, Y1 + 3 * H / 4}, P{X1, Y1 + H / 4}, P{X1 + W / 8, Y1})
                    .e};
    case ftStep:
        return {Polygon({P{X1, Y1}, P{X1 + 7 * W / 8, Y1}, P{X2, Y1 + H / 2}, P{X1 + 7 * W / 8, Y2},
                         P{X1, Y2}, P{X1 + W / 8, Y1 + H / 2}, P{X1, Y1}})};
    case ftEnd:
        return {TPath(P{X1, Y1})
                    .L(P{X1 + 7 * W / 8, Y1})
                    .C(P{X2, Y1 + H / 4}, P{X2, Y1 + 3 * H / 4}, P{X1 + 7 * W / 8, Y2})
                    .L(P{X1, Y2})
                    .L(P{X1 + W / 8, Y1 + H / 2})
                    .e};
    }
    return {};
}

} // namespace kvt
