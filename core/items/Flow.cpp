#include "core/items/Flow.h"

#include "core/document/base/CoordLimits.h"
#include "core/document/commands/Cmd.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/items/ItemHost.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Units.h"
#include "core/items/ItemKind.h"
#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"

#include <algorithm>
#include <cmath>

namespace kvt {

TVLRBaseFlow::TVLRBaseFlow(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLR2DItem(aOwner, itFlow, aPreview), TVLRFontFields(this) {
    IniFlow();
}

TVLRBaseFlow::TVLRBaseFlow(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLR2DItem(aOwner, itFlow, aLayer, aPreview), TVLRFontFields(this) {
    IniFlow();
}

void TVLRBaseFlow::IniFlow() {
    fShadowDX = fShadowDY = 0;
    fPaddingX = fPaddingY = 0;
    fShadowColor = 0xFFC0C0C0u;
    fFlowType = ftTerminator;
    fLineType = iiSolid;
    fHorzAlign = haCenter;
    fVertAlign = vaTop;
    IniFont(5000);
    fGradient = grNone;
    fGradColor = 0;
    fRatio = 1.0;
    fInterline = 1.0f;
}

// --- Properties ----------------------------------------------------------------------------

bool TVLRBaseFlow::AssignMM(int32_t& aField, float aMM) {
    const int32_t v = ClampInt32(SetBaseValue(aMM));
    if (v == aField) return false;
    aField = v;
    return true;
}

void TVLRBaseFlow::SetFlowType(TKVTFlowType aType) {
    if (aType == fFlowType) return;
    fFlowType = aType;
    StateCalc();
}

void TVLRBaseFlow::SetLineType(TKVLineType aType) {
    SetRecorded<TVLREnumValueCmd>(this, idLineType, fLineType, aType);
}

void TVLRBaseFlow::SetHorzAlign(TKVTHorzAlign aAlign) {
    fHorzAlign = aAlign;
}

void TVLRBaseFlow::SetVertAlign(TKVTVertAlign aAlign) {
    fVertAlign = aAlign;
}

void TVLRBaseFlow::SetPaddingX(float aPadding) {
    if (!AssignMM(fPaddingX, aPadding)) return;
    fPaddingX = std::max(fPaddingX, 0);
    StateCalc();
}

void TVLRBaseFlow::SetPaddingY(float aPadding) {
    if (!AssignMM(fPaddingY, aPadding)) return;
    fPaddingY = std::max(fPaddingY, 0);
    StateCalc();
}

void TVLRBaseFlow::SetShadowDX(float aValue) {
    if (AssignMM(fShadowDX, aValue)) StateCalc();
}

void TVLRBaseFlow::SetShadowDY(float aValue) {
    if (AssignMM(fShadowDY, aValue)) StateCalc();
}

void TVLRBaseFlow::SetShadowColor(TAlphaColor aColor) {
    fShadowColor = aColor;
}

void TVLRBaseFlow::SetGradient(TKVTGradient aGradient) {
    fGradient = aGradient;
}

void TVLRBaseFlow::SetGradColor(TAlphaColor aColor) {
    fGradColor = aColor;
}

void TVLRBaseFlow::SetFontHeight(float aHeight) {
    if (!AssignMM(fFontHeight, aHeight)) return;
    fFontHeight = std::max(fFontHeight, 1000);
    StateCalc();
}

void TVLRBaseFlow::SetScaleX(float aScale) {
    if (static_cast<double>(aScale) == static_cast<double>(fInterline)) return;
    fInterline = aScale >= 4.0f ? 4.0f : (aScale <= 0.2f ? 0.2f : aScale);
    StateCalc();
    fChanged = true;
}

void TVLRBaseFlow::SetStrikeout(bool aValue) {
    fStrikeout = aValue;
}

void TVLRBaseFlow::SetText(const QString& aText) {
    if (aText == fText) return;
    fText = aText;
    StateCalc();
}

// The text lines are laid out for the shape's size: whatever moves a point lays them out
// again, as reading the shape does.
void TVLRBaseFlow::UpdateBounds() {
    TVLR2DItem::UpdateBounds();
    StateCalc();
}

void TVLRBaseFlow::SetMetrics(int32_t aAscent, int32_t aDescent, int32_t aPosUnderline,
                              int32_t aLineSize, double aRatio) {
    fAscent = aAscent;
    fDescent = aDescent;
    fPosUnderline = aPosUnderline;
    fLineSize = aLineSize;
    fRatio = aRatio;
}

QString TVLRBaseFlow::LineText(const TKVTTxtInf& aLine) const {
    // A record may hold any range: clamp it to the text instead of reading past it.
    const int64_t length = fText.size();
    const int64_t first = std::clamp<int64_t>(int64_t{aLine.txF} - 1, 0, length);
    const int64_t count = std::clamp<int64_t>(aLine.txT, 0, length - first);
    QString line = fText.mid(first, count);
    line.remove(QChar(13));
    return line;
}

std::vector<TFlowElement> TVLRBaseFlow::OutlineMM() const {
    const double x1 = GetPointMMX(1), y1 = GetPointMMY(1);
    return FlowOutline(fFlowType, x1, y1, GetPointMMX(2) - x1, GetPointMMY(2) - y1);
}

TKVTBase TVLRBaseFlow::CenterPoint() {
    const TKVTRect& r = fBoundsRect;
    return TKVTBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

bool TVLRBaseFlow::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    return TVLR2DItem::Pick(X, Y, Tol, aFlag);
}

// --- Records -------------------------------------------------------------------------------

void TVLRBaseFlow::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fItemType);
    TVLR2DItem::WriteData(bW);
    WriteOrdinal<int16_t>(bW, fFlowType);
    WriteOrdinal<int32_t>(bW, fLineType);
    WriteOrdinal<int16_t>(bW, fHorzAlign);
    WriteOrdinal<int16_t>(bW, fVertAlign);
    bW.WriteInt32(fPaddingX);
    bW.WriteInt32(fPaddingY);
    bW.WriteUInt32(fShadowColor);
    bW.WriteInt32(fShadowDX);
    bW.WriteInt32(fShadowDY);
    WriteOrdinal<int16_t>(bW, fGradient);
    bW.WriteUInt32(fGradColor);
    bW.WriteInt32(fFontHeight);
    bW.WriteBoolean(fBold);
    bW.WriteBoolean(fItalic);
    bW.WriteBoolean(fUnderline);
    bW.WriteBoolean(fStrikeout);
    bW.WriteString(fFontName);
    bW.WriteUInt32(fFontColor);
    bW.WriteSingle(fInterline);
    bW.WriteString(fText);
    bW.WriteInt64(static_cast<int64_t>(aTxtPoints.size()));
    for (const TKVTTxtInf& line : aTxtPoints) {
        bW.WriteInt32(line.txF);
        bW.WriteInt32(line.txT);
        bW.WriteInt64(line.bX);
        bW.WriteInt64(line.bY);
    }
}

void TVLRBaseFlow::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLR2DItem::ReadData(aVersion, bR, aReadType);
    fFlowType = ReadOrdinal<int16_t>(bR, ftEnd, "FlowType");
    fLineType = ReadOrdinal<int32_t>(bR, ii411, "LineType");
    fHorzAlign = ReadOrdinal<int16_t>(bR, haJustify, "HorzAlign");
    fVertAlign = ReadOrdinal<int16_t>(bR, vaBottom, "VertAlign");
    fPaddingX = bR.ReadInt32();
    fPaddingY = bR.ReadInt32();
    fShadowColor = bR.ReadUInt32();
    fShadowDX = bR.ReadInt32();
    fShadowDY = bR.ReadInt32();
    fGradient = ReadOrdinal<int16_t>(bR, grVert, "Gradient");
    fGradColor = bR.ReadUInt32();
    fFontHeight = bR.ReadInt32();
    fBold = bR.ReadBoolean();
    fItalic = bR.ReadBoolean();
    fUnderline = bR.ReadBoolean();
    fStrikeout = bR.ReadBoolean();
    fFontName = bR.ReadString();
    fFontColor = bR.ReadUInt32();
    fInterline = bR.ReadSingle();
    fText = bR.ReadString();
    // The count comes from the file: never size the lines beyond what the stream still holds.
    constexpr int64_t kLineBytes = 24;
    const int64_t count = bR.ReadInt64();
    const int64_t left = bR.Remaining();
    if (count < 0 || (left >= 0 && count > left / kLineBytes) ||
        count > static_cast<int64_t>(INT32_MAX))
        throw EReadError(
            QStringLiteral("Invalid text line count in flowchart record: %1").arg(count));
    TxtLines lines;
    lines.reserve(left >= 0 ? static_cast<size_t>(count) : 0);
    for (int64_t i = 0; i < count; ++i) {
        TKVTTxtInf line;
        line.txF = bR.ReadInt32();
        line.txT = bR.ReadInt32();
        line.bX = ClampBaseCoord(bR.ReadInt64());
        line.bY = ClampBaseCoord(bR.ReadInt64());
        lines.push_back(line);
    }
    aTxtPoints = std::move(lines);
    FinishRead(*this, aReadType);
    StateCalc();
}

