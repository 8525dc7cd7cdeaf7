#include "core/items/Link.h"

#include "core/document/base/CoordLimits.h"
#include "core/document/commands/Cmd.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/items/ItemHost.h"
#include "core/document/settings/Measure.h"
#include "core/document/settings/Settings.h"
#include "core/foundation/JSONUtils.h"
#include "core/items/ItemKind.h"
#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"

namespace kvt {

TVLRBaseLink::TVLRBaseLink(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLRBaseItem(aOwner, itLink, aPreview) {
    IniLink(0);
}

TVLRBaseLink::TVLRBaseLink(TVLRBaseLabel* aOwner, int32_t aCount, bool aPreview)
    : TVLRBaseItem(aOwner, itLink, aPreview) {
    IniLink(aCount);
}

TVLRBaseLink::TVLRBaseLink(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLRBaseItem(aOwner, itLink, aLayer, aPreview) {
    IniLink(0);
}

void TVLRBaseLink::IniLink(int32_t aCount) {
    fLinkType = ltDirLine;
    fFromID = fToID = 0;
    fFromIndex = fToIndex = 0;
    fFromType = fToType = ttNone;
    fLineType = iiSolid;
    fFromColor = fToColor = fHost->Settings()->FillTermColor();
    fLinkPoints.assign(static_cast<size_t>(std::max(aCount, 0)), TKVTPto{});
}

// --- Properties ----------------------------------------------------------------------------

void TVLRBaseLink::SetLinkType(TKVLinkType aType) {
    if (aType == fLinkType) return;
    fLinkType = aType;
    switch (aType) {
    case ltDirLine:
    case ltCurve: fLinkPoints.clear(); break;
    case ltLeftRightTopBottom:
    case ltTopBottomLeftRight:
    case ltStepLineTwoPto:
    case ltArc: fLinkPoints.resize(1); break;
    case ltPolyline: break;
    case ltRoundCorner: fLinkPoints.resize(14); break;
    }
    StateCalc();
}

void TVLRBaseLink::SetLineType(TKVLineType aType) {
    SetRecorded<TVLREnumValueCmd>(this, idLineType, fLineType, aType);
}

void TVLRBaseLink::SetFromType(TKVTTermType aType) {
    SetRecorded<TVLREnumValueCmd>(this, idFromType, fFromType, aType);
}

void TVLRBaseLink::SetToType(TKVTTermType aType) {
    SetRecorded<TVLREnumValueCmd>(this, idToType, fToType, aType);
}

void TVLRBaseLink::SetFromColor(TAlphaColor aColor) {
    SetRecorded<TVLRColorCmd>(this, idFromColor, fFromColor, aColor);
}

void TVLRBaseLink::SetToColor(TAlphaColor aColor) {
    SetRecorded<TVLRColorCmd>(this, idToColor, fToColor, aColor);
}

void TVLRBaseLink::SetFromIndex(int16_t aIndex) {
    fFromIndex = std::max<int16_t>(aIndex, 0);
}

void TVLRBaseLink::SetToIndex(int16_t aIndex) {
    fToIndex = std::max<int16_t>(aIndex, 0);
}

// --- Ends ----------------------------------------------------------------------------------

void TVLRBaseLink::Resolve(int32_t aID, IKVTLink*& aLink, const TVLRBaseItem*& aItem) const {
    aLink = nullptr;
    aItem = nullptr;
    const int32_t n = fHost->GetItemsCount();
    const auto land = [&](TVLRBaseItem* item) {
        if (auto* link = dynamic_cast<IKVTLink*>(item)) {
            aLink = link;
            aItem = item;
        }
    };
    // IDs are handed out in creation order: where nothing was deleted or reordered, the item
    // sits as far from the first as its ID is, and a large import finds each end at once.
    if (n > 0) {
        const int64_t guess = int64_t{aID} - fHost->GetItem(1)->InID() + 1;
        if (guess >= 1 && guess <= n) {
            TVLRBaseItem* item = fHost->GetItem(static_cast<int32_t>(guess));
            if (item->InID() == aID) return land(item);
        }
    }
    // Otherwise a walk of the items until it lands.
    for (int32_t i = 1; i <= n; ++i) {
        TVLRBaseItem* item = fHost->GetItem(i);
        if (item->InID() == aID) return land(item);
    }
}

void TVLRBaseLink::SetFromID(int32_t aID) {
    if (aID == fFromID && fFromItem) return;
    fFromID = aID;
    Resolve(aID, fFromItem, fFromObj);
}

void TVLRBaseLink::SetToID(int32_t aID) {
    if (aID == fToID && fToItem) return;
    fToID = aID;
    Resolve(aID, fToItem, fToObj);
}

void TVLRBaseLink::ForgetEnds(const std::function<bool(const TVLRBaseItem*)>& aGoing) {
    if (fFromObj && aGoing(fFromObj)) {
        fFromObj = nullptr;
        fFromItem = nullptr;
    }
    if (fToObj && aGoing(fToObj)) {
        fToObj = nullptr;
        fToItem = nullptr;
    }
}

IKVTLink* TVLRBaseLink::FromItem() const {
    if (!fFromItem && !fHost->States().Contains(lsReading)) Resolve(fFromID, fFromItem, fFromObj);
    return fFromItem;
}

IKVTLink* TVLRBaseLink::ToItem() const {
    if (!fToItem && !fHost->States().Contains(lsReading)) Resolve(fToID, fToItem, fToObj);
    return fToItem;
}

bool TVLRBaseLink::Anchors(TKVTPto& p1, TKVTPto& p2) const {
    if (!FromItem() || !ToItem()) return false;
    p1 = fFromItem->LinkPoint(static_cast<uint16_t>(fFromIndex));
    p2 = fToItem->LinkPoint(static_cast<uint16_t>(fToIndex));
    return true;
}

// --- Route points --------------------------------------------------------------------------

TKVTPto TVLRBaseLink::GetLinkPoint(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > NumLinkPoints()) return TKVTPto{};
    return fLinkPoints[static_cast<size_t>(aIndex - 1)];
}

float TVLRBaseLink::LinkPointMMX(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > NumLinkPoints()) return 0;
    return FromBase(fLinkPoints[static_cast<size_t>(aIndex - 1)].bX);
}

float TVLRBaseLink::LinkPointMMY(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > NumLinkPoints()) return 0;
    return FromBase(fLinkPoints[static_cast<size_t>(aIndex - 1)].bY);
}

