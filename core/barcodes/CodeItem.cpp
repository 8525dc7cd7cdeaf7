#include "core/barcodes/CodeItem.h"

#include "core/barcodes/DataMatrix.h"
#include "core/barcodes/EncoderRefusal.h"
#include "core/barcodes/MergedCodeHold.h"
#include "core/document/base/CoordLimits.h"
#include "core/document/commands/Cmd.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/items/ItemHost.h"
#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/FillMarkers.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Placement.h"
#include "core/foundation/Units.h"
#include "core/geometry/Draw2D.h"
#include "core/items/DataBinding.h"
#include "core/rtl/CodePage.h"
#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/rtl/Rounding.h"

#include <algorithm>
#include <cmath>

namespace kvt {

QByteArray CodeToWin1252(const QString& aCode) {
    for (qsizetype i = 0; i < aCode.size(); ++i) {
        if (UnicodeToWin1252(aCode.at(i).unicode()) < 0)
            throw Exception(QStringLiteral("The code cannot hold the character \"%1\" at position "
                                           "%2: it has no Windows-1252 byte.")
                                .arg(aCode.at(i))
                                .arg(i + 1));
    }
    return ToWin1252(aCode);
}

bool IsWin1252Code(const QString& aCode) {
    bool ok = true;
    ToWin1252(aCode, '?', &ok);
    return ok;
}

float ClampBarFactor(TKVTBarType aType, float aFactor) {
    float lo = 1.0f, hi = 6.0f;
    switch (aType) {
    case btEAN13:
    case btEAN8:
    case btUPCA:
    case btCODE39:
    case btCODE39EX:
    case btINTER_25:
    case btINDUS_25:
    // At 1.0 a Code 11 wide element would be as narrow as a narrow one.
    case btCODE11:
        lo = 2.0f;
        hi = 3.0f;
        break;
    case btMATRIX_25:
        lo = 2.25f;
        hi = 3.0f;
        break;
    default: break;
    }
    return std::clamp(aFactor, lo, hi);
}

bool EncodeDataMatrix(const QByteArray& aCode, std::vector<uint8_t>& aMatrix, int16_t& aCols,
                      int16_t& aRows, QString& aReason) {
    try {
        const auto* bytes = reinterpret_cast<const uint8_t*>(aCode.constData());
        CalcECC200(std::span<const uint8_t>(bytes, size_t(aCode.size())), ecc200_Autosize,
                   ecc200_Square, aMatrix, aCols, aRows);
        aReason.clear();
        return true;
    } catch (const EEncoderRefusal& e) {
        aReason = e.Message() + QStringLiteral(": ") + e.Reason();
    } catch (const Exception& e) {
        aReason = e.Message();
    }
    aMatrix.clear();
    aRows = aCols = 0;
    return false;
}

QString SvgCodeRect(const TRectF& r, TAlphaColor aColor, bool aBackground, TKVTExportSVG aMode,
                    float aScale) {
    QString line =
        QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"")
            .arg(TExSVG::GetVal(r.Left, aScale, aMode), TExSVG::GetVal(r.Top, aScale, aMode),
                 TExSVG::GetVal(r.Width(), aScale, aMode),
                 TExSVG::GetVal(r.Height(), aScale, aMode));
    line += TExSVG::GetFillColor(aColor, true);
    if (aBackground) line += QStringLiteral(" stroke-width=\"0\"");
    line += QStringLiteral("/>");
    return line;
}

QString SvgCodeModule(TRectF r, const TPointF& aPivot, TKVTAngle aAngle, TAlphaColor aColor,
                      TKVTExportSVG aMode, float aScale) {
    if (aAngle != ag0) {
        TDraw2D::Rotate(r, aPivot, aAngle);
        if (r.Left > r.Right) std::swap(r.Left, r.Right);
        if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
    }
    return SvgCodeRect(r, aColor, false, aMode, aScale);
}

