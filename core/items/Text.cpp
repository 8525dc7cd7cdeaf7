#include "core/items/Text.h"

#include "core/document/commands/Cmd.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/items/ItemHost.h"
#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Placement.h"
#include "core/foundation/Units.h"
#include "core/items/DataBinding.h"
#include "core/items/ItemKind.h"
#include "core/rtl/RecordPrimitives.h"

#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

int32_t BaseFromMM(float aMM) {
    return ClampInt32(SetBaseValue(aMM));
}

} // namespace

TVLRBaseText::TVLRBaseText(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLRBaseItem(aOwner, itText, aPreview), TVLRFontFields(this) {
    IniText();
}

TVLRBaseText::TVLRBaseText(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLRBaseItem(aOwner, itText, aLayer, aPreview), TVLRFontFields(this) {
    IniText();
}

void TVLRBaseText::IniText() {
    IniFont(10000);
    fBackColor = 0xFFFFFFFFu;
    fFill = false;
    fRadio = 0;
    fHorzAlign = haLeft;
    fVertAlign = vaTop;
    fPaddingX = fPaddingY = 0;
    fFillType = ftNone;
    fScaleX = 1.0f;
    fRatio = 1.0;
    fDispWidth = 0;
    fPenWidth = 0;
}

// --- Font -----------------------------------------------------------------------------------

void TVLRBaseText::SetFontHeight(float aHeight) {
    const int32_t v = BaseFromMM(aHeight);
    if (v == fFontHeight) return;
    fFontHeight = std::max(v, 1000);
    StateCalc();
}

void TVLRBaseText::SetScaleX(float aScale) {
    if (aScale == fScaleX) return;
    fScaleX = ClampScaleX(aScale);
    StateCalc();
}

void TVLRBaseText::SetStrikeout(bool aValue) {
    if (aValue == fStrikeout) return;
    fStrikeout = aValue;
    fChanged = true;
}

// --- Back, radius, padding, alignment, angle ----------------------------------------------

void TVLRBaseText::SetFilled(bool aValue) {
    SetRecorded<TVLRBoolCmd>(this, idFilled, fFill, aValue);
}

void TVLRBaseText::SetBackColor(TAlphaColor aColor) {
    SetRecorded<TVLRColorCmd>(this, idBackColor, fBackColor, aColor);
}

void TVLRBaseText::SetBaseRadio(int32_t aRadio) {
    if (aRadio == fRadio) return;
    fRadio = aRadio;
    StateUpdate();
}

void TVLRBaseText::SetRadio(float aRadio) {
    int32_t r = BaseFromMM(aRadio);
    if (fHeight > 0 && r > fHeight / 2) r = fHeight / 2;
    fRadio = r;
}

void TVLRBaseText::SetPaddingX(float aPadding) {
    const int32_t v = BaseFromMM(aPadding);
    if (v == fPaddingX) return;
    fPaddingX = std::max(v, 0);
    UpdateBounds();
}

void TVLRBaseText::SetPaddingY(float aPadding) {
    const int32_t v = BaseFromMM(aPadding);
    if (v == fPaddingY) return;
    fPaddingY = std::max(v, 0);
    UpdateBounds();
}

void TVLRBaseText::SetHorzAlign(TKVTHorzAlign aAlign) {
    if (aAlign == fHorzAlign) return;
    fHorzAlign = aAlign;
    UpdateBounds();
}

void TVLRBaseText::SetVertAlign(TKVTVertAlign aAlign) {
    if (aAlign == fVertAlign) return;
    fVertAlign = aAlign;
    UpdateBounds();
}

void TVLRBaseText::SetAngle(TKVTAngle aAngle) {
    if (aAngle == fAngle) return;
    fAngle = aAngle;
    UpdateBounds();
}

// --- Text and binding -----------------------------------------------------------------------

void TVLRBaseText::SetText(const QString& aText) {
    if (aText == fText) return;
    TVLRTxtCmd::AddCommand(this, idText);
    fText = aText;
    // Typing unbinds a text whose binding is in effect (the data linked); unlinked, the
    // binding stays for when the data are linked again.
    if (FillType() != ftNone && !aText.isEmpty()) {
        fField.clear();
        fFillType = ftNone;
        aIsData = false;
    }
    // A text still bound (the data unlinked) keeps the typed text as its design text and
    // shows its bound name, as reading it shows it.
    dText = fFillType != ftNone ? fField : fText;
    // Laid out also while selected (the editor types into a selected text, an undo brings
    // words back to one): the stored extent is the words' own, never the last ones'.
    StateCalc();
}

TKVTFillType TVLRBaseText::FillType() const {
    return EffectiveFillType(fHost, fFillType);
}

QString TVLRBaseText::SymFillName() const {
    return IncSymData(fField, fFillType);
}

void TVLRBaseText::SetData(TKVTFillType aFillType, const QString& aName, const QString& aFormat) {
    const TDataBinding b = ParseDataBinding(aFillType, aName);
    fFillType = b.FillType;
    fField = b.Field;
    fFormat = aFormat;
    dText = b.FillType != ftNone ? fField : fText;
    fText = dText;
    aIsData = b.IsBound();
    StateCalc();
    if (fState == isSelected) NotifyUpdate(chChText);
}

bool TVLRBaseText::GetIsData() {
    const TVLRData* data = fHost->Data();
    return aIsData && data && data->IsValidData(fFillType, fField);
}

void TVLRBaseText::FillData(bool aFlag) {
    const TKVTFillType type = FillType();
    const TVLRData* data = fHost->Data();
    if (!data || !data->IsValidData(type, fField)) return;
    dText = fHost->DataValue(fField, fFormat, type);
    if (aFlag) CalcValues(1);
}

// --- IKVTText and sizes ----------------------------------------------------------------------

float TVLRBaseText::GetHeight() const {
    return Height();
}

float TVLRBaseText::Width() const {
    return fHost->GetVal(ClampInt32(fBoundsRect.Right - fBoundsRect.Left), false);
}

float TVLRBaseText::Height() const {
    return fHost->GetVal(ClampInt32(fBoundsRect.Bottom - fBoundsRect.Top), false);
}

TKVTSPoint TVLRBaseText::Position(const TVLRBaseDraw& aDraw) const {
    const TKVTPto p = GetPoint(1);
    TKVTSPoint s;
    s.Define(aDraw.GetDrawX(p.bX), aDraw.GetDrawY(p.bY));
    return s;
}

// --- Geometry --------------------------------------------------------------------------------

void TVLRBaseText::UpdateBounds() {
    const int64_t s = DocDrawScale();
    const TKVTPto p1 = GetPoint(1);
    const int64_t w = i64::Mul(i64::Add(fWidth, 2 * static_cast<int64_t>(fPaddingX)), s);
    const int64_t h = i64::Mul(i64::Add(fHeight, 2 * static_cast<int64_t>(fPaddingY)), s);
    SetBase(2, i64::Add(p1.bX, w), i64::Add(p1.bY, h));
    TKVTRect r{p1.bX, p1.bY, i64::Add(p1.bX, w), i64::Add(p1.bY, h)};
    AdjustRect(r, fHorzAlign, fVertAlign, fAngle);
    fBoundsRect = r;
    TVLRBaseItem::UpdateBounds();
}

float TVLRBaseText::GetRefX(int32_t Index) {
    (void)Index;
    return fHost->GetRefX(fBoundsRect, fAngle, fHorzAlign, fVertAlign);
}

float TVLRBaseText::GetRefY(int32_t Index) {
    (void)Index;
    return fHost->GetRefY(fBoundsRect, fAngle, fHorzAlign, fVertAlign);
}

bool TVLRBaseText::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    return TVLRBaseItem::Pick(X, Y, Tol, aFlag);
}

void TVLRBaseText::CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    const TKVTRect& r = fBoundsRect;
    if (aMinX == -1 || r.Left < aMinX) aMinX = r.Left;
    if (aMaxX == -1 || r.Right > aMaxX) aMaxX = r.Right;
    if (aMinY == -1 || r.Top < aMinY) aMinY = r.Top;
    if (aMaxY == -1 || r.Bottom > aMaxY) aMaxY = r.Bottom;
}