TJson TVLRBaseFlow::WriteJson() {
    TJson obj = TVLR2DItem::WriteJson();
    SetJsonOrdinal(obj, "FlowType", fFlowType);
    SetJsonOrdinal(obj, "LineType", fLineType);
    SetJsonOrdinal(obj, "HorzAlign", fHorzAlign);
    SetJsonOrdinal(obj, "VertAlign", fVertAlign);
    obj["PaddingX"] = RoundTo3(PaddingX());
    obj["PaddingY"] = RoundTo3(PaddingY());
    obj["ShadowColor"] = TJSONUtils::SetAlphaColor(fShadowColor);
    obj["ShadowDX"] = RoundTo3(ShadowDX());
    obj["ShadowDY"] = RoundTo3(ShadowDY());
    SetJsonOrdinal(obj, "Gradient", fGradient);
    obj["GradColor"] = TJSONUtils::SetAlphaColor(fGradColor);
    obj["Font"] = FontJson();
    obj["Interline"] = RoundTo3(fInterline);
    obj["Text"] = ToUtf8(fText);
    TJson lines = TJson::array();
    for (const TKVTTxtInf& line : aTxtPoints) {
        TJson l = TJson::object();
        l["FromPos"] = line.txF;
        l["ToPos"] = line.txT;
        l["BaseX"] = line.bX;
        l["BaseY"] = line.bY;
        lines.push_back(std::move(l));
    }
    obj["TextPos"] = std::move(lines);
    return obj;
}