void SvgCodeGrid(QStringList& aBody, int32_t aCols, int32_t aRows,
                 const std::function<bool(int32_t, int32_t)>& aDark, const TPointF& aOrigin,
                 float aModuleWidth, float aModuleHeight, const TPointF& aPivot, TKVTAngle aAngle,
                 TAlphaColor aColor, TKVTExportSVG aMode, float aScale) {
    if (aCols <= 0 || aRows <= 0) return;
    // A quarter turn takes each side of a module from one axis only: the turned left and right
    // come from the column (upright) or the row (turned), top and bottom from the other.
    const auto turned = [&](float x, float y) {
        TRectF r{x, y, x + aModuleWidth, y + aModuleHeight};
        if (aAngle != ag0) {
            TDraw2D::Rotate(r, aPivot, aAngle);
            if (r.Left > r.Right) std::swap(r.Left, r.Right);
            if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
        }
        return r;
    };
    const auto val = [&](float v) { return TExSVG::GetVal(v, aScale, aMode); };
    // Each row's dark runs are subpaths of one path for the whole symbol: rectangles side by
    // side leave hairline seams where a renderer smooths both edges of a shared border, a
    // path is filled whole. The columns' positions are summed once, as the rows' are.
    std::vector<float> xs(static_cast<size_t>(aCols));
    float x = aOrigin.X;
    for (int32_t c = 0; c < aCols; ++c, x += aModuleWidth)
        xs[size_t(c)] = x;
    QString d;
    float y = aOrigin.Y;
    for (int32_t r = 0; r < aRows; ++r, y += aModuleHeight) {
        for (int32_t c = 0; c < aCols;) {
            if (!aDark(c, r)) {
                ++c;
                continue;
            }
            const int32_t first = c;
            while (c < aCols && aDark(c, r))
                ++c;
            const TRectF a = turned(xs[size_t(first)], y), b = turned(xs[size_t(c - 1)], y);
            const TRectF run{std::min(a.Left, b.Left), std::min(a.Top, b.Top),
                             std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
            if (!d.isEmpty()) d += u' ';
            d += u'M';
            d += val(run.Left);
            d += u',';
            d += val(run.Top);
            d += u'H';
            d += val(run.Right);
            d += u'V';
            d += val(run.Bottom);
            d += u'H';
            d += val(run.Left);
            d += u'Z';
        }
    }
    if (d.isEmpty()) return;
    aBody << QStringLiteral("<path d=\"") + d + u'"' + TExSVG::GetFillColor(aColor, true) +
                 QStringLiteral("/>");
}

TVLRCodeItem::TVLRCodeItem(TVLRBaseLabel* aOwner, TKVTItemType aType, bool aPreview)
    : TVLR2DItem(aOwner, aType, aPreview) {
    fResize = false;
}

TVLRCodeItem::TVLRCodeItem(TVLRBaseLabel* aOwner, TKVTItemType aType, TVLRLayer* aLayer,
                           bool aPreview)
    : TVLR2DItem(aOwner, aType, aLayer, aPreview) {
    fResize = false;
}

void TVLRCodeItem::SetAngle(TKVTAngle aValue) {
    if (aValue == fAngle) return;
    fAngle = aValue;
    UpdatePoints();
    // Told as every change of an item is: the document reads as changed, and a change after
    // this one, which no step records, joins no step before it.
    StateUpdate();
}

float TVLRCodeItem::GetPaddingX() const {
    return GetBaseValue(fPaddingX);
}
float TVLRCodeItem::GetPaddingY() const {
    return GetBaseValue(fPaddingY);
}

void TVLRCodeItem::SetPaddingX(float aValue) {
    const auto v = static_cast<int32_t>(SetBaseValue(aValue));
    if (v == fPaddingX) return;
    fPaddingX = std::max(v, 0);
    CalcSizes();
    UpdatePoints();
}

void TVLRCodeItem::SetPaddingY(float aValue) {
    const auto v = static_cast<int32_t>(SetBaseValue(aValue));
    if (v == fPaddingY) return;
    fPaddingY = std::max(v, 0);
    CalcSizes();
    UpdatePoints();
}

TKVTFillType TVLRCodeItem::FillType() const {
    return EffectiveFillType(fHost, fFillType);
}

QString TVLRCodeItem::SymFillName() const {
    return IncSymData(fField, fFillType);
}

void TVLRCodeItem::SetData(TKVTFillType aFillType, const QString& aName, const QString& aFormat) {
    const TDataBinding b = ParseDataBinding(aFillType, aName);
    fFillType = b.FillType;
    fField = b.Field;
    fFormat = aFormat;
    SetIsDataFlag();
    AfterSetData();
}

bool TVLRCodeItem::GetIsData() {
    const TVLRData* data = fHost ? fHost->Data() : nullptr;
    return aIsData && data && data->IsValidData(fFillType, fField);
}

void TVLRCodeItem::FillData(bool aFlag) {
    const TKVTFillType type = FillType();
    const TVLRData* data = fHost ? fHost->Data() : nullptr;
    if (!data || !data->IsValidData(type, fField)) return;
    const QString value = fHost->DataValue(fField, fFormat, type);
    HoldMergedCode(value);
    StoreMergedCode(value);
    if (!aFlag) return;
    CalcValues(MergeScope());
    // A kind that learns its refusal only by encoding (the 2D codes) says it once encoded.
    if (!IsValid()) HoldCodeRefusal(*this, value, InvalidReason());
}

void HoldCodeRefusal(const TVLRCodeItem& aItem, const QString& aValue, const QString& aRefusal) {
    if (aRefusal.isEmpty()) return;
    IVLRItemHost* owner = aItem.Host();
    const TVLRData* data = owner ? owner->Data() : nullptr;
    const TKVTFillType type = aItem.FillType();
    if (!data || !data->StrictValues() || (type != ftField && type != ftJson && type != ftCsv))
        return;
    throw Exception(QStringLiteral("%1: the field \"%2\" holds \"%3\", which the code of item "
                                   "\"%4\" cannot write: %5")
                        .arg(data->RecordWhere(), aItem.FillName(), aValue, aItem.ID(), aRefusal));
}

void TVLRCodeItem::HoldMergedCode(const QString& aValue) const {
    const TVLRData* data = fHost ? fHost->Data() : nullptr;
    if (!data || !data->StrictValues()) return;
    HoldCodeRefusal(*this, aValue, MergedCodeRefusal(aValue));
}

float TVLRCodeItem::GetRefX(int32_t) {
    return fHost->GetRefX(fBoundsRect, fAngle, fHorzAlign, AnchorVertAlign());
}

float TVLRCodeItem::GetRefY(int32_t) {
    return fHost->GetRefY(fBoundsRect, fAngle, fHorzAlign, AnchorVertAlign());
}

bool TVLRCodeItem::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    return TVLRBaseItem::Pick(X, Y, Tol, aFlag);
}