TKVTBase TVLRBaseText::CenterPoint() {
    const TKVTRect& r = fBoundsRect;
    return TKVTBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

namespace {

// Shortens a move so that [aLo, aHi] stays within [0, aMax].
template <class T> void ClampMove(T& d, T aLo, T aHi, T aMax) {
    if (d > 0 && aHi == aMax)
        d = 0;
    else if (d > 0 && aHi + d > aMax)
        d = aMax - aHi;
    if (d < 0 && aLo + d < 0) d = -aLo;
}

} // namespace

void TVLRBaseText::BoundsMove(float& dX, float& dY) {
    const TVLRMeasure& m = *fHost->Measure();
    const auto v = [&](int64_t b) { return fHost->GetVal(ClampInt32(b), false); };
    ClampMove(dX, v(fBoundsRect.Left), v(fBoundsRect.Right), m.WidthUnits());
    ClampMove(dY, v(fBoundsRect.Top), v(fBoundsRect.Bottom), m.HeightUnits());
}

void TVLRBaseText::CheckBaseBoundsMove(int64_t& dX, int64_t& dY, TKVTMoveOpt aOpt) {
    if (aIsData && fDispWidth >= 1 && fDispWidth < fWidth) {
        const TVLRMeasure& m = *fHost->Measure();
        const TKVTRect r = GetDisplayBoundsRect();
        ClampMove<int64_t>(dX, r.Left, r.Right, m.GetSize(mtLabelWidth, true));
        ClampMove<int64_t>(dY, r.Top, r.Bottom, m.GetSize(mtLabelHeight, true));
        return;
    }
    TVLRBaseItem::CheckBaseBoundsMove(dX, dY, aOpt);
}

// --- Display width ---------------------------------------------------------------------------

int32_t TVLRBaseText::GetEffectiveWidth() const {
    return fDispWidth >= 1 && fDispWidth < fWidth ? fDispWidth : fWidth;
}

void TVLRBaseText::SetDispWidth(int32_t aValue) {
    fDispWidth = aValue > 0 && aValue < fWidth ? aValue : 0;
    StateCalc();
}

TKVTRect TVLRBaseText::GetDisplayBoundsRect() const {
    TKVTRect r = fBoundsRect;
    if (fDispWidth < 1 || fDispWidth >= fWidth) return r;
    const int64_t s = DocDrawScale();
    const int64_t D = i64::Mul(fDispWidth, s);
    const bool across = fAngle == ag90 || fAngle == ag270;
    const int64_t pad = 2 * i64::Mul(across ? fPaddingY : fPaddingX, s);
    const int64_t cx = r.Left + (r.Right - r.Left) / 2;
    const int64_t cy = r.Top + (r.Bottom - r.Top) / 2;
    // Which end of the band the text starts at, in reading direction.
    const bool fromStart = fHorzAlign == haLeft;
    const bool fromEnd = fHorzAlign == haRight;
    switch (fAngle) {
    case ag0:
    case ag180: {
        const bool keepLeft = (fAngle == ag0) ? fromStart : fromEnd;
        const bool keepRight = (fAngle == ag0) ? fromEnd : fromStart;
        if (keepLeft)
            r.Right = r.Left + D + pad;
        else if (keepRight)
            r.Left = r.Right - D - pad;
        else {
            r.Left = cx - D / 2 - pad / 2;
            r.Right = cx + D / 2 + pad / 2;
        }
        break;
    }
    case ag90:
    case ag270: {
        const bool keepBottom = (fAngle == ag90) ? fromStart : fromEnd;
        const bool keepTop = (fAngle == ag90) ? fromEnd : fromStart;
        if (keepBottom)
            r.Top = r.Bottom - D - pad;
        else if (keepTop)
            r.Bottom = r.Top + D + pad;
        else {
            r.Top = cy - D / 2 - pad / 2;
            r.Bottom = cy + D / 2 + pad / 2;
        }
        break;
    }
    }
    return r;
}

TKVTRect TVLRBaseText::GetDispWidthHandleRect() const {
    const int64_t s = DocDrawScale();
    const int64_t E = i64::Mul(GetEffectiveWidth(), s);
    const int64_t px = i64::Mul(fPaddingX, s), py = i64::Mul(fPaddingY, s);
    const TKVTRect& b = fBoundsRect;
    const int64_t W = b.Right - b.Left, H = b.Bottom - b.Top;
    int64_t x = 0, y = 0;
    const bool left = fHorzAlign == haLeft, right = fHorzAlign == haRight;
    switch (fAngle) {
    case ag0:
        y = b.Top + H / 2;
        x = left ? b.Left + px + E : right ? b.Right - px - E : b.Left + W / 2 + E / 2;
        break;
    case ag180:
        y = b.Top + H / 2;
        x = left ? b.Right - px - E : right ? b.Left + px + E : b.Left + W / 2 - E / 2;
        break;
    case ag90:
        x = b.Left + W / 2;
        y = left ? b.Bottom - py - E : right ? b.Top + py + E : b.Top + H / 2 - E / 2;
        break;
    case ag270:
        x = b.Left + W / 2;
        y = left ? b.Top + py + E : right ? b.Bottom - py - E : b.Top + H / 2 + E / 2;
        break;
    }
    const bool across = fAngle == ag90 || fAngle == ag270;
    const int64_t hx = across ? 1500 : 750, hy = across ? 750 : 1500;
    return TKVTRect{x - hx, y - hy, x + hx, y + hy};
}

bool TVLRBaseText::PickDispWidthHandle(int64_t X, int64_t Y, int32_t aGap) const {
    if (!aIsData) return false;
    const TKVTRect r = GetDispWidthHandleRect();
    return X >= r.Left - aGap && X <= r.Right + aGap && Y >= r.Top - aGap && Y <= r.Bottom + aGap;
}

void TVLRBaseText::SetDispWidthFromMouse(int64_t X, int64_t Y) {
    const int64_t s = DocDrawScale();
    const int64_t px = i64::Mul(fPaddingX, s), py = i64::Mul(fPaddingY, s);
    const TKVTRect& b = fBoundsRect;
    const int64_t cx = b.Left + (b.Right - b.Left) / 2, cy = b.Top + (b.Bottom - b.Top) / 2;
    const bool left = fHorzAlign == haLeft, right = fHorzAlign == haRight;
    int64_t w = 0;
    switch (fAngle) {
    case ag0: w = left ? X - b.Left - px : right ? b.Right - X - px : 2 * (X - cx); break;
    case ag180: w = left ? b.Right - X - px : right ? X - b.Left - px : 2 * (cx - X); break;
    case ag90: w = left ? b.Bottom - Y - py : right ? Y - b.Top - py : 2 * (cy - Y); break;
    case ag270: w = left ? Y - b.Top - py : right ? b.Bottom - Y - py : 2 * (Y - cy); break;
    }
    const double unscaled = std::nearbyint(static_cast<double>(w) / static_cast<double>(s));
    SetDispWidth(ClampInt32(std::max<int64_t>(static_cast<int64_t>(unscaled), 1000)));
}

// --- Records ---------------------------------------------------------------------------------

void TVLRBaseText::AfterBindingRead() {
    dText = fFillType != ftNone ? fField : fText;
}

void TVLRBaseText::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fItemType);
    TVLRBaseItem::WriteData(bW);
    bW.WriteInt32(fFontHeight);
    bW.WriteInt32(fRadio);
    bW.WriteInt32(fDispWidth);
    bW.WriteInt32(fPaddingX);
    bW.WriteInt32(fPaddingY);
    bW.WriteSingle(fScaleX);
    bW.WriteBoolean(fBold);
    bW.WriteBoolean(fItalic);
    bW.WriteBoolean(fUnderline);
    bW.WriteBoolean(fStrikeout);
    bW.WriteString(fFontName);
    bW.WriteUInt32(fFontColor);
    bW.WriteUInt32(fBackColor);
    bW.WriteBoolean(fFill);
    bW.WriteString(fText);
    bW.WriteString(fField);
    bW.WriteString(fFormat);
    WriteOrdinal<int16_t>(bW, fFillType);
    WriteOrdinal<int16_t>(bW, fHorzAlign);
    WriteOrdinal<int16_t>(bW, fVertAlign);
}