void TVLRBaseFlow::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLR2DItem::ReadJson(aVersion, aObj);
    fFlowType = JsonOrdinal(aObj, "FlowType", ftEnd);
    fLineType = JsonOrdinal(aObj, "LineType", ii411);
    fHorzAlign = JsonOrdinal(aObj, "HorzAlign", haJustify);
    fVertAlign = JsonOrdinal(aObj, "VertAlign", vaBottom);
    // Through the setters: the clamps apply, and the millimetres are millimetres whatever the
    // document's unit.
    SetPaddingX(JsonSingle(aObj, "PaddingX"));
    SetPaddingY(JsonSingle(aObj, "PaddingY"));
    fShadowColor = JsonAlphaColor(aObj, "ShadowColor");
    SetShadowDX(JsonSingle(aObj, "ShadowDX"));
    SetShadowDY(JsonSingle(aObj, "ShadowDY"));
    fGradient = JsonOrdinal(aObj, "Gradient", grVert);
    fGradColor = JsonAlphaColor(aObj, "GradColor");
    ReadFontJson(aObj);
    SetScaleX(JsonSingle(aObj, "Interline"));
    fText = JsonString(aObj, "Text");
    TxtLines lines;
    if (const TJson* array = JsonArray(aObj, "TextPos"))
        for (const TJson& l : *array) {
            TKVTTxtInf line;
            line.txF = JsonInt32(l, "FromPos");
            line.txT = JsonInt32(l, "ToPos");
            line.bX = ClampBaseCoord(JsonInt64(l, "BaseX"));
            line.bY = ClampBaseCoord(JsonInt64(l, "BaseY"));
            lines.push_back(line);
        }
    aTxtPoints = std::move(lines);
    UpdateBounds();
    StateCalc();
}

