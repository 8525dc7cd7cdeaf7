#include "core/items/Rank.h"

#include "core/document/files/RecordHelpers.h"
#include "core/document/items/ItemHost.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/StarPoints.h"
#include "core/foundation/Units.h"
#include "core/items/DataBinding.h"
#include "core/items/ItemKind.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/rtl/Rounding.h"

#include <algorithm>

namespace kvt {

TVLRBaseRank::TVLRBaseRank(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLR2DItem(aOwner, itRank, aPreview) {
    IniRank();
}

TVLRBaseRank::TVLRBaseRank(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLR2DItem(aOwner, itRank, aLayer, aPreview) {
    IniRank();
}

void TVLRBaseRank::IniRank() {
    fGap = 1000;
    fPosition = 3;
    fMaximum = 5;
    fRankType = rtSquare;
    fEmptyColor = 0xFFFFFFFFu;
    fDrawEmpty = true;
    fRankPos = rpHorzLeft;
    fBinding.Field.clear();
    fBinding.FillType = ftNone;
}

// --- Properties ----------------------------------------------------------------------------------

void TVLRBaseRank::SetGap(float aValue) {
    fGap = ClampInt32(SetBaseValue(aValue));
}

void TVLRBaseRank::SetRankType(TKVTRankType aValue) {
    fRankType = aValue;
}

void TVLRBaseRank::SetEmptyColor(TAlphaColor aValue) {
    fEmptyColor = aValue;
}

void TVLRBaseRank::SetPosition(uint16_t aValue) {
    if (aValue == fPosition) return;
    fPosition = aValue > fMaximum ? fMaximum : aValue;
}

void TVLRBaseRank::SetMaximum(uint16_t aValue) {
    if (aValue == fMaximum) return;
    fMaximum = aValue == 0 ? 1 : std::min<uint16_t>(aValue, 50);
    if (fPosition > fMaximum) fPosition = fMaximum;
}

void TVLRBaseRank::SetDrawEmpty(bool aValue) {
    fDrawEmpty = aValue;
}

void TVLRBaseRank::SetRankPos(TKVTRankPos aValue) {
    fRankPos = aValue;
}

void TVLRBaseRank::SetAngle(TKVTAngle aAngle) {
    if (aAngle == fAngle) return;
    fAngle = aAngle;
    UpdateBounds();
}

// --- Data binding ------------------------------------------------------------------------------

TKVTFillType TVLRBaseRank::FillType() const {
    return fBinding.Effective(fHost);
}

QString TVLRBaseRank::SymFillName() const {
    return fBinding.SymName();
}

void TVLRBaseRank::SetData(TKVTFillType aFillType, const QString& aName, const QString&) {
    aIsData = fBinding.Bind(aFillType, aName);
    StateUpdate();
}

bool TVLRBaseRank::GetIsData() {
    return aIsData && fBinding.Accepted(fHost);
}

void TVLRBaseRank::FillData(bool aFlag) {
    (void)aFlag;
    const TKVTFillType type = FillType();
    // Only the sources that give a number; any other keeps the stored score.
    if (!fBinding.Accepted(fHost) || !GivesNumber(type)) return;
    fPosition = static_cast<uint16_t>(fHost->DataIntValue(FillName(), type) & 0xFFFF);
}

// --- Geometry ------------------------------------------------------------------------------------

void TVLRBaseRank::RotateLeft() {
    switch (fRankPos) {
    case rpHorzLeft: fRankPos = rpVertLeft; break;
    case rpHorzRight: fRankPos = rpVertRight; break;
    case rpVertLeft: fRankPos = rpHorzRight; break;
    case rpVertRight: fRankPos = rpHorzLeft; break;
    }
    TVLR2DItem::RotateLeft();
}

void TVLRBaseRank::RotateRight() {
    switch (fRankPos) {
    case rpHorzLeft: fRankPos = rpVertRight; break;
    case rpHorzRight: fRankPos = rpVertLeft; break;
    case rpVertLeft: fRankPos = rpHorzLeft; break;
    case rpVertRight: fRankPos = rpHorzRight; break;
    }
    TVLR2DItem::RotateRight();
}

TKVTBase TVLRBaseRank::CenterPoint() {
    return BoundsCentre(*this);
}

std::vector<TVLRBaseRank::TSymbol> TVLRBaseRank::Layout() const {
    return Layout(fPosition);
}

std::vector<TVLRBaseRank::TSymbol> TVLRBaseRank::Layout(int32_t aFilled) const {
    std::vector<TSymbol> out;
    const int n = fMaximum;
    if (n <= 0) return out; // only a record holds no maximum: nothing to size the symbols by
    // Millimetres at the drawing scale throughout: the item's extent and the gap alike, so that
    // the row keeps its place in any unit and at any scale.
    const double g = fGap / 1000.0;
    const double w = FromBase(BaseWidth()), h = FromBase(BaseHeight());
    const bool vertical = fRankPos == rpVertLeft || fRankPos == rpVertRight;
    const double main = vertical ? h : w, cross = vertical ? w : h;
    // The numerator is kept at single precision, as the renderers' cells are.
    double s = double(float(main - (n + 1) * g)) / n;
    double mainAt = g, crossAt = 0;
    if (cross - 2 * g <= s) {
        s = cross - 2 * g;
        crossAt = g;
        mainAt = ((main - (n - 1) * g) - n * s) / 2;
    } else {
        crossAt = (cross - s) / 2;
    }
    // The gaps take all the room: symbols of no or negative size would not be drawable.
    if (s <= 0) return out;
    double x = GetPointMMX(1) + (vertical ? crossAt : mainAt);
    double y = GetPointMMY(1) + (vertical ? mainAt : crossAt);
    const double step = s + g;
    if (fRankPos == rpVertLeft) y += step * (n - 1);
    if (fRankPos == rpHorzRight) x += step * (n - 1);
    for (int i = 1; i <= n; ++i) {
        if (i > aFilled) {
            if (fDrawEmpty) out.push_back({float(x), float(y), float(s), fEmptyColor, true, false});
        } else {
            out.push_back(
                {float(x), float(y), float(s), fBackColor, fPenWidth <= 0 || fFill, true});
        }
        switch (fRankPos) {
        case rpHorzLeft: x += step; break;
        case rpHorzRight: x -= step; break;
        case rpVertLeft: y -= step; break;
        case rpVertRight: y += step; break;
        }
    }
    return out;
}

// --- SVG -----------------------------------------------------------------------------------------

void TVLRBaseRank::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                            float aScale, bool aFlag) {
    (void)aDefs;
    (void)aFlag;
    const auto v = [&](double mm) { return SvgCoord(static_cast<float>(mm), aScale, aMode); };
    const QString paint = QStringLiteral(" ") + TExSVG::GetLineColor(fColor) +
                          QStringLiteral(" stroke-width=\"") + SvgPenWidth(*this, aScale) +
                          QStringLiteral("\"/>");
    for (const TSymbol& sym : Layout()) {
        const double x = sym.X, y = sym.Y, s = sym.Size;
        const QString fill = TExSVG::GetFillColor(sym.Color, sym.Filled);
        const auto pair = [&](double px, double py) { return v(px) + u',' + v(py); };
        switch (fRankType) {
        case rtSquare:
            aBody.append(QStringLiteral("<rect x=\"") + v(x) + QStringLiteral("\" y=\"") + v(y) +
                         QStringLiteral("\" width=\"") + v(s) + QStringLiteral("\" height=\"") +
                         v(s) + QStringLiteral("\" ") + fill + paint);
            break;
        case rtCircle:
            aBody.append(QStringLiteral("<circle cx=\"") + v(x + s / 2) +
                         QStringLiteral("\" cy=\"") + v(y + s / 2) + QStringLiteral("\" r=\"") +
                         v(s / 2) + QStringLiteral("\" ") + fill + paint);
            break;
        case rtStar: {
            QString points;
            for (const auto& p : StarPoints) {
                if (!points.isEmpty()) points += u' ';
                points += pair(x + s * p[0] / 100.0, y + s * p[1] / 100.0);
            }
            aBody.append(QStringLiteral("<polygon points=\"") + points + QStringLiteral("\" ") +
                         fill + paint);
            break;
        }
        case rtRhombus:
            aBody.append(QStringLiteral("<polygon points=\"") + pair(x + s / 2, y) + u' ' +
                         pair(x + s, y + s / 2) + u' ' + pair(x + s / 2, y + s) + u' ' +
                         pair(x, y + s / 2) + QStringLiteral("\" ") + fill + paint);
            break;
        }
    }
}

// --- Records -------------------------------------------------------------------------------------

void TVLRBaseRank::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fItemType);
    TVLR2DItem::WriteData(bW);
    WriteOrdinal<int16_t>(bW, fRankType);
    WriteOrdinal<int16_t>(bW, fRankPos);
    bW.WriteInt32(fGap);
    bW.WriteUInt16(fPosition);
    bW.WriteUInt16(fMaximum);
    bW.WriteUInt32(fEmptyColor);
    bW.WriteBoolean(fDrawEmpty);
    bW.WriteString(fBinding.Field);
    WriteOrdinal<int16_t>(bW, fBinding.FillType);
}