void TVLRBaseText::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLRBaseItem::ReadData(aVersion, bR, aReadType);
    fFontHeight = bR.ReadInt32();
    fRadio = bR.ReadInt32();
    fDispWidth = bR.ReadInt32();
    fPaddingX = bR.ReadInt32();
    fPaddingY = bR.ReadInt32();
    fScaleX = bR.ReadSingle();
    fBold = bR.ReadBoolean();
    fItalic = bR.ReadBoolean();
    fUnderline = bR.ReadBoolean();
    fStrikeout = bR.ReadBoolean();
    fFontName = bR.ReadString();
    fFontColor = bR.ReadUInt32();
    fBackColor = bR.ReadUInt32();
    fFill = bR.ReadBoolean();
    fText = bR.ReadString();
    fField = bR.ReadString();
    fFormat = bR.ReadString();
    fFillType = ReadOrdinal<int16_t>(bR, ftImg64, "FillType");
    fHorzAlign = ReadOrdinal<int16_t>(bR, haJustify, "HorzAlign");
    fVertAlign = ReadOrdinal<int16_t>(bR, vaBottom, "VertAlign");
    AfterBindingRead();
    FinishRead(*this, aReadType);
    aIsData = fFillType != ftNone && !fField.isEmpty();
    StateCalc();
}