bool TVLRBaseLink::SetBasePoint(int32_t aIndex, int64_t aX, int64_t aY, bool aCalc) {
    if (aIndex < 1 || aIndex > NumLinkPoints()) return false;
    fLinkPoints[static_cast<size_t>(aIndex - 1)] = TKVTPto{aX, aY};
    if (aCalc) CalcValues(2);
    return true;
}

bool TVLRBaseLink::MoveBasePoint(int32_t aIndex, int64_t aDX, int64_t aDY) {
    if (aIndex < 1 || aIndex > NumLinkPoints()) return false;
    TKVTPto& p = fLinkPoints[static_cast<size_t>(aIndex - 1)];
    p.bX = i64::Add(p.bX, aDX);
    p.bY = i64::Add(p.bY, aDY);
    CalcValues(2);
    return true;
}

bool TVLRBaseLink::SetLinkPoint(int32_t aIndex, float aX, float aY) {
    if (aIndex < 1 || aIndex > NumLinkPoints()) return false;
    TKVTPto p = fLinkPoints[static_cast<size_t>(aIndex - 1)];
    const TKVTPto before = p;
    p.SetValues(aX, aY, DocUnits());
    if (p.bX == before.bX && p.bY == before.bY) return false;
    fLinkPoints[static_cast<size_t>(aIndex - 1)] = p;
    return true;
}

