#include "core/items/Para.h"

#include "core/document/base/CoordLimits.h"
#include "core/document/commands/Cmd.h"
#include "core/document/commands/ItemRecordCmd.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/items/ItemHost.h"
#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Units.h"
#include "core/items/DataBinding.h"
#include "core/items/ItemKind.h"
#include "core/items/Text.h"
#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"

#include <algorithm>

namespace kvt {

TVLRBasePara::TVLRBasePara(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLRBasePara(aOwner, itPara, aPreview) {}

TVLRBasePara::TVLRBasePara(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLRBasePara(aOwner, itPara, aLayer, aPreview) {}

TVLRBasePara::TVLRBasePara(TVLRBaseLabel* aOwner, TKVTItemType aType, bool aPreview)
    : TVLR2DItem(aOwner, aType, aPreview), TVLRFontFields(this) {
    IniPara();
}

TVLRBasePara::TVLRBasePara(TVLRBaseLabel* aOwner, TKVTItemType aType, TVLRLayer* aLayer,
                           bool aPreview)
    : TVLR2DItem(aOwner, aType, aLayer, aPreview), TVLRFontFields(this) {
    IniPara();
}

TVLRBasePara::~TVLRBasePara() = default;

void TVLRBasePara::IniPara() {
    fRadio = 0;
    fHorzAlign = haLeft;
    fVertAlign = vaTop;
    fPaddingX = fPaddingY = 0;
    fFillType = ftNone;
    fIncHeight = fDecHeight = false;
    IniFont(10000);
    fInterline = 1.0f;
    fRatio = 1.0;
    fPenWidth = 0;
    fResize = true;
}

// --- Font ------------------------------------------------------------------------------------

void TVLRBasePara::FontChanged(TFontField aField) {
    if (aField == ffColor)
        StateUpdate();
    else if (aField == ffUnderline)
        fChanged = true;
    else
        TVLRFontFields::FontChanged(aField);
}

void TVLRBasePara::SetFontHeight(float aHeight) {
    const int32_t v = ClampInt32(SetBaseValue(aHeight));
    if (v == fFontHeight) return;
    fFontHeight = std::max(v, 1000);
    StateCalc();
}

void TVLRBasePara::SetScaleX(float aScale) {
    if (aScale == fInterline) return;
    fInterline = aScale >= MaxInterline   ? MaxInterline
                 : aScale <= MinInterline ? MinInterline
                                          : aScale;
    StateCalc();
}

void TVLRBasePara::SetStrikeout(bool aValue) {
    if (aValue == fStrikeout) return;
    fStrikeout = aValue;
    fChanged = true;
}

// --- Radius, padding, alignment, angle ------------------------------------------------------

float TVLRBasePara::GetRadio() const {
    return fHost->GetVal(fRadio, false);
}

void TVLRBasePara::SetRadio(float aRadio) {
    fRadio = fHost->SetVal(aRadio, false);
}

void TVLRBasePara::SetBaseRadio(int32_t aRadio) {
    if (aRadio == fRadio) return;
    fRadio = aRadio;
    StateUpdate();
}

void TVLRBasePara::SetPaddingX(float aPadding) {
    const int32_t v = ClampInt32(SetBaseValue(aPadding));
    if (v == fPaddingX) return;
    fPaddingX = std::max(v, 0);
    StateCalc();
}

void TVLRBasePara::SetPaddingY(float aPadding) {
    const int32_t v = ClampInt32(SetBaseValue(aPadding));
    if (v == fPaddingY) return;
    fPaddingY = std::max(v, 0);
    StateCalc();
}

void TVLRBasePara::SetHorzAlign(TKVTHorzAlign aAlign) {
    if (aAlign == fHorzAlign) return;
    fHorzAlign = aAlign;
    StateCalc();
}

void TVLRBasePara::SetVertAlign(TKVTVertAlign aAlign) {
    if (aAlign == fVertAlign) return;
    fVertAlign = aAlign;
    StateCalc();
}

void TVLRBasePara::SetAngle(TKVTAngle aAngle) {
    if (aAngle == fAngle) return;
    fAngle = aAngle;
    StateCalc();
    UpdateBounds();
}

// --- Text and binding -----------------------------------------------------------------------

void TVLRBasePara::SetText(const QString& aText) {
    if (aText == fText) return;
    // Typing is a step like any other change of the item: its record before it.
    const TVLRItemRecordCmd::TChange change(*this);
    fText = aText;
    StateCalc();
}

TKVTFillType TVLRBasePara::FillType() const {
    return EffectiveFillType(fHost, fFillType);
}

QString TVLRBasePara::SymFillName() const {
    return IncSymData(fField, fFillType);
}

void TVLRBasePara::SetData(TKVTFillType aFillType, const QString& aName, const QString& aFormat) {
    // The binding and the text it sets are one step.
    const TVLRItemRecordCmd::TChange change(*this);
    const TDataBinding b = ParseDataBinding(aFillType, aName);
    fFillType = b.FillType;
    fField = b.Field;
    fFormat = aFormat;
    aIsData = b.IsBound();
    // The typed text gives way to the bound name and does not come back on unbinding; the
    // text is laid out again (the rich text reads its tags again), as reading it lays it out.
    if (b.FillType != ftNone) SetText(fField);
    NotifyUpdate(chInspect);
}

bool TVLRBasePara::GetIsData() {
    const TVLRData* data = fHost->Data();
    return aIsData && data && data->IsValidData(fFillType, fField);
}

void TVLRBasePara::FillData(bool aFlag) {
    const TKVTFillType type = FillType();
    const TVLRData* data = fHost->Data();
    if (data && data->IsValidData(type, fField)) fText = fHost->DataValue(fField, fFormat, type);
    if (aFlag) CalcValues(2);
}

TKVTSPoint TVLRBasePara::Position(const TVLRBaseDraw& aDraw) const {
    const TKVTPto p = GetPoint(1);
    TKVTSPoint s;
    s.Define(aDraw.GetDrawX(p.bX), aDraw.GetDrawY(p.bY));
    return s;
}

QString TVLRBasePara::LineText(const TKVTTxtInf& aLine) const {
    // A stored line may point past the text (records keep whatever layout was saved).
    const qsizetype len = fText.size();
    const qsizetype start = std::max<qsizetype>(aLine.txF - 1, 0);
    if (start >= len || aLine.txT <= 0) return QString();
    return fText.mid(start, std::min<qsizetype>(aLine.txT, len - start));
}

// --- Geometry --------------------------------------------------------------------------------

void TVLRBasePara::UpdateBounds() {
    TKVTRect r{GetPoint(1).bX, GetPoint(1).bY, GetPoint(2).bX, GetPoint(2).bY};
    r.NormalizeRect();
    const bool resized = r.Right - r.Left != fBoundsRect.Right - fBoundsRect.Left ||
                         r.Bottom - r.Top != fBoundsRect.Bottom - fBoundsRect.Top;
    fBoundsRect = r;
    if (resized && !fHost->States().Contains(lsReading)) StateCalc();
}

TKVTBase TVLRBasePara::CenterPoint() {
    const TKVTRect& r = fBoundsRect;
    return TKVTBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

float TVLRBasePara::GetRefX(int32_t Index) {
    (void)Index;
    return fHost->GetRefX(fBoundsRect, fAngle, fHorzAlign, fVertAlign);
}

float TVLRBasePara::GetRefY(int32_t Index) {
    (void)Index;
    return fHost->GetRefY(fBoundsRect, fAngle, fHorzAlign, fVertAlign);
}

// --- Records ---------------------------------------------------------------------------------

void TVLRBasePara::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fItemType);
    TVLR2DItem::WriteData(bW);
    bW.WriteInt32(fFontHeight);
    bW.WriteInt32(fRadio);
    bW.WriteInt32(fPaddingX);
    bW.WriteInt32(fPaddingY);
    bW.WriteSingle(fInterline);
    bW.WriteBoolean(fBold);
    bW.WriteBoolean(fItalic);
    bW.WriteBoolean(fUnderline);
    bW.WriteBoolean(fStrikeout);
    bW.WriteString(fFontName);
    bW.WriteUInt32(fFontColor);
    bW.WriteString(fText);
    bW.WriteString(fField);
    bW.WriteString(fFormat);
    bW.WriteBoolean(fIncHeight);
    bW.WriteBoolean(fDecHeight);
    WriteOrdinal<int16_t>(bW, fFillType);
    WriteOrdinal<int16_t>(bW, fHorzAlign);
    WriteOrdinal<int16_t>(bW, fVertAlign);
    bW.WriteInt64(static_cast<int64_t>(aTxtPoints.size()));
    for (const TKVTTxtInf& t : aTxtPoints) {
        bW.WriteInt32(t.txF);
        bW.WriteInt32(t.txT);
        bW.WriteInt64(t.bX);
        bW.WriteInt64(t.bY);
    }
}

void TVLRBasePara::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLR2DItem::ReadData(aVersion, bR, aReadType);
    fFontHeight = bR.ReadInt32();
    fRadio = bR.ReadInt32();
    fPaddingX = bR.ReadInt32();
    fPaddingY = bR.ReadInt32();
    fInterline = bR.ReadSingle();
    fBold = bR.ReadBoolean();
    fItalic = bR.ReadBoolean();
    fUnderline = bR.ReadBoolean();
    fStrikeout = bR.ReadBoolean();
    fFontName = bR.ReadString();
    fFontColor = bR.ReadUInt32();
    fText = bR.ReadString();
    fField = bR.ReadString();
    fFormat = bR.ReadString();
    fIncHeight = bR.ReadBoolean();
    fDecHeight = bR.ReadBoolean();
    fFillType = ReadOrdinal<int16_t>(bR, ftImg64, "FillType");
    fHorzAlign = ReadOrdinal<int16_t>(bR, haJustify, "HorzAlign");
    fVertAlign = ReadOrdinal<int16_t>(bR, vaBottom, "VertAlign");
    // The count comes from the file: a damaged one must not size the array beyond what the
    // stream can still hold. A pipe cannot tell what is left: there the lines grow as read.
    const int64_t n = bR.ReadInt64();
    const int64_t left = bR.Remaining();
    if (n < 0 || (left >= 0 && n > left / LineRecordSize) || n > int64_t{INT32_MAX})
        throw EReadError(QStringLiteral("Invalid paragraph line count %1").arg(n));
    TxtLines lines;
    lines.reserve(left >= 0 ? static_cast<size_t>(n) : 0);
    for (int64_t i = 0; i < n; ++i) {
        TKVTTxtInf t;
        t.txF = bR.ReadInt32();
        t.txT = bR.ReadInt32();
        t.bX = ClampBaseCoord(bR.ReadInt64());
        t.bY = ClampBaseCoord(bR.ReadInt64());
        lines.push_back(t);
    }
    aTxtPoints = std::move(lines);
    if (aReadType == rdPaste) FinishRead(*this, aReadType);
    aIsData = fFillType != ftNone && !fField.isEmpty();
    StateCalc();
    UpdateBounds();
}

TJson TVLRBasePara::WriteJson() {
    TJson obj = TVLR2DItem::WriteJson();
    SetJsonOrdinal(obj, "HorzAlign", fHorzAlign);
    SetJsonOrdinal(obj, "VertAlign", fVertAlign);
    obj["Font"] = FontJson();
    obj["Radio"] = JsonLength(fRadio, fHost->ValUnits(false));
    obj["PaddingX"] = JsonLength(fPaddingX, unMM);
    obj["PaddingY"] = JsonLength(fPaddingY, unMM);
    obj["BackColor"] = TJSONUtils::SetAlphaColor(fBackColor);
    obj["Text"] = JsonFromQString(fText);
    TJson data = TJson::object();
    data["Field"] = JsonFromQString(fField);
    data["Format"] = JsonFromQString(fFormat);
    SetJsonOrdinal(data, "FillType", fFillType);
    obj["Data"] = data;
    obj["Interline"] = RoundTo2(fInterline);
    obj["IncreaseHeight"] = fIncHeight;
    obj["DecreaseHeight"] = fDecHeight;
    TJson lines = TJson::array();
    for (const TKVTTxtInf& t : aTxtPoints) {
        TJson line = TJson::object();
        line["FromPos"] = t.txF;
        line["ToPos"] = t.txT;
        line["BaseX"] = t.bX;
        line["BaseY"] = t.bY;
        lines.push_back(line);
    }
    obj["TextPos"] = lines;
    return obj;
}

void TVLRBasePara::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLR2DItem::ReadJson(aVersion, aObj);
    fHorzAlign = JsonOrdinal(aObj, "HorzAlign", haLeft, haJustify, haLeft);
    fVertAlign = JsonOrdinal(aObj, "VertAlign", vaTop, vaBottom, vaTop);
    ReadFontJson(aObj);
    // The micrometres as written: a length read through a Single loses some of a long one.
    fRadio = ClampInt32(JsonBaseLength(aObj, "Radio", fHost->ValUnits(false)));
    fPaddingX = std::max(ClampInt32(JsonBaseLength(aObj, "PaddingX", unMM)), 0);
    fPaddingY = std::max(ClampInt32(JsonBaseLength(aObj, "PaddingY", unMM)), 0);
    fText = JsonString(aObj, "Text");
    const TJson* found = JsonObject(aObj, "Data");
    const TJson data = found ? *found : TJson::object();
    fField = JsonString(data, "Field");
    fFormat = JsonString(data, "Format");
    fFillType = JsonOrdinal(data, "FillType", ftNone, ftImg64, ftNone);
    aIsData = fFillType != ftNone && !fField.isEmpty();
    SetScaleX(JsonSingle(aObj, "Interline"));
    fIncHeight = JsonBool(aObj, "IncreaseHeight");
    fDecHeight = JsonBool(aObj, "DecreaseHeight");
    aTxtPoints.clear();
    if (const TJson* lines = JsonArray(aObj, "TextPos")) {
        aTxtPoints.reserve(lines->size());
        for (const TJson& line : *lines)
            aTxtPoints.push_back({JsonInt32(line, "FromPos"), JsonInt32(line, "ToPos"),
                                  ClampBaseCoord(JsonInt64(line, "BaseX")),
                                  ClampBaseCoord(JsonInt64(line, "BaseY"))});
    }
    StateCalc();
    UpdateBounds();
}