TJson TVLRBaseText::WriteJson() {
    TJson obj = TVLRBaseItem::WriteJson();
    SetJsonOrdinal(obj, "HorzAlign", fHorzAlign);
    SetJsonOrdinal(obj, "VertAlign", fVertAlign);
    obj["DispWidth"] = fDispWidth;
    obj["ScaleX"] = RoundTo2(fScaleX);
    obj["Font"] = FontJson();
    // From the stored micrometres: a Single holds no more than 24 bits of them.
    obj["Radio"] = JsonLength(fRadio, unMM);
    obj["PaddingX"] = JsonLength(fPaddingX, unMM);
    obj["PaddingY"] = JsonLength(fPaddingY, unMM);
    obj["Filled"] = fFill;
    obj["BackColor"] = TJSONUtils::SetAlphaColor(fBackColor);
    obj["Text"] = JsonFromQString(fText);
    TJson data = TJson::object();
    data["Field"] = JsonFromQString(fField);
    data["Format"] = JsonFromQString(fFormat);
    SetJsonOrdinal(data, "FillType", fFillType);
    obj["Data"] = data;
    return obj;
}

void TVLRBaseText::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLRBaseItem::ReadJson(aVersion, aObj);
    fHorzAlign = JsonOrdinal(aObj, "HorzAlign", haLeft, haJustify, haLeft);
    fVertAlign = JsonOrdinal(aObj, "VertAlign", vaTop, vaBottom, vaTop);
    fDispWidth = JsonInt32(aObj, "DispWidth");
    SetScaleX(JsonSingle(aObj, "ScaleX"));
    ReadFontJson(aObj);
    // The micrometres as written, within the setters' limits.
    fRadio = ClampInt32(JsonBaseLength(aObj, "Radio", unMM));
    if (fHeight > 0 && fRadio > fHeight / 2) fRadio = fHeight / 2;
    fPaddingX = std::max(ClampInt32(JsonBaseLength(aObj, "PaddingX", unMM)), 0);
    fPaddingY = std::max(ClampInt32(JsonBaseLength(aObj, "PaddingY", unMM)), 0);
    UpdateBounds();
    fFill = JsonBool(aObj, "Filled");
    fBackColor = JsonAlphaColor(aObj, "BackColor");
    fText = JsonString(aObj, "Text");
    const TJson* found = JsonObject(aObj, "Data");
    const TJson data = found ? *found : TJson::object();
    fField = JsonString(data, "Field");
    fFormat = JsonString(data, "Format");
    fFillType = JsonOrdinal(data, "FillType", ftNone, ftImg64, ftNone);
    AfterBindingRead();
    aIsData = fFillType != ftNone && !fField.isEmpty();
    StateCalc();
    UpdateBounds();
}