void TVLRCodeItem::UpdateBounds() {
    const TKVTPto p1 = GetPoint(1), p2 = GetPoint(2);
    TKVTRect r = TKVTRect::Create(p1.bX, p1.bY, p2.bX, p2.bY);
    AdjustRect(r, fHorzAlign, AnchorVertAlign(), fAngle);
    fBoundsRect = r;
}

void TVLRCodeItem::UpdatePoints() {
    if (fPoints.size() < 2) return;
    const int64_t s = DocDrawScale();
    const TKVTPto p1 = GetPoint(1);
    // The code's sizes are Int32 but the drawing scale is not: the product saturates.
    SetBase(2, sat::Add(p1.bX, sat::Mul(fBarCodeWidth, s)),
            sat::Add(p1.bY, sat::Mul(fBarCodeHeight, s)));
    UpdateBounds();
}

void TVLRCodeItem::RotateLeft() {
    static constexpr TKVTAngle next[] = {ag90, ag180, ag270, ag0};
    fAngle = next[fAngle];
    const TKVTPto p = GetPoint(1);
    const int64_t h = fHost->Measure()->GetSize(mtLabelHeight, true);
    SetBase(1, p.bY, h - p.bX);
    UpdatePoints();
}

void TVLRCodeItem::RotateRight() {
    static constexpr TKVTAngle next[] = {ag270, ag0, ag90, ag180};
    fAngle = next[fAngle];
    const TKVTPto p = GetPoint(1);
    const int64_t w = fHost->Measure()->GetSize(mtLabelWidth, true);
    SetBase(1, w - p.bY, p.bX);
    UpdatePoints();
}

