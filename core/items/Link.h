#pragma once

// The connector: a route between an anchor of one item and an anchor of another (any item that
// offers IKVTLink: flowchart shapes, images, placed symbols, points), in one of eight routings,
// with a terminator at each end. It keeps its ends as the items' numeric IDs plus anchor
// indexes, takes the anchor positions afresh for every use, and follows its ends when they
// move. An end whose item is missing or offers no anchors leaves the connector inert: no
// route, no SVG, no hit.
//
// The ends are cached as pointers for speed; the document empties them (ForgetEnds) before it
// frees any item, so a connector never holds an item that is gone.

#include "core/document/items/EditingKinds.h"
#include "core/document/items/Item.h"
#include "core/document/items/KindServices.h"

#include <algorithm>
#include <functional>

namespace kvt {

class TVLRBaseLink : public TVLRBaseItem,
                     public IKVTStyle,
                     public IVLRConnectorItem,
                     public IVLRConnectorUndo,
                     public IVLRLinkRoute {
public:
    // Undo ids of the command classes.
    static constexpr uint16_t idLineType = 0;  // TVLREnumValueCmd
    static constexpr uint16_t idFromType = 3;  // TVLREnumValueCmd
    static constexpr uint16_t idToType = 4;    // TVLREnumValueCmd
    static constexpr uint16_t idFromColor = 8; // TVLRColorCmd
    static constexpr uint16_t idToColor = 9;   // TVLRColorCmd

    // --- Routing and style ---
    TKVLinkType LinkType() const override { return fLinkType; }
    // Resizes the route to the routing's count (points kept at the front) and asks for a
    // recalculation.
    void SetLinkType(TKVLinkType aType);
    TKVLineType GetLineType() const override { return fLineType; }
    TKVLineType LineType() const { return fLineType; }
    void SetLineType(TKVLineType aType) override;

    // --- Terminators (IVLRConnectorUndo) ---
    TKVTTermType FromType() const override { return fFromType; }
    TKVTTermType ToType() const override { return fToType; }
    void SetFromType(TKVTTermType aType) override;
    void SetToType(TKVTTermType aType) override;
    TAlphaColor FromColor() const override { return fFromColor; }
    TAlphaColor ToColor() const override { return fToColor; }
    void SetFromColor(TAlphaColor aColor) override;
    void SetToColor(TAlphaColor aColor) override;

    // --- Ends ---
    int16_t FromIndex() const { return fFromIndex; }
    int16_t ToIndex() const { return fToIndex; }
    // A negative index is stored as 0.
    void SetFromIndex(int16_t aIndex);
    void SetToIndex(int16_t aIndex);
    int32_t FromID() const override { return fFromID; }
    int32_t ToID() const override { return fToID; }
    // Stores the ID and looks the item up; an ID no item has, or an item without anchors,
    // leaves the end unresolved (never an error: the document re-links every connector after
    // a read).
    void SetFromID(int32_t aID) override;
    void SetToID(int32_t aID) override;
    void ForgetEnds(const std::function<bool(const TVLRBaseItem*)>& aGoing) override;
    // The end items, nullptr while unresolved.
    IKVTLink* FromItem() const;
    IKVTLink* ToItem() const;
    // Both anchors, taken afresh; False while an end is unresolved.
    bool Anchors(TKVTPto& p1, TKVTPto& p2) const;

    // --- Route points, numbered from 1 ---
    int32_t NumLinkPoints() const { return static_cast<int32_t>(fLinkPoints.size()); }
    int32_t GetNumLinkPoints() const override { return NumLinkPoints(); }
    const std::vector<TKVTPto>& LinkPoints() const { return fLinkPoints; }
    // (0, 0) outside the route.
    TKVTPto GetLinkPoint(int32_t aIndex) const override;
    TKVTPto LinkPoint(int32_t aIndex) const { return GetLinkPoint(aIndex); }
    // Millimetres at the drawing scale; 0 outside the route.
    float LinkPointMMX(int32_t aIndex) const;
    float LinkPointMMY(int32_t aIndex) const;
    // False outside the route; with aCalc the connector is recalculated.
    bool SetBasePoint(int32_t aIndex, int64_t aX, int64_t aY, bool aCalc) override;
    bool MoveBasePoint(int32_t aIndex, int64_t aDX, int64_t aDY);
    // From the document's unit; False outside the route or when nothing changes.
    bool SetLinkPoint(int32_t aIndex, float aX, float aY);
    // Resizes the route to aCount points (those at the front kept, new ones at (0, 0)), for
    // a creator that sets a route of its own; records nothing.
    void SetNumLinkPoints(int32_t aCount) {
        fLinkPoints.resize(static_cast<size_t>(std::max(aCount, 0)));
    }

    // --- Arc of an ltArc connector ---
    int64_t Radio() const { return fRadio; }
    int64_t Cx() const { return fCx; }
    int64_t Cy() const { return fCy; }
    double StartAngle() const { return fStart; }
    double EndAngle() const { return fEnd; }
    double Sweep() const { return fSweep; }
    bool ClockWise() const { return fClockWise; }

    // --- Routing (LinkRouting.cpp) ---
    void CalcLinkPoints(bool aUpdate);
    // The wing points of an arrowhead at aTip for the front ends' drawing; aIndex is the
    // anchor index at the tip, aIndex2 and aIndex3 those the corner rules read.
    bool Arrow(const TKVTBase& aTip, const TKVTBase& aTail, uint16_t aIndex, uint16_t aIndex2,
               uint16_t aIndex3, int32_t aSize, int64_t& x1, int64_t& y1, int64_t& x2,
               int64_t& y2) const;
    // The control points of an ltCurve connector.
    void CurveControls(const TKVTPto& p1, const TKVTPto& p2, TKVTBase& pa, TKVTBase& pb) const;

    // --- Item operations ---
    void CalcValues(int16_t aScope) override;
    void UpdateBounds() override;
    TKVTBase CenterPoint() override;
    bool Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) override;
    void RotateLeft() override;
    void RotateRight() override;
    bool InsertPoint(int64_t aBx, int64_t aBy, int32_t aGap) override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    TJson WriteJson() override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;

protected:
    TVLRBaseLink(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseLink(TVLRBaseLabel* aOwner, int32_t aCount, bool aPreview);
    TVLRBaseLink(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

    void IniLink(int32_t aCount);

private:
    // The end item with that ID and its anchors, or nullptrs.
    void Resolve(int32_t aID, IKVTLink*& aLink, const TVLRBaseItem*& aItem) const;
    // The segment chain p1, route points, p2 as one list.
    std::vector<TKVTPto> Chain(const TKVTPto& p1, const TKVTPto& p2) const;
    void RouteStep(const TKVTPto& p1, const TKVTPto& p2);
    void RouteRoundCorner(const TKVTPto& p1, const TKVTPto& p2);

    TKVLinkType fLinkType = ltDirLine;
    int32_t fFromID = 0;
    int16_t fFromIndex = 0;
    TKVTTermType fFromType = ttNone;
    int32_t fToID = 0;
    int16_t fToIndex = 0;
    TKVTTermType fToType = ttNone;
    TKVLineType fLineType = iiSolid;
    TAlphaColor fFromColor = 0xFFFFFFFFu;
    TAlphaColor fToColor = 0xFFFFFFFFu;
    // Resolved on first use after a read or after the item was freed: an end item that an
    // undo re-creates under its old ID is found again.
    mutable IKVTLink* fFromItem = nullptr;
    mutable IKVTLink* fToItem = nullptr;
    mutable const TVLRBaseItem* fFromObj = nullptr;
    mutable const TVLRBaseItem* fToObj = nullptr;
    std::vector<TKVTPto> fLinkPoints;
    int64_t fRadio = 0;
    int64_t fCx = 0;
    int64_t fCy = 0;
    double fStart = 0;
    double fEnd = 0;
    double fSweep = 0;
    bool fClockWise = false;
};

} // namespace kvt