void TVLRBaseLink::RotateLeft() {
    const int64_t h = fHost->Measure()->GetSize(mtLabelHeight, true);
    for (TKVTPto& p : fLinkPoints)
        p = TKVTPto{p.bY, i64::Sub(h, p.bX)};
    TVLRBaseItem::RotateLeft();
}

void TVLRBaseLink::RotateRight() {
    const int64_t w = fHost->Measure()->GetSize(mtLabelWidth, true);
    for (TKVTPto& p : fLinkPoints)
        p = TKVTPto{i64::Sub(w, p.bY), p.bX};
    TVLRBaseItem::RotateRight();
}

bool TVLRBaseLink::InsertPoint(int64_t aBx, int64_t aBy, int32_t aGap) {
    // The common point array holds a single point, so no segment is ever found: route points
    // are set by their creator or moved, never inserted by a click.
    (void)aBx;
    (void)aBy;
    (void)aGap;
    return false;
}

// --- Inspector -----------------------------------------------------------------------------

void TVLRBaseLink::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *= TKVTInpectorBaseTypes{iyID, iyLayer, iyBorder};
    aProps *= TKVTInpectorTypes{iyLine, iyLink};
}

void TVLRBaseLink::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                 TJson& jA) {
    TVLRBaseItem::JsonInspector(aPropsBase, aProps, jA);
    if (aProps.Contains(iyLink) && TJSONUtils::NotPropExists(jA, 2, 6))
        TJSONUtils::AddPropLink(jA, fFromType, fToType, fFromColor, fToColor, 1, 2, 1, 2);
    if (aPropsBase.Contains(iyBorder) && aProps.Contains(iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
}

// --- Records -------------------------------------------------------------------------------

void TVLRBaseLink::WriteData(TBinaryWriter& bW) {
    if (fLinkPoints.size() > static_cast<size_t>(INT16_MAX))
        throw EWriteError(QStringLiteral("A connector of more than 32767 route points cannot be "
                                         "stored"));
    bW.WriteInt32(fItemType);
    TVLRBaseItem::WriteData(bW);
    WriteOrdinal<int16_t>(bW, fLinkType);
    bW.WriteInt32(fFromID);
    bW.WriteInt32(fToID);
    bW.WriteInt16(fFromIndex);
    bW.WriteInt16(fToIndex);
    WriteOrdinal<int16_t>(bW, fFromType);
    WriteOrdinal<int16_t>(bW, fToType);
    WriteOrdinal<int32_t>(bW, fLineType);
    bW.WriteUInt32(fFromColor);
    bW.WriteUInt32(fToColor);
    bW.WriteInt64(fRadio);
    bW.WriteInt64(fCx);
    bW.WriteInt64(fCy);
    bW.WriteDouble(fStart);
    bW.WriteDouble(fEnd);
    bW.WriteDouble(fSweep);
    bW.WriteBoolean(fClockWise);
    bW.WriteInt16(static_cast<int16_t>(fLinkPoints.size()));
    for (const TKVTPto& p : fLinkPoints) {
        bW.WriteInt64(p.bX);
        bW.WriteInt64(p.bY);
    }
}

void TVLRBaseLink::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLRBaseItem::ReadData(aVersion, bR, aReadType);
    fLinkType = ReadOrdinal<int16_t>(bR, ltRoundCorner, "LinkType");
    // The ends are resolved once the whole document is read.
    fFromID = bR.ReadInt32();
    fToID = bR.ReadInt32();
    fFromItem = fToItem = nullptr;
    fFromObj = fToObj = nullptr;
    fFromIndex = bR.ReadInt16();
    fToIndex = bR.ReadInt16();
    fFromType = ReadOrdinal<int16_t>(bR, ttCross, "FromType");
    fToType = ReadOrdinal<int16_t>(bR, ttCross, "ToType");
    fLineType = ReadOrdinal<int32_t>(bR, ii411, "LineType");
    fFromColor = bR.ReadUInt32();
    fToColor = bR.ReadUInt32();
    fRadio = ClampBaseCoord(bR.ReadInt64());
    fCx = ClampBaseCoord(bR.ReadInt64());
    fCy = ClampBaseCoord(bR.ReadInt64());
    fStart = bR.ReadDouble();
    fEnd = bR.ReadDouble();
    fSweep = bR.ReadDouble();
    fClockWise = bR.ReadBoolean();
    const int16_t count = bR.ReadInt16();
    const int64_t left = bR.Remaining();
    if (count < 0 || (left >= 0 && count > left / 16))
        throw EReadError(
            QStringLiteral("Invalid route point count in connector record: %1").arg(count));
    std::vector<TKVTPto> points(static_cast<size_t>(count));
    for (TKVTPto& p : points) {
        p.bX = ClampBaseCoord(bR.ReadInt64());
        p.bY = ClampBaseCoord(bR.ReadInt64());
    }
    fLinkPoints = std::move(points);
}

TJson TVLRBaseLink::WriteJson() {
    TJson obj = TVLRBaseItem::WriteJson();
    SetJsonOrdinal(obj, "LinkType", fLinkType);
    SetJsonOrdinal(obj, "LineType", fLineType);
    obj["FromID"] = fFromID;
    obj["FromIndex"] = fFromIndex;
    SetJsonOrdinal(obj, "FromType", fFromType);
    obj["FromColor"] = TJSONUtils::SetAlphaColor(fFromColor);
    obj["ToID"] = fToID;
    obj["ToIndex"] = fToIndex;
    SetJsonOrdinal(obj, "ToType", fToType);
    obj["ToColor"] = TJSONUtils::SetAlphaColor(fToColor);
    // 64-bit: beyond 2147 m a 32-bit value would be corrupted on every save.
    obj["Radio"] = fRadio;
    obj["Cx"] = fCx;
    obj["Cy"] = fCy;
    obj["Start"] = fStart;
    obj["End"] = fEnd;
    obj["Sweep"] = fSweep;
    obj["ClockWise"] = fClockWise;
    TJson points = TJson::array();
    for (const TKVTPto& p : fLinkPoints) {
        TJson o = TJson::object();
        o["BaseX"] = p.bX;
        o["BaseY"] = p.bY;
        points.push_back(std::move(o));
    }
    obj["LinkPoints"] = std::move(points);
    return obj;
}

void TVLRBaseLink::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLRBaseItem::ReadJson(aVersion, aObj);
    fLinkType = JsonOrdinal(aObj, "LinkType", ltRoundCorner);
    fLineType = JsonOrdinal(aObj, "LineType", ii411);
    fFromIndex = static_cast<int16_t>(JsonInt32(aObj, "FromIndex"));
    fFromID = JsonInt32(aObj, "FromID");
    fFromType = JsonOrdinal(aObj, "FromType", ttCross);
    fFromColor = JsonAlphaColor(aObj, "FromColor");
    fToIndex = static_cast<int16_t>(JsonInt32(aObj, "ToIndex"));
    fToID = JsonInt32(aObj, "ToID");
    fToType = JsonOrdinal(aObj, "ToType", ttCross);
    fToColor = JsonAlphaColor(aObj, "ToColor");
    fFromItem = fToItem = nullptr;
    fFromObj = fToObj = nullptr;
    fRadio = ClampBaseCoord(JsonInt64(aObj, "Radio"));
    fCx = ClampBaseCoord(JsonInt64(aObj, "Cx"));
    fCy = ClampBaseCoord(JsonInt64(aObj, "Cy"));
    fStart = JsonDouble(aObj, "Start");
    fEnd = JsonDouble(aObj, "End");
    fSweep = JsonDouble(aObj, "Sweep");
    fClockWise = JsonBool(aObj, "ClockWise");
    std::vector<TKVTPto> points;
    if (const TJson* array = JsonArray(aObj, "LinkPoints"))
        for (const TJson& p : *array)
            points.push_back(TKVTPto{ClampBaseCoord(JsonInt64(p, "BaseX")),
                                     ClampBaseCoord(JsonInt64(p, "BaseY"))});
    fLinkPoints = std::move(points);
}

} // namespace kvt