// --- SVG -------------------------------------------------------------------------------------

QString TextFrameSVG(const TVLRBaseItem& aItem, float aLeft, float aTop, float aWidth,
                     float aHeight, int32_t aRadio, TAlphaColor aBackColor, bool aFilled,
                     float aFactor, TKVTExportSVG aMode) {
    const auto c = [&](float mm) { return TExSVG::GetVal(mm, aFactor, aMode); };
    const QString radius =
        aRadio != 0 ? QStringLiteral(" rx=\"") +
                          TExSVG::GetValUnit(aRadio / 1000.0f, aFactor, unMM, svCurUnitNoMed) +
                          QStringLiteral("\" ")
                    : QStringLiteral(" ");
    const QString fill =
        aFilled ? TExSVG::GetFillColor(aBackColor, true) : QStringLiteral(" fill=\"none\" ");
    return QStringLiteral("<rect x=\"") + c(aLeft) + QStringLiteral("\" y=\"") + c(aTop) +
           QStringLiteral("\" width=\"") + c(aWidth) + QStringLiteral("\" height=\"") + c(aHeight) +
           QStringLiteral("\" ") + radius + fill + TExSVG::GetLineColor(aItem.Color()) +
           QStringLiteral(" stroke-width=\"") + SvgPenWidth(aItem, aFactor) +
           QStringLiteral("\"/>");
}