void TVLRBaseRank::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLR2DItem::ReadData(aVersion, bR, aReadType);
    fRankType = ReadOrdinal<int16_t>(bR, rtSquare, rtRhombus, "RankType");
    fRankPos = ReadOrdinal<int16_t>(bR, rpHorzLeft, rpVertRight, "RankPos");
    fGap = bR.ReadInt32();
    fPosition = bR.ReadUInt16();
    fMaximum = bR.ReadUInt16();
    fEmptyColor = bR.ReadUInt32();
    fDrawEmpty = bR.ReadBoolean();
    fBinding.Field = bR.ReadString();
    fBinding.FillType = ReadOrdinal<int16_t>(bR, ftNone, ftImg64, "FillType");
    aIsData = fBinding.IsBound();
    FinishRead(*this, aReadType);
}

TJson TVLRBaseRank::WriteJson() {
    TJson obj = TVLR2DItem::WriteJson();
    SetJsonOrdinal(obj, "RankType", fRankType);
    SetJsonOrdinal(obj, "RankPos", fRankPos);
    obj["Gap"] = RoundTo3(Gap());
    obj["Position"] = fPosition;
    obj["Maximum"] = fMaximum;
    obj["EmptyColor"] = TJSONUtils::SetAlphaColor(fEmptyColor);
    obj["DrawEmpty"] = fDrawEmpty;
    TJson data = TJson::object();
    data["Field"] = JsonFromQString(fBinding.Field);
    SetJsonOrdinal(data, "FillType", fBinding.FillType);
    obj["Data"] = data;
    return obj;
}

