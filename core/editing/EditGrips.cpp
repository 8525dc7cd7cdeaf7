// The grips of the selection, the reference handles of the reference tools and the alignment
// guides shown while one item is moved. All are rebuilt from scratch on every call.

#include "core/document/items/EditingKinds.h"
#include "core/document/items/KindServices.h"
#include "core/document/items/Layer.h"
#include "core/editing/EditingEngine.h"
#include "core/editing/ItemGroups.h"
#include "core/foundation/Units.h"

#include <cstdlib>

namespace kvt {

namespace {

using TGrip = TVLRBaseLabel::TKVSelectionValue;

// Fills the grips of one item in display units.
class TGripBuilder {
public:
    TGripBuilder(const TVLRBaseLabel& aDoc, std::vector<TGrip>& aOut)
        : fDoc(aDoc), fOut(aOut), fUnits(aDoc.Units()) {}

    void Add(float x, float y, TKVTSelType aType, TVLRBaseItem* aItem, int16_t aPos) {
        TGrip g;
        g.X1 = x;
        g.Y1 = y;
        g.SelType = aType;
        g.Item = aItem;
        g.Pos = aPos;
        fOut.push_back(g);
    }
    void AddBox(float x1, float y1, float x2, float y2, TKVTSelType aType, TVLRBaseItem* aItem) {
        Add(x1, y1, aType, aItem, 1);
        fOut.back().X2 = x2;
        fOut.back().Y2 = y2;
    }
    float V(int64_t aBase) const { return GetValue(aBase, fUnits); }
    void AddRect(const TKVTRect& r, TKVTSelType aType, TVLRBaseItem* aItem) {
        AddBox(V(r.Left), V(r.Top), V(r.Right), V(r.Bottom), aType, aItem);
    }
    // Every point of the item (or only those the kind offers).
    void AddPoints(TVLRBaseItem* aItem, TKVTSelType aType) {
        for (int16_t i = 1; i <= aItem->NumPoints(); ++i)
            Add(aItem->GetPointX(i), aItem->GetPointY(i), aType, aItem, i);
    }
    void AddEightHandles(TVLRBaseItem* it) {
        const float x1 = it->GetPointX(1), y1 = it->GetPointY(1);
        const float x2 = it->GetPointX(2), y2 = it->GetPointY(2);
        const float mx = x1 + (x2 - x1) / 2, my = y1 + (y2 - y1) / 2;
        Add(x1, y1, stSizeRectNW, it, 1);
        Add(mx, y1, stSizeRectN, it, 1);
        Add(x2, y1, stSizeRectNE, it, 1);
        Add(x1, my, stSizeRectW, it, 1);
        Add(x2, my, stSizeRectE, it, 1);
        Add(x1, y2, stSizeRectSW, it, 1);
        Add(mx, y2, stSizeRectS, it, 1);
        Add(x2, y2, stSizeRectSE, it, 1);
    }
    void AddFourCorners(TVLRBaseItem* it) {
        const float x1 = it->GetPointX(1), y1 = it->GetPointY(1);
        const float x2 = it->GetPointX(2), y2 = it->GetPointY(2);
        Add(x1, y1, stFixedRect, it, 1);
        Add(x1, y2, stFixedRect, it, 1);
        Add(x2, y1, stFixedRect, it, 1);
        Add(x2, y2, stFixedRect, it, 1);
    }
    // Centre and the right end of the horizontal radius.
    void AddCentre(TVLRBaseItem* it, TKVTSelType aCentre, bool aSingle) {
        const float x1 = it->GetPointX(1), y1 = it->GetPointY(1);
        const float x2 = it->GetPointX(2), y2 = it->GetPointY(2);
        const float mx = x1 + (x2 - x1) / 2, my = y1 + (y2 - y1) / 2;
        if (!aSingle) return Add(mx, my, stFixedPoint, it, 1);
        Add(mx, my, aCentre, it, 1);
        Add(x2, my, aCentre == stCenter && it->ItemType() == itEllipse ? stRadioX : stRadio, it, 2);
        if (it->ItemType() == itEllipse) Add(mx, y1, stRadioY, it, 2);
    }
    void AddLinkPoints(TVLRBaseItem* it, bool aSingle) {
        auto* route = dynamic_cast<IVLRLinkRoute*>(it);
        auto* points = dynamic_cast<IVLRConnectorUndo*>(it);
        if (!route || !points) return;
        auto at = [&](int32_t i, TKVTSelType t) {
            const TKVTPto p = points->GetLinkPoint(i);
            Add(p.GetX(fUnits), p.GetY(fUnits), t, it, static_cast<int16_t>(i));
        };
        if (route->LinkType() == ltArc) {
            at(1, aSingle ? stArcLink : stFixedPoint);
        } else if (route->LinkType() == ltPolyline) {
            for (int32_t i = 1; i <= route->GetNumLinkPoints(); ++i)
                at(i, aSingle ? stPolyPoint : stFixedPoint);
        }
    }
    // Frame and alignment anchor of the text kinds and codes.
    void AddTextLike(TVLRBaseItem* it, bool aSingle, bool aCode) {
        const TKVTItemType type = it->ItemType();
        auto* disp = dynamic_cast<IVLRDispWidthText*>(it);
        const bool data = type == itText && it->IsData();
        const TKVTRect frame = data && disp ? disp->GetDisplayBoundsRect() : it->BoundsRect();
        AddRect(frame, aSingle ? stRect : stFixedPoint, it);
        if (aCode || dynamic_cast<IKVTAlign*>(it))
            Add(it->GetRefX(1), it->GetRefY(1), stAlign, it, 1);
        else
            Add(V(frame.Left), V(frame.Top), stAlign, it, 1);
        if (type == itText && data && disp && fDoc.ShowDispWidthHandle()) {
            const TKVTRect h = disp->GetDispWidthHandleRect();
            AddBox(V(h.Left + (h.Right - h.Left) / 2), V(h.Top + (h.Bottom - h.Top) / 2),
                   V(h.Right), V(h.Bottom), stDispWidth, it);
        }
    }
    void AddArc(TVLRBaseItem* it, bool aSingle) {
        auto* arc = dynamic_cast<IVLRArcGeometry*>(it);
        auto point = [&](int32_t i) { return arc ? arc->GetPto(i) : it->GetPoint(i); };
        if (!aSingle) {
            const TKVTPto p = point(2);
            return Add(p.GetX(fUnits), p.GetY(fUnits), stFixedPoint, it, 2);
        }
        for (int16_t i = 1; i <= 3; ++i) {
            const TKVTPto p = point(i);
            Add(p.GetX(fUnits), p.GetY(fUnits), stArc, it, i);
        }
    }

private:
    const TVLRBaseLabel& fDoc;
    std::vector<TGrip>& fOut;
    TKVTUnits fUnits;
};

} // namespace

void TVLREditingEngine::FillSelPoints(D& d) {
    std::vector<TGrip> grips;
    TGripBuilder b(d, grips);
    const std::vector<TVLRBaseItem*>& sel = SelectionPart().List();
    const bool single = sel.size() == 1;
    for (TVLRBaseItem* it : sel) {
        const TKVTItemType type = it->ItemType();
        if (type == itPoint || type == itSymbol) {
            b.Add(it->GetRefX(1), it->GetRefY(1), single ? stPoint : stFixedPoint, it, 1);
        } else if (type == itLine || type == itArrowLine || type == itDim) {
            const int16_t first = type == itDim ? 5 : 1;
            const TKVTSelType t = single ? stSizePoint : stFixedPoint;
            b.Add(it->GetPointX(first), it->GetPointY(first), t, it, 1);
            b.Add(it->GetPointX(first + 1), it->GetPointY(first + 1), t, it, 2);
        } else if (editing::IsPolyKind(type)) {
            b.AddPoints(it, single ? stPolyPoint : stFixedPoint);
        } else if (type == itBezier) {
            for (int16_t i = 1; i <= it->NumPoints(); ++i) {
                const TKVTSelType t =
                    !single ? stFixedPoint : ((i - 1) % 3 == 0 ? stBezier : stBezierCtrl);
                b.Add(it->GetPointX(i), it->GetPointY(i), t, it, i);
            }
        } else if (type == itArc) {
            b.AddArc(it, single);
        } else if (editing::IsFramed(type)) {
            if (single) {
                b.AddEightHandles(it);
                b.AddRect(it->BoundsRect(), stRect, it);
            } else {
                b.AddFourCorners(it);
            }
        } else if (editing::IsRoundKind(type)) {
            b.AddCentre(it, stCenterCircle, single);
        } else if (type == itEllipse) {
            b.AddCentre(it, stCenter, single);
        } else if (type == itText || type == itPolyText) {
            b.AddTextLike(it, single, false);
        } else if (editing::IsCodeKind(type)) {
            b.AddTextLike(it, single, true);
        } else if (type == itLink) {
            b.AddLinkPoints(it, single);
        }
    }
    d.SetSelPoints(std::move(grips));
}

void TVLREditingEngine::FillRefPoints(D& d) {
    std::vector<TGrip> grips;
    TGripBuilder b(d, grips);
    const std::vector<TVLRBaseItem*>& sel = SelectionPart().List();
    const bool single = sel.size() == 1;
    for (TVLRBaseItem* it : sel) {
        const TKVTItemType type = it->ItemType();
        if (type == itLine || type == itArrowLine || type == itDim) {
            b.AddBox(it->GetPointX(1), it->GetPointY(1), it->GetPointX(2), it->GetPointY(2),
                     stRefLine, it);
        } else if (editing::IsPolyKind(type)) {
            b.AddPoints(it, single ? stSizePoint : stFixedPoint);
        } else if (editing::IsFramed(type) && type != itRank && type != itNutriScore) {
            if (single)
                b.AddEightHandles(it);
            else
                b.AddFourCorners(it);
        } else if (type == itCircle || type == itSector) {
            b.AddCentre(it, stCenter, single);
        } else if (type == itEllipse) {
            b.AddCentre(it, stCenter, single);
        } else if (type == itLink) {
            auto* route = dynamic_cast<IVLRLinkRoute*>(it);
            if (route && route->LinkType() == ltArc) b.AddLinkPoints(it, single);
        }
    }
    d.SetSelPoints(std::move(grips));
}

namespace {

bool Shown(const TVLRBaseItem* aItem) {
    const TVLRLayer* layer = aItem->Layer();
    return aItem->Options().Contains(lopVisible) && layer && layer->Options().Contains(lopVisible);
}

// Adds a guide from A to B; an earlier guide ending on B's line but further away is drawn back
// to B. aVertical: A and B share their X.
void AddGuide(std::array<TKVTRefLine, 4>& lines, int32_t& n, const TKVTPto& A, const TKVTPto& B,
              bool aVertical) {
    for (int32_t j = 0; j < n; ++j) {
        TKVTRefLine& g = lines[static_cast<size_t>(j)];
        const bool sameLine = aVertical ? g.bX2 == B.bX : g.bY2 == B.bY;
        const int64_t len = aVertical ? std::llabs(g.bY1 - g.bY2) : std::llabs(g.bX1 - g.bX2);
        const int64_t toB = aVertical ? std::llabs(g.bY1 - B.bY) : std::llabs(g.bX1 - B.bX);
        if (sameLine && len > toB) {
            g.SetBase2(B.bX, B.bY);
            break;
        }
    }
    TKVTRefLine& g = lines[static_cast<size_t>(n++)];
    g.SetBase1(A.bX, A.bY);
    g.SetBase2(B.bX, B.bY);
}

} // namespace

void TVLREditingEngine::FillRefLines(D& d) {
    d.ResetRefLines();
    if (d.GetSelectionCount() != 1) return;
    const TVLRBaseItem* sel = SelectionPart().List().front();
    std::array<TKVTRefLine, 4> lines{};
    int32_t n = 0;
    const int16_t own = sel->GetNumRefPoints();
    const int32_t count = d.GetItemsCount();
    for (int16_t i = 1; i <= own; ++i) {
        const TKVTPto A = sel->GetRefPoint(i);
        for (int32_t k = 1; k <= count; ++k) {
            const TVLRBaseItem* other = d.GetItem(k);
            if (other == sel || !Shown(other)) continue;
            const int16_t theirs = other->GetNumRefPoints();
            for (int16_t j = 1; j <= theirs; ++j) {
                const TKVTPto B = other->GetRefPoint(j);
                if (A.bX == B.bX)
                    AddGuide(lines, n, A, B, true);
                else if (A.bY == B.bY)
                    AddGuide(lines, n, A, B, false);
                else
                    continue;
                if (n == 4) {
                    d.SetRefLines(lines, n);
                    return;
                }
            }
        }
    }
    d.SetRefLines(lines, n);
}

} // namespace kvt