void TVLRBaseText::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                            float aScale, bool aFlag) {
    (void)aDefs;
    const auto c = [&](float mm) { return TExSVG::GetVal(mm, aScale, aMode); };
    const TKVTRect& b = fBoundsRect;
    if (fPenWidth > 0 || fFill)
        aBody.append(TextFrameSVG(*this, FromBase(b.Left), FromBase(b.Top),
                                  FromBase(b.Right - b.Left), FromBase(b.Bottom - b.Top), fRadio,
                                  fBackColor, fFill, aScale, aMode));
    float offX = 0, offY = 0;
    AdjustPos(fPaddingX / 1000.0f, fPaddingY / 1000.0f, fHorzAlign, fVertAlign, fAngle, offX, offY);
    const float xa = GetPointMMX(1) + offX, ya = GetPointMMY(1) + offY;
    QString anchor;
    switch (fHorzAlign) {
    case haLeft: anchor = QStringLiteral(" text-anchor=\"start\" "); break;
    case haCenter: anchor = QStringLiteral(" text-anchor=\"middle\" "); break;
    case haRight: anchor = QStringLiteral(" text-anchor=\"end\" "); break;
    case haJustify: break;
    }
    switch (fVertAlign) {
    case vaTop: anchor += QStringLiteral("alignment-baseline=\"text-before-edge\" "); break;
    case vaCenter: anchor += QStringLiteral("alignment-baseline=\"central\" "); break;
    case vaBottom: anchor += QStringLiteral("alignment-baseline=\"text-after-edge\" "); break;
    }
    // A stored record keeps its scale as read; a zero or unreadable one would make the x and
    // the scale of the element no numbers, so they use the nearest scale a setter allows.
    const float scaleX = ClampScaleX(fScaleX);
    const QString k = TExSVG::GetVal(scaleX, 1.0f, aMode);
    QString transform;
    if (fAngle == ag0) {
        transform = QStringLiteral(" transform=\"scale(") + k + QStringLiteral(", 1)\"");
    } else {
        const char* turn = fAngle == ag90    ? " transform=\"rotate(-90 "
                           : fAngle == ag180 ? " transform=\"rotate(-180 "
                                             : " transform=\"rotate(-270 ";
        transform = QLatin1String(turn) + c(xa) + u' ' + c(ya) + QStringLiteral(") scale(") + k +
                    QStringLiteral(", 1)\"");
    }
    aBody.append(
        QStringLiteral("<text") + GetSVGID(aFlag) + QStringLiteral(" x=\"") + c(xa / scaleX) +
        QStringLiteral("\" y=\"") + c(ya) + QStringLiteral("\" font-family=\"") +
        TExSVG::ScapeText(fFontName) + TExSVG::GetTextStyle(fBold, fItalic, fUnderline) +
        QStringLiteral("\" font-size=\"") + c(static_cast<float>(GetFontHeight() * fRatio)) +
        QStringLiteral("\" ") + TExSVG::GetFillColor(fFontColor, true) +
        QStringLiteral(" xml:space=\"preserve\"") + anchor + transform + u'>' +
        TExSVG::ScapeText(fText) + QStringLiteral("</text>"));
}