// --- SVG -------------------------------------------------------------------------------------

namespace {

// Source listings: the ID marks a paragraph whose lines are shown with their keywords bold.
const char* const kListingWords[] = {
    "type",     "class", "private", "public", "constructor", "procedure", "begin", "end",
    "function", "const", "then",    "string", "property",    "for",       "to",    "do"};

QString BoldKeywords(QString aLine) {
    for (const char* word : kListingWords) {
        const QString w = QLatin1String(word);
        aLine.replace(w, QStringLiteral("<tspan font-weight=\"bold\">") + w +
                             QStringLiteral("</tspan>"));
    }
    return aLine;
}

} // namespace

void TVLRBasePara::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                            float aScale, bool aFlag) {
    (void)aDefs;
    const auto c = [&](float mm) { return TExSVG::GetVal(mm, aScale, aMode); };
    const TKVTRect& b = fBoundsRect;
    if (fPenWidth > 0 || fFill)
        aBody.append(TextFrameSVG(*this, GetPointMMX(1), GetPointMMY(1), FromBase(b.Right - b.Left),
                                  FromBase(b.Bottom - b.Top), fRadio, fBackColor, fFill, aScale,
                                  aMode));
    if (fText.isEmpty()) return;
    const float p1x = GetPointMMX(1), p1y = GetPointMMY(1);
    const float p2x = GetPointMMX(2), p2y = GetPointMMY(2);
    const float px = fPaddingX / 1000.0f, py = fPaddingY / 1000.0f;
    float x = 0, y = 0;
    switch (fAngle) {
    case ag0: x = p1x + px, y = p1y + py; break;
    case ag90: x = p1x + px, y = p2y - py; break;
    case ag180: x = p2x - px, y = p2y - py; break;
    case ag270: x = p2x - px, y = p1y + py; break;
    }
    const float a = fAscent / 1000.0f;
    const bool listing = fID.contains(QStringLiteral("pascal"));
    const QString head = QStringLiteral("\" font-family=\"") + TExSVG::ScapeText(fFontName) +
                         TExSVG::GetTextStyle(fBold, fItalic, fUnderline) +
                         QStringLiteral("\" font-size=\"") +
                         c(static_cast<float>(GetFontHeight() * fRatio)) + QStringLiteral("\" ");
    for (const TKVTTxtInf& line : aTxtPoints) {
        const float bx = line.bX / 1000.0f, by = line.bY / 1000.0f;
        float lx = 0, ly = 0;
        switch (fAngle) {
        case ag0: lx = x + bx, ly = y + by + a; break;
        case ag90: lx = x + by + a, ly = y - bx; break;
        case ag180: lx = x - bx, ly = y - by - a; break;
        case ag270: lx = x - by - a, ly = y + bx; break;
        }
        QString transform;
        if (fAngle != ag0) {
            const char* turn = fAngle == ag90    ? " transform=\"rotate(-90 "
                               : fAngle == ag180 ? " transform=\"rotate(-180 "
                                                 : " transform=\"rotate(-270 ";
            transform = QLatin1String(turn) + c(lx) + u' ' + c(ly) + QStringLiteral(")\"");
        }
        QString text = LineText(line);
        text.remove(u'\r');
        text.remove(u'\n');
        text = TExSVG::ScapeText(text);
        TAlphaColor color = fFontColor;
        if (listing) {
            qsizetype i = 0;
            while (i < text.size() && text[i] == u' ')
                ++i;
            if (QStringView(text).mid(i).startsWith(u"//")) color = 0xFF008000u;
            text = BoldKeywords(text);
        }
        aBody.append(QStringLiteral("<text") + GetSVGID(aFlag) + QStringLiteral(" x=\"") + c(lx) +
                     QStringLiteral("\" y=\"") + c(ly) + head + TExSVG::GetFillColor(color, true) +
                     transform + QStringLiteral(" xml:space=\"preserve\">") + text +
                     QStringLiteral("</text>"));
    }
}