// --- SVG -----------------------------------------------------------------------------------

void TVLRBaseFlow::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                            float aScale, bool aFlag) {
    (void)aDefs;
    // Millimetres of the drawing at its scale, as every other kind writes.
    const auto N = [&](double v) { return SvgCoord(static_cast<float>(v), aScale, aMode); };
    const auto pair = [&](const TFlowPointD& p) { return N(p.X) + u',' + N(p.Y); };
    const QString id = GetSVGID(aFlag);
    const QString stroke = TExSVG::GetLineColor(fColor);
    const QString sw = SvgPenWidth(*this, aScale);
    const QString fill =
        fFill ? TExSVG::GetFillColor(fBackColor, true) : QStringLiteral(" fill=\"none\" ");
    const QString end =
        fill + u' ' + stroke + QStringLiteral(" stroke-width=\"") + sw + QStringLiteral("\"/>");

    for (const TFlowElement& e : OutlineMM()) {
        const QString eid = e.Main ? id : QString();
        switch (e.Kind) {
        case TFlowElement::feRect: {
            QString line = QStringLiteral("<rect") + eid + QStringLiteral(" x=\"") + N(e.X) +
                           QStringLiteral("\" y=\"") + N(e.Y) + QStringLiteral("\" width=\"") +
                           N(e.W) + QStringLiteral("\" height=\"") + N(e.H) + QStringLiteral("\" ");
            if (fFlowType == ftTerminator)
                line += QStringLiteral(" rx=\"") + N(e.Rx) + QStringLiteral("\" ");
            aBody.append(line + end);
            break;
        }
        case TFlowElement::fePolygon: {
            QString points;
            for (const TFlowPointD& p : e.Points) {
                if (!points.isEmpty()) points += u' ';
                points += pair(p);
            }
            aBody.append(QStringLiteral("<polygon") + eid + QStringLiteral(" points=\"") + points +
                         QStringLiteral("\" ") + end);
            break;
        }
        case TFlowElement::fePath: {
            QString d =
                QStringLiteral("<path") + eid + QStringLiteral(" d=\"M") + pair(e.Points.front());
            for (const TFlowPathPiece& s : e.Pieces) {
                switch (s.Kind) {
                case TFlowPathPiece::fpLine: d += QStringLiteral(" L") + N(s.P.X); break;
                case TFlowPathPiece::fpQuad:
                    d += QStringLiteral(" Q") + N(s.C1.X) + u' ' + N(s.C1.Y) + u' ' + N(s.P.X);
                    break;
                case TFlowPathPiece::fpCubic:
                    d += QStringLiteral(" C") + N(s.C1.X) + u' ' + N(s.C1.Y) + u' ' + N(s.C2.X) +
                         u' ' + N(s.C2.Y) + u' ' + N(s.P.X);
                    break;
                }
                d += u' ' + N(s.P.Y);
            }
            aBody.append(d + QStringLiteral(" Z\" ") + u' ' + end);
            break;
        }
        case TFlowElement::feEllipse:
            aBody.append(QStringLiteral("<ellipse") + eid + QStringLiteral(" cx=\"") + N(e.X) +
                         QStringLiteral("\" cy=\"") + N(e.Y) + QStringLiteral("\" rx=\"") + N(e.W) +
                         QStringLiteral("\" ry=\"") + N(e.H) + QStringLiteral("\" ") + end);
            break;
        case TFlowElement::feLine:
            aBody.append(QStringLiteral("<line x1=\"") + N(e.Points[0].X) +
                         QStringLiteral("\" y1=\"") + N(e.Points[0].Y) +
                         QStringLiteral("\" x2=\"") + N(e.Points[1].X) +
                         QStringLiteral("\" y2=\"") + N(e.Points[1].Y) + QStringLiteral("\" ") +
                         stroke + QStringLiteral(" stroke-width=\"") + sw + QStringLiteral("\"/>"));
            break;
        }
    }

    if (fText.isEmpty()) return;
    // The layout's offsets and the font are sizes on paper, as the outline now is.
    const double x1 = GetPointMMX(1), y1 = GetPointMMY(1);
    const QString font =
        QStringLiteral("\" font-family=\"") + TExSVG::ScapeText(fFontName) +
        TExSVG::GetTextStyle(fBold, fItalic, fUnderline) + QStringLiteral("\" font-size=\"") +
        N(static_cast<double>(GetFontHeight()) * fRatio) + QStringLiteral("\" ") +
        TExSVG::GetFillColor(fFontColor, true) + QStringLiteral(" xml:space=\"preserve\">");
    for (const TKVTTxtInf& l : aTxtPoints) {
        const double tx = x1 + static_cast<double>(l.bX) / 1000.0;
        const double ty = y1 + (static_cast<double>(l.bY) + fAscent) / 1000.0;
        aBody.append(QStringLiteral("<text x=\"") + N(tx) + QStringLiteral("\" y=\"") + N(ty) +
                     font + TExSVG::ScapeText(LineText(l)) + QStringLiteral("</text>"));
    }
}