void TVLRBaseRank::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLR2DItem::ReadJson(aVersion, aObj);
    fRankType = JsonOrdinal(aObj, "RankType", rtRhombus);
    fRankPos = JsonOrdinal(aObj, "RankPos", rpVertRight);
    SetGap(JsonSingle(aObj, "Gap"));
    // The maximum first, so that the position is held to the maximum just read.
    SetMaximum(static_cast<uint16_t>(std::clamp(JsonInt32(aObj, "Maximum"), 0, 0xFFFF)));
    SetPosition(static_cast<uint16_t>(std::clamp(JsonInt32(aObj, "Position"), 0, 0xFFFF)));
    fEmptyColor = JsonAlphaColor(aObj, "EmptyColor");
    fDrawEmpty = JsonBool(aObj, "DrawEmpty");
    const TJson* found = JsonObject(aObj, "Data");
    const TJson data = found ? *found : TJson::object();
    fBinding.Field = JsonString(data, "Field");
    fBinding.FillType = JsonOrdinal(data, "FillType", ftImg64);
    aIsData = fBinding.IsBound();
    UpdateBounds();
}

// --- Inspector -----------------------------------------------------------------------------------

void TVLRBaseRank::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *=
        TKVTInpectorBaseTypes{iyID, iyLayer, iy2D, iyBack, iyTwoPoint, iyBorder, iyWidthHeight};
    aProps *= TKVTInpectorTypes{iyRank};
}

void TVLRBaseRank::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                 TJson& jA) {
    TVLR2DItem::JsonInspector(aPropsBase, aProps, jA);
    const TVLRMeasure& m = *fHost->Measure();
    if (aPropsBase.Contains(iyWidthHeight) && TJSONUtils::NotPropExists(jA, 1, iyWidthHeight))
        TJSONUtils::AddPropWidthHeight(jA, GetWidth(), GetHeight(), ClampInt32(m.DrawScale()), 0, 0,
                                       m.GetSize(mtLabelWidth, true),
                                       m.GetSize(mtLabelHeight, true), DocUnits());
    if (aProps.Contains(iyRank) && TJSONUtils::NotPropExists(jA, 2, iyRank))
        TJSONUtils::AddPropRank(jA, fEmptyColor, fDrawEmpty, fMaximum, fPosition, fRankType,
                                fRankPos, fBinding.Field, aPropsBase.Contains(iyBorder), Gap());
}

} // namespace kvt