// --- Inspector -------------------------------------------------------------------------------

void TVLRBaseText::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                 TJson& jA) {
    TVLRBaseItem::JsonInspector(aPropsBase, aProps, jA);
    const TVLRMeasure& m = *fHost->Measure();
    if (aPropsBase.Contains(iyBorder)) {
        const int64_t maxRadio = MaxCornerRadio(m);
        TJSONUtils::AddPropRadio(jA, 0, maxRadio, GetRadio(), 3, 1, iyBorder, unMM);
    }
    if (aPropsBase.Contains(iyBack) && TJSONUtils::NotPropExists(jA, 1, 5))
        TJSONUtils::AddPropBack(jA, fBackColor, fFill, 1, 2, 2);
    if (aPropsBase.Contains(iyPadding) && TJSONUtils::NotPropExists(jA, 1, 16))
        TJSONUtils::AddPropPadding(jA, GetPaddingX(), GetPaddingY());
    FontInspector(aPropsBase, jA, static_cast<float>(RoundTo2(fScaleX)), 1, 1, 2, 2, 4, 5, 6);
    if (aPropsBase.Contains(iyAngle) && TJSONUtils::NotPropExists(jA, 1, 9))
        TJSONUtils::AddPropAngle(jA, fAngle, QString(), false, false, ntStyle1);
    if (aPropsBase.Contains(iyData) && TJSONUtils::NotPropExists(jA, 1, 10))
        TJSONUtils::AddPropData(jA, fField, fFormat, lpField, 1, 2);
    if (aPropsBase.Contains(iyAlignHorzVert) && TJSONUtils::NotPropExists(jA, 1, 18))
        TJSONUtils::AddPropAlignHV(jA, fHorzAlign, fVertAlign, 1);
    (void)aProps;
}

void TVLRBaseText::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *=
        TKVTInpectorBaseTypes{iyID,    iyLayer, iyFont,  iy1D,      iyBack,         iyBorder,
                              iyAngle, iyData,  iyRadio, iyPadding, iyAlignHorzVert};
    (void)aProps;
}

} // namespace kvt