void TVLRCodeItem::CheckBaseBoundsMove(int64_t& dX, int64_t& dY, TKVTMoveOpt) {
    // Handles never size a code: every handle moves it whole.
    TVLRBaseItem::CheckBaseBoundsMove(dX, dY, moAll);
}

TKVTBase TVLRCodeItem::CenterPoint() {
    return TKVTBase::Create(fBoundsRect.Left + fBoundsRect.GetWidth() / 2,
                            fBoundsRect.Top + fBoundsRect.GetHeight() / 2);
}

void TVLRCodeItem::PasteOffset() {
    const int64_t d = fHost->BaseMoveInc();
    BaseMove(d, d, 0, 0, moAll, true);
    fHost->AddToSelection(this, false);
}

void TVLRCodeItem::WriteBinding(TBinaryWriter& bW) const {
    bW.WriteString(fField);
    bW.WriteString(fFormat);
    bW.WriteInt16(fFillType);
}

void TVLRCodeItem::ReadBinding(TBinaryReader& bR) {
    fField = bR.ReadString();
    fFormat = bR.ReadString();
    fFillType = ReadOrdinal<int16_t>(bR, ftImg64, "FillType");
}

TJson TVLRCodeItem::BindingJson() const {
    TJson d = TJson::object();
    d["Field"] = JsonFromQString(fField);
    d["Format"] = JsonFromQString(fFormat);
    d["FillType"] = static_cast<int32_t>(fFillType);
    return d;
}

void TVLRCodeItem::ReadBindingJson(const TJson& aObj) {
    const TJson* d = JsonObject(aObj, "Data");
    const TJson empty = TJson::object();
    const TJson& o = d ? *d : empty;
    fField = JsonString(o, "Field");
    fFormat = JsonString(o, "Format");
    fFillType = JsonOrdinal(o, "FillType", ftImg64);
}

float TVLRCodeItem::MM(int64_t aBase) const {
    return static_cast<float>(double(aBase) / (double(DocDrawScale()) * 1000.0));
}

QString TVLRCodeItem::SvgRect(const TRectF& r, TAlphaColor aColor, bool aBackground,
                              TKVTExportSVG aMode, float aScale) {
    return SvgCodeRect(r, aColor, aBackground, aMode, aScale);
}

void TVLRCodeItem::SvgBackground(QStringList& aBody, TKVTExportSVG aMode, float aScale) const {
    if (!fFill) return;
    const TRectF r{MM(fBoundsRect.Left), MM(fBoundsRect.Top), MM(fBoundsRect.Right),
                   MM(fBoundsRect.Bottom)};
    aBody << SvgRect(r, fBackColor, true, aMode, aScale);
}

TPointF TVLRCodeItem::SymbolOrigin() const {
    float w = MM(fBoundsRect.GetWidth()), h = MM(fBoundsRect.GetHeight());
    if (fAngle == ag90 || fAngle == ag270) std::swap(w, h);
    TPointF o{GetPointMMX(1), GetPointMMY(1)};
    DrawPos(o.X, o.Y, o.X, o.Y, GetBaseValue(fPaddingX), GetBaseValue(fPaddingY), w, h, fHorzAlign,
            AnchorVertAlign(), ag0);
    return o;
}

QString TVLRCodeItem::SvgModule(TRectF r, TAlphaColor aColor, TKVTExportSVG aMode,
                                float aScale) const {
    return SvgCodeModule(r, TPointF{GetPointMMX(1), GetPointMMY(1)}, fAngle, aColor, aMode, aScale);
}

void TVLRCodeItem::SetModuleWidth(float aValue, int32_t aMinWidth, int32_t aMinHeight) {
    const int32_t v = ClampInt32(SetBaseValue(aValue));
    if (v == fBarWidth) return;
    TVLRFloatCmd::AddCommand(this, 0);
    fBarWidth = std::max(v, aMinWidth);
    // A module side derived through the factor stops at the longest one a record holds.
    if (fFactor > 0) fBarHeight = ClampInt32(Round(double(fBarWidth) * fFactor));
    fBarHeight = std::max(fBarHeight, aMinHeight);
    CalcSizes();
    UpdatePoints();
}

