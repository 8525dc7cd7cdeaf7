#include "core/items/Terminators.h"

#include "core/document/commands/Cmd.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/items/Item.h"
#include "core/document/items/ItemHost.h"
#include "core/document/settings/Settings.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"
#include "core/items/ItemKind.h"
#include "core/rtl/RecordPrimitives.h"

#include <algorithm>

namespace kvt {

namespace {

int32_t ClampSize(int32_t aValue) {
    return std::clamp(aValue, TVLRTerminators::MinSize, TVLRTerminators::MaxSize);
}

int32_t SizeFromMM(float aMM) {
    return ClampInt32(SetBaseValue(aMM));
}

} // namespace

void TVLRTerminators::SetFromType(TKVTTermType aType) {
    SetRecorded<TVLREnumValueCmd>(fSelf, idFromType, fFromType, aType);
}

void TVLRTerminators::SetToType(TKVTTermType aType) {
    SetRecorded<TVLREnumValueCmd>(fSelf, idToType, fToType, aType);
}

void TVLRTerminators::SetFromColor(TAlphaColor aColor) {
    SetRecorded<TVLRColorCmd>(fSelf, idFromColor, fFromColor, aColor);
}

void TVLRTerminators::SetToColor(TAlphaColor aColor) {
    SetRecorded<TVLRColorCmd>(fSelf, idToColor, fToColor, aColor);
}

void TVLRTerminators::SetSizeFrom(float aSize) {
    const int32_t v = SizeFromMM(aSize);
    if (v != fSizeFrom) StoreSize(fSizeFrom, idSizeFrom, v);
}

void TVLRTerminators::SetSizeTo(float aSize) {
    const int32_t v = SizeFromMM(aSize);
    if (v != fSizeTo) StoreSize(fSizeTo, idSizeTo, v);
}

void TVLRTerminators::SetBaseSizeFrom(int32_t aSize) {
    StoreSize(fSizeFrom, idSizeFrom, aSize);
}

void TVLRTerminators::SetBaseSizeTo(int32_t aSize) {
    StoreSize(fSizeTo, idSizeTo, aSize);
}

void TVLRTerminators::StoreSize(int32_t& aField, uint16_t aId, int32_t aValue) {
    // Recorded before the clamp, so an out-of-range value still keeps the old one.
    TVLRBaseValueCmd::AddCommand(fSelf, aId);
    aField = ClampSize(aValue);
}

void TVLRTerminators::IniTerminators() {
    const TVLRSettings* settings = fSelf->Host()->Settings();
    fFromType = ttNone;
    fToType = ttNone;
    fFromColor = settings->FillTermColor();
    fToColor = fFromColor;
    fSizeFrom = ClampSize(settings->BaseTermSize());
    fSizeTo = fSizeFrom;
}

void TVLRTerminators::WriteTerminators(TBinaryWriter& bW) const {
    WriteOrdinal<int16_t>(bW, fFromType);
    WriteOrdinal<int16_t>(bW, fToType);
    bW.WriteUInt32(fFromColor);
    bW.WriteUInt32(fToColor);
    bW.WriteInt32(fSizeFrom);
    bW.WriteInt32(fSizeTo);
}

void TVLRTerminators::ReadTerminators(TBinaryReader& bR) {
    fFromType = ReadOrdinal<int16_t>(bR, ttCross, "FromType");
    fToType = ReadOrdinal<int16_t>(bR, ttCross, "ToType");
    fFromColor = bR.ReadUInt32();
    fToColor = bR.ReadUInt32();
    fSizeFrom = bR.ReadInt32();
    fSizeTo = bR.ReadInt32();
}

void TVLRTerminators::StoreTerminators(TKVTTermType aFromType, TKVTTermType aToType,
                                       TAlphaColor aFromColor, TAlphaColor aToColor,
                                       int32_t aSizeFrom, int32_t aSizeTo) {
    fFromType = aFromType;
    fToType = aToType;
    fFromColor = aFromColor;
    fToColor = aToColor;
    fSizeFrom = aSizeFrom;
    fSizeTo = aSizeTo;
}

void TVLRTerminators::WriteTerminatorsJson(TJson& aObj) const {
    SetJsonOrdinal(aObj, "FromType", fFromType);
    aObj["SizeFrom"] = RoundTo3(GetSizeFrom());
    aObj["FromColor"] = TJSONUtils::SetAlphaColor(fFromColor);
    SetJsonOrdinal(aObj, "ToType", fToType);
    aObj["SizeTo"] = RoundTo3(GetSizeTo());
    aObj["ToColor"] = TJSONUtils::SetAlphaColor(fToColor);
}

void TVLRTerminators::ReadTerminatorsJson(const TJson& aObj) {
    fFromType = JsonOrdinal(aObj, "FromType", ttNone, ttCross, ttNone);
    SetSizeFrom(JsonSingle(aObj, "SizeFrom"));
    fFromColor = JsonAlphaColor(aObj, "FromColor");
    fToType = JsonOrdinal(aObj, "ToType", ttNone, ttCross, ttNone);
    SetSizeTo(JsonSingle(aObj, "SizeTo"));
    fToColor = JsonAlphaColor(aObj, "ToColor");
}

void TVLRTerminators::TerminatorsFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY,
                                     int64_t& aMaxY) const {
    const auto square = [&](const TKVTPto& p, int32_t half) {
        WidenExtent(i64::Sub(p.bX, half), i64::Add(p.bX, half), aMinX, aMaxX);
        WidenExtent(i64::Sub(p.bY, half), i64::Add(p.bY, half), aMinY, aMaxY);
    };
    const int32_t n = static_cast<int32_t>(fSelf->Points().size());
    if (fFromType != ttNone) square(fSelf->GetPoint(1), fSizeFrom);
    if (fToType != ttNone) square(fSelf->GetPoint(n), fSizeTo);
}

void TVLRTerminators::TerminatorsSVG(QStringList& aBody, TKVTExportSVG aMode, float aFactor,
                                     int32_t aLast) const {
    const TVLRBaseItem& item = *fSelf;
    const int32_t n = aLast > 0 ? aLast : static_cast<int32_t>(item.Points().size());
    const auto marker = [&](TKVTTermType type, int32_t tip, int32_t from, float size,
                            TAlphaColor fill) {
        aBody.append(TExSVG::DrawTerm(type, aMode, item.GetPointMMX(tip), item.GetPointMMY(tip),
                                      item.GetPointMMX(from), item.GetPointMMY(from),
                                      item.PenWidth(), aFactor, size, item.Color(), fill, 8,
                                      false));
    };
    if (fFromType != ttNone) marker(fFromType, 1, 2, GetSizeFrom(), fFromColor);
    if (fToType != ttNone) marker(fToType, n, n - 1, GetSizeTo(), fToColor);
}

void TVLRTerminators::TerminatorsInspector(TKVTInpectorBaseTypes aPropsBase,
                                           TKVTInpectorTypes aProps, TJson& jA) const {
    if (aProps.Contains(iyLink) && TJSONUtils::NotPropExists(jA, 2, iyLink))
        TJSONUtils::AddPropLink(jA, fFromType, fToType, fFromColor, fToColor, 3, 4, 3, 4);
    if (aPropsBase.Contains(iySize) && TJSONUtils::NotPropExists(jA, 1, iySize))
        TJSONUtils::AddPropSize(jA, GetSizeFrom(), GetSizeTo(), 1, 2);
}

} // namespace kvt