// --- Inspector -------------------------------------------------------------------------------

void TVLRBasePara::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                 TJson& jA) {
    TVLR2DItem::JsonInspector(aPropsBase, aProps, jA);
    const TVLRMeasure& m = *fHost->Measure();
    if (aPropsBase.Contains(iyBorder)) {
        const int64_t maxRadio = MaxCornerRadio(m);
        TJSONUtils::AddPropRadio(jA, 0, maxRadio, GetRadio(), 3, 1, iyBorder, unMM);
    }
    if (aPropsBase.Contains(iyBack) && TJSONUtils::NotPropExists(jA, 1, 5))
        TJSONUtils::AddPropBack(jA, fBackColor, fFill, 1, 2, 2);
    if (aPropsBase.Contains(iyWidthHeight) && TJSONUtils::NotPropExists(jA, 1, 20))
        TJSONUtils::AddPropWidthHeight(jA, Width(), Height(), ClampInt32(m.DrawScale()), 0, 0,
                                       m.GetSize(mtLabelWidth, true),
                                       m.GetSize(mtLabelHeight, true), DocUnits());
    if (aPropsBase.Contains(iyPadding) && TJSONUtils::NotPropExists(jA, 1, 16))
        TJSONUtils::AddPropPadding(jA, GetPaddingX(), GetPaddingY());
    FontInspector(aPropsBase, jA, static_cast<float>(RoundTo2(fInterline)), 1, 1, 3, 2, 4, 5, 6);
    if (aPropsBase.Contains(iyAngle) && TJSONUtils::NotPropExists(jA, 1, 9))
        TJSONUtils::AddPropAngle(jA, fAngle, QString(), false, false, ntStyle1);
    if (aPropsBase.Contains(iyData) && TJSONUtils::NotPropExists(jA, 1, 10))
        TJSONUtils::AddPropData(jA, fField, fFormat, lpField, 1, 2);
    if (aPropsBase.Contains(iyAlignHorzVert) && TJSONUtils::NotPropExists(jA, 1, 18))
        TJSONUtils::AddPropAlignHV(jA, fHorzAlign, fVertAlign, 1);
    if (aPropsBase.Contains(iyMemo) && TJSONUtils::NotPropExists(jA, 1, 15))
        TJSONUtils::AddPropMemo(jA, TVLRMsg::GetPropValue(QStringLiteral("Text")), fText, 1);
}

void TVLRBasePara::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *= TKVTInpectorBaseTypes{
        iyID,   iyLayer, iyFont, iyBack,    iyTwoPoint,      iyBorder,     iyAngle,
        iyData, iyRadio, iyMemo, iyPadding, iyAlignHorzVert, iyWidthHeight};
    (void)aProps;
}

} // namespace kvt