void TVLRCodeItem::SetModuleHeight(float aValue, int32_t aMinHeight, int32_t aMinWidth) {
    const int32_t v = ClampInt32(SetBaseValue(aValue));
    if (v == fBarHeight) return;
    TVLRFloatCmd::AddCommand(this, 1);
    fBarHeight = std::max(v, aMinHeight);
    if (fFactor > 0) fBarWidth = ClampInt32(Round(double(fBarHeight) / fFactor));
    fBarWidth = std::max(fBarWidth, aMinWidth);
    CalcSizes();
    UpdatePoints();
}

void TVLRCodeItem::ReadModuleJson(const TJson& aObj, int32_t aMinWidth, int32_t aMinHeight) {
    const auto side = [&](const char* aName, int32_t aMin) {
        return std::max(ClampInt32(JsonBaseLength(aObj, aName, unMM)), aMin);
    };
    fBarWidth = side("BarWidth", aMinWidth);
    fBarHeight = side("BarHeight", aMinHeight);
    CalcSizes();
    UpdatePoints();
}

void TVLRCodeItem::SetModuleFactor(float aValue, int32_t aMinHeight) {
    const float f = std::max(aValue, 0.0f);
    if (f == fFactor) return;
    fFactor = f;
    if (fFactor > 0) fBarHeight = ClampInt32(Round(double(fBarWidth) * fFactor));
    fBarHeight = std::max(fBarHeight, aMinHeight);
    CalcSizes();
    UpdatePoints();
}

void TVLRCodeItem::StoreHorzAlign(TKVTHorzAlign aValue) {
    if (aValue == fHorzAlign) return;
    fHorzAlign = aValue;
    UpdatePoints();
}

void TVLRCodeItem::StoreVertAlign(TKVTVertAlign aValue) {
    if (aValue == fVertAlign) return;
    fVertAlign = aValue;
    UpdatePoints();
}

void TVLRCodeItem::Narrow2DCodeProps(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase = aPropsBase * TKVTInpectorBaseTypes{iyID,      iyLayer,         iy1D,
                                                    iyAngle,   iyData,          iyMemo,
                                                    iyPadding, iyAlignHorzVert, iyBackBarcode};
    aProps = aProps * TKVTInpectorTypes{iyBarcode};
}

void TVLRCodeItem::CommonRows(TKVTInpectorBaseTypes aPropsBase, TJson& jA,
                              bool aWithAlignAngleData) {
    if (aPropsBase.Contains(iyBackBarcode) && TJSONUtils::NotPropExists(jA, 1, iyBackBarcode))
        TJSONUtils::AddPropBackBarcode(jA, fColor, fBackColor, fFill);
    if (aPropsBase.Contains(iyPadding) && TJSONUtils::NotPropExists(jA, 1, iyPadding))
        TJSONUtils::AddPropPadding(jA, GetPaddingX(), GetPaddingY());
    if (!aWithAlignAngleData) return;
    if (aPropsBase.Contains(iyAlignHorzVert) && TJSONUtils::NotPropExists(jA, 1, iyAlignHorzVert))
        TJSONUtils::AddPropAlignHV(jA, fHorzAlign, fVertAlign, 1);
    // The angle/data flags of the rows; a row already built by an earlier selected item is not
    // added again, so a multiple selection shows each row once.
    const bool askAngle = aPropsBase.Contains(iyAngle), askData = aPropsBase.Contains(iyData);
    const bool noData = TJSONUtils::NotPropExists(jA, 1, iyData);
    const bool noAngle = TJSONUtils::NotPropExists(jA, 1, iyAngle);
    if (askAngle && askData) {
        if (noData && noAngle)
            TJSONUtils::AddPropAngleData(jA, fAngle, fField, true, true);
        else if (noData)
            TJSONUtils::AddPropAngleData(jA, fAngle, fField, false, true);
        else
            TJSONUtils::AddPropAngleData(jA, fAngle, fField, noAngle, false);
    } else if (askData) {
        TJSONUtils::AddPropAngleData(jA, fAngle, fField, false, noData);
    } else if (askAngle) {
        TJSONUtils::AddPropAngleData(jA, fAngle, fField, noAngle, false);
    }
}

} // namespace kvt