// --- Inspector -----------------------------------------------------------------------------

void TVLRBaseFlow::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                 TJson& jA) {
    TVLR2DItem::JsonInspector(aPropsBase, aProps, jA);
    if (aPropsBase.Contains(iyBorder) && aProps.Contains(iyLine) &&
        TJSONUtils::NotPropExists(jA, 2, iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    if (aPropsBase.Contains(iyPadding) && TJSONUtils::NotPropExists(jA, 1, iyPadding))
        TJSONUtils::AddPropPadding(jA, PaddingX(), PaddingY());
    if (aPropsBase.Contains(iyWidthHeight) && TJSONUtils::NotPropExists(jA, 1, iyWidthHeight)) {
        const TVLRMeasure& m = *fHost->Measure();
        TJSONUtils::AddPropWidthHeight(jA, Width(), Height(), ClampInt32(m.DrawScale()), 0, 0,
                                       m.GetSize(mtLabelWidth, true),
                                       m.GetSize(mtLabelHeight, true), DocUnits());
    }
    FontInspector(aPropsBase, jA, static_cast<float>(std::nearbyint(fInterline * 100.0) / 100.0), 1,
                  1, 3, 2, 4, 5, 0);
    if (aPropsBase.Contains(iyMemo) && TJSONUtils::NotPropExists(jA, 1, iyMemo))
        TJSONUtils::AddPropMemo(jA, TVLRMsg::GetPropValue(QStringLiteral("Text")), fText, 2);
}

void TVLRBaseFlow::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *= TKVTInpectorBaseTypes{iyID,       iyLayer,  iyFont, iy2D,      iyBack,
                                        iyTwoPoint, iyBorder, iyMemo, iyPadding, iyWidthHeight};
    aProps *= TKVTInpectorTypes{iyLine};
}

} // namespace kvt
