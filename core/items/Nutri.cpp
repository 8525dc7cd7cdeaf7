#include "core/items/Nutri.h"

#include "core/document/files/RecordHelpers.h"
#include "core/document/items/ItemHost.h"
#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Placement.h"
#include "core/foundation/Units.h"
#include "core/items/DataBinding.h"
#include "core/items/ItemKind.h"
#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/rtl/Rounding.h"

#include <QStringDecoder>

namespace kvt {

namespace {

constexpr TAlphaColor kBlack = 0xFF000000u;
constexpr TAlphaColor kWhite = 0xFFFFFFFFu;

bool IsScoreLetter(QChar c) {
    return c >= u'A' && c <= u'E';
}

TRectF Inset(const TRectF& r, float d) {
    return {r.Left + d, r.Top + d, r.Right - d, r.Bottom - d};
}

// The rotation attribute of a text turned by aAngle quarter turns about (aX, aY).
QString Turn(TKVTAngle aAngle, const QString& aX, const QString& aY) {
    if (aAngle == ag0) return {};
    return QStringLiteral(" transform=\"rotate(-") + QString::number(90 * int(aAngle)) + u' ' + aX +
           u' ' + aY + QStringLiteral(") \"");
}

// The one character of the record: a lead byte and its continuation bytes, decoded strictly.
QChar ReadLetter(TBinaryReader& bR) {
    const uint8_t lead = bR.ReadByte();
    int extra = 0;
    if (lead >= 0xC0 && lead < 0xE0)
        extra = 1;
    else if (lead >= 0xE0 && lead < 0xF0)
        extra = 2;
    else if (lead >= 0x80)
        throw EReadError(QStringLiteral("Invalid letter of a Nutri-Score label in record"));
    QByteArray bytes(1, char(lead));
    for (int i = 0; i < extra; ++i)
        bytes += char(bR.ReadByte());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError() || text.size() != 1)
        throw EReadError(QStringLiteral("Invalid letter of a Nutri-Score label in record"));
    return text.front();
}

} // namespace

TVLRBaseNutri::TVLRBaseNutri(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLR2DItem(aOwner, itNutriScore, aPreview) {
    IniNutri();
}

TVLRBaseNutri::TVLRBaseNutri(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLR2DItem(aOwner, itNutriScore, aLayer, aPreview) {
    IniNutri();
}

void TVLRBaseNutri::IniNutri() {
    fMargin = 2000;
    fGap = 0;
    fGapValue = 1000;
    fRadio = 5000;
    fInnerRadio = 1000;
    fValue = u'A';
    fTitle = QStringLiteral("NUTRI-SCORE");
    fShowTitle = true;
    fBlackWhite = false;
    fTitleAlign = haLeft;
    fNutriType = ntStyle1;
    fColors = {0xFF00862Du, 0xFF5BBF00u, 0xFFFFC800u, 0xFFFE7000u, 0xFFFF0000u};
    fTitleColor = 0xFFBDC8D1u;
    fCharColor = 0xFFFFFFFFu;
    fValueColor = 0xFF90EE90u;
    fBinding.Field.clear();
    fBinding.FillType = ftNone;
    fAscent = fDescent = 0;
}

// --- Properties ----------------------------------------------------------------------------------

void TVLRBaseNutri::SetNutriType(TKVTNutriType aValue) {
    // A number that is no style (an inspector's list index past its entries) keeps the style:
    // stored, it would make a file that no reader takes.
    if (aValue > ntStyle2) return;
    fNutriType = aValue;
}

void TVLRBaseNutri::SetValue(QChar aValue) {
    if (aValue == fValue) return;
    fValue = IsScoreLetter(aValue) ? aValue : QChar(u'A');
}

int32_t TVLRBaseNutri::ValChar() const {
    return IsScoreLetter(fValue) ? fValue.unicode() - u'A' : 1;
}

void TVLRBaseNutri::SetValChar(int32_t aIndex) {
    const QChar value = aIndex >= 0 && aIndex <= 4 ? QChar(char16_t(u'A' + aIndex)) : QChar(u'A');
    if (value == fValue) return;
    fValue = value;
    // Told as every change of an item is: the document reads as changed, and a later change
    // joins no step before this one.
    StateUpdate();
}

void TVLRBaseNutri::SetMargin(float aValue) {
    fMargin = ClampInt32(SetBaseValue(aValue));
}

void TVLRBaseNutri::SetGap(float aValue) {
    fGap = ClampInt32(SetBaseValue(aValue));
}

void TVLRBaseNutri::SetGapValue(float aValue) {
    fGapValue = ClampInt32(SetBaseValue(aValue));
}

void TVLRBaseNutri::SetAngle(TKVTAngle aAngle) {
    if (aAngle == fAngle) return;
    fAngle = aAngle;
    UpdateBounds();
}

float TVLRBaseNutri::GetRadio() const {
    return fHost->GetVal(fRadio, false);
}

void TVLRBaseNutri::SetRadio(float aRadio) {
    const float half = GetHeight() / 2;
    fRadio = fHost->SetVal(aRadio > half ? half : aRadio, false);
}

void TVLRBaseNutri::SetBaseRadio(int32_t aRadio) {
    fRadio = aRadio;
}

float TVLRBaseNutri::InnerRadio() const {
    return fHost->GetVal(fInnerRadio, false);
}

void TVLRBaseNutri::SetInnerRadio(float aRadio) {
    const float most = GetWidth() / 12;
    fInnerRadio = fHost->SetVal(aRadio > most ? most : aRadio, false);
}

TKVTBase TVLRBaseNutri::CenterPoint() {
    return BoundsCentre(*this);
}

// --- Data binding ------------------------------------------------------------------------------

TKVTFillType TVLRBaseNutri::FillType() const {
    return fBinding.Effective(fHost);
}

QString TVLRBaseNutri::SymFillName() const {
    return fBinding.SymName();
}

void TVLRBaseNutri::SetData(TKVTFillType aFillType, const QString& aName, const QString&) {
    aIsData = fBinding.Bind(aFillType, aName);
    StateUpdate();
}

bool TVLRBaseNutri::GetIsData() {
    return aIsData && fBinding.Accepted(fHost);
}

void TVLRBaseNutri::FillData(bool aFlag) {
    (void)aFlag;
    const TKVTFillType type = FillType();
    const TVLRData* data = fHost->Data();
    if (type == ftNone || !data || !data->HasData()) return;
    const QString text = fHost->DataValue(FillName(), QString(), type).toUpper();
    fValue = !text.isEmpty() && IsScoreLetter(text.front()) ? text.front() : QChar(u'A');
}

// --- Layout and SVG ------------------------------------------------------------------------------

TVLRBaseNutri::TLayout TVLRBaseNutri::Layout() const {
    // Millimetres at the drawing scale throughout, the frame and the millimetre lengths alike,
    // so that the letters keep their place in any unit and at any scale.
    TLayout out;
    const float x = GetPointMMX(1), y = GetPointMMY(1);
    const float w = FromBase(BaseWidth()), h = FromBase(BaseHeight());
    out.Area = Inset({x, y, x + w, y + h}, Margin());
    TRectF r = out.Area;
    if (fShowTitle) AdjustNutriTitle(r, fAngle, fNutriType);
    r = Inset(r, GapValue());
    float s = SizeScore(r, Gap(), fAngle, fNutriType) / 5;
    TRectF box;
    ScoreRect(r, box, s, fAngle, fNutriType);
    for (size_t i = 0; i < out.Boxes.size(); ++i) {
        if (i > 0) OffsetScoreRect(box, s + Gap(), fAngle, fNutriType, false);
        out.Boxes[i] = box;
    }
    out.Size = s;
    const auto score = static_cast<size_t>(ValChar());
    out.Boxes[score] = Inset(out.Boxes[score], -GapValue());
    return out;
}

void TVLRBaseNutri::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                             float aScale, bool aFlag) {
    (void)aDefs;
    const auto v = [&](double mm) { return SvgCoord(static_cast<float>(mm), aScale, aMode); };
    const auto radius = [&](double mm) {
        return TExSVG::GetValUnit(static_cast<float>(mm), aScale, unMM, svCurUnitNoMed);
    };
    const auto fill = [](TAlphaColor c) { return TExSVG::GetFillColor(c, true); };
    const QString pen = SvgPenWidth(*this, aScale);
    const TLayout lay = Layout();

    // The frame.
    const TAlphaColor outline = fBlackWhite ? kBlack : fColor;
    const QString rx =
        fRadio != 0 ? QStringLiteral(" rx=\"") + radius(FromBase(fRadio)) + QStringLiteral("\" ")
                    : QString();
    aBody.append(
        QStringLiteral("<rect") + GetSVGID(aFlag) + QStringLiteral(" x=\"") + v(GetPointMMX(1)) +
        QStringLiteral("\" y=\"") + v(GetPointMMY(1)) + QStringLiteral("\" width=\"") +
        v(FromBase(BaseWidth())) + QStringLiteral("\" height=\"") + v(FromBase(BaseHeight())) +
        QStringLiteral("\" ") + rx +
        (fFill ? fill(fBlackWhite ? kWhite : fBackColor) : QStringLiteral(" fill=\"none\"")) +
        u' ' + TExSVG::GetLineColor(outline) + QStringLiteral(" stroke-width=\"") + pen +
        QStringLiteral("\"/>"));

    // The title band.
    // A label too small for its margins and gaps has no room for a title or letters: text and
    // boxes of no or negative size are left out rather than written unreadable.
    const int row = (int(fAngle) + (fNutriType == ntStyle2 ? 1 : 0)) % 4;
    const float across = (row == 0 || row == 2) ? lay.Area.Height() : lay.Area.Width();
    if (fShowTitle && across / 3 - GapValue() > 0) {
        const TRectF& a = lay.Area;
        float tx = a.Left, ty = a.Top;
        TKVTAngle turn = ag0;
        switch (fNutriType == ntStyle1 ? int(fAngle) : 4 + int(fAngle)) {
        case 0: break;
        case 1: ty = a.Bottom, turn = ag90; break;
        case 2: tx = a.Right, ty = a.Bottom, turn = ag180; break;
        case 3: tx = a.Right, turn = ag270; break;
        case 4: ty = a.Bottom, turn = ag90; break;
        case 5: tx = a.Right, ty = a.Bottom, turn = ag180; break;
        case 6: tx = a.Right, turn = ag270; break;
        default: break;
        }
        QString anchor;
        switch (fTitleAlign) {
        case haLeft: anchor = QStringLiteral("start"); break;
        case haRight: anchor = QStringLiteral("end"); break;
        default: anchor = QStringLiteral("middle"); break;
        }
        const QString TX = v(tx), TY = v(ty);
        aBody.append(QStringLiteral("<text x=\"") + TX + QStringLiteral("\" y=\"") + TY +
                     QStringLiteral("\" font-family=\"Arial\" font-size=\"") +
                     v(across / 3 - GapValue()) + QStringLiteral("\" ") +
                     fill(fBlackWhite ? kBlack : fTitleColor) +
                     QStringLiteral(" xml:space=\"preserve\"  text-anchor=\"") + anchor +
                     QStringLiteral("\" alignment-baseline=\"hanging\"") + Turn(turn, TX, TY) +
                     u'>' + TExSVG::ScapeText(fTitle) + QStringLiteral("</text>"));
    }

    // The letters: the score letter last, over its neighbours.
    const int score = ValChar();
    const QString irx = fInnerRadio != 0 ? QStringLiteral(" rx=\"") +
                                               radius(FromBase(fInnerRadio)) + QStringLiteral("\" ")
                                         : QString();
    for (int k = 0; k < 5; ++k) {
        const int i = k < 4 ? (k < score ? k : k + 1) : score;
        const bool isScore = i == score;
        const TRectF& b = lay.Boxes[static_cast<size_t>(i)];
        if (b.Width() <= 0 || b.Height() <= 0) continue;
        QString rect = QStringLiteral("<rect x=\"") + v(b.Left) + QStringLiteral("\" y=\"") +
                       v(b.Top) + QStringLiteral("\" width=\"") + v(b.Width()) +
                       QStringLiteral("\" height=\"") + v(b.Height()) + QStringLiteral("\" ") + irx;
        TAlphaColor letter = isScore ? fValueColor : fCharColor;
        if (!fBlackWhite) {
            rect += fill(fColors[static_cast<size_t>(i)]) + QStringLiteral(" stroke-width=\"0\"/>");
        } else if (isScore) {
            rect += fill(kBlack) + QStringLiteral(" stroke-width=\"0\"/>");
            letter = kWhite;
        } else {
            rect += fill(kWhite) + u' ' + TExSVG::GetLineColor(kBlack) +
                    QStringLiteral(" stroke-width=\"") + pen + QStringLiteral("\"/>");
            letter = kBlack;
        }
        aBody.append(rect);
        if (b.Height() - 2 * GapValue() <= 0) continue;
        const QString CX = v((b.Left + b.Right) / 2), CY = v((b.Top + b.Bottom) / 2);
        aBody.append(QStringLiteral("<text x=\"") + CX + QStringLiteral("\" y=\"") + CY +
                     QStringLiteral("\" font-family=\"Arial\" font-size=\"") +
                     v(b.Height() - 2 * GapValue()) + QStringLiteral("\" ") + fill(letter) +
                     QStringLiteral(" xml:space=\"preserve\"  text-anchor=\"middle\" "
                                    "alignment-baseline=\"central\"") +
                     Turn(fAngle, CX, CY) + u'>' + QChar(char16_t(u'A' + i)) +
                     QStringLiteral("</text>"));
    }
}

// --- Records -------------------------------------------------------------------------------------

void TVLRBaseNutri::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fItemType);
    TVLR2DItem::WriteData(bW);
    WriteOrdinal<int16_t>(bW, fNutriType);
    const QByteArray letter = QString(fValue).toUtf8();
    for (const char c : letter)
        bW.WriteByte(static_cast<uint8_t>(c));
    bW.WriteInt32(fMargin);
    bW.WriteInt32(fGap);
    bW.WriteInt32(fGapValue);
    bW.WriteInt32(fRadio);
    bW.WriteInt32(fInnerRadio);
    for (const TAlphaColor c : fColors)
        bW.WriteUInt32(c);
    bW.WriteUInt32(fTitleColor);
    bW.WriteUInt32(fCharColor);
    bW.WriteUInt32(fValueColor);
    bW.WriteString(fBinding.Field);
    WriteOrdinal<int16_t>(bW, fBinding.FillType);
    bW.WriteString(fTitle);
    bW.WriteBoolean(fShowTitle);
    WriteOrdinal<int16_t>(bW, fTitleAlign);
    bW.WriteBoolean(fBlackWhite);
}

void TVLRBaseNutri::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLR2DItem::ReadData(aVersion, bR, aReadType);
    fNutriType = ReadOrdinal<int16_t>(bR, ntStyle1, ntStyle2, "NutriType");
    fValue = ReadLetter(bR);
    fMargin = bR.ReadInt32();
    fGap = bR.ReadInt32();
    fGapValue = bR.ReadInt32();
    fRadio = bR.ReadInt32();
    fInnerRadio = bR.ReadInt32();
    for (TAlphaColor& c : fColors)
        c = bR.ReadUInt32();
    fTitleColor = bR.ReadUInt32();
    fCharColor = bR.ReadUInt32();
    fValueColor = bR.ReadUInt32();
    fBinding.Field = bR.ReadString();
    fBinding.FillType = ReadOrdinal<int16_t>(bR, ftNone, ftImg64, "FillType");
    fTitle = bR.ReadString();
    fShowTitle = bR.ReadBoolean();
    fTitleAlign = ReadOrdinal<int16_t>(bR, haLeft, haJustify, "TitleAlign");
    fBlackWhite = bR.ReadBoolean();
    aIsData = fBinding.IsBound();
    FinishRead(*this, aReadType);
}

TJson TVLRBaseNutri::WriteJson() {
    TJson obj = TVLR2DItem::WriteJson();
    SetJsonOrdinal(obj, "NutriType", fNutriType);
    obj["Value"] = JsonFromQString(QString(fValue));
    static constexpr const char* kColorKeys[] = {"A-Color", "B-Color", "C-Color", "D-Color",
                                                 "E-Color"};
    for (size_t i = 0; i < fColors.size(); ++i)
        obj[kColorKeys[i]] = TJSONUtils::SetAlphaColor(fColors[i]);
    obj["TitleColor"] = TJSONUtils::SetAlphaColor(fTitleColor);
    obj["CharColor"] = TJSONUtils::SetAlphaColor(fCharColor);
    obj["ValueColor"] = TJSONUtils::SetAlphaColor(fValueColor);
    obj["Radio"] = JsonLength(fRadio, fHost->ValUnits(false));
    obj["CharRadio"] = JsonLength(fInnerRadio, fHost->ValUnits(false));
    obj["Gap"] = RoundTo3(Gap());
    obj["GapValue"] = RoundTo3(GapValue());
    obj["Margin"] = RoundTo3(Margin());
    obj["ShowTitle"] = fShowTitle;
    obj["Title"] = JsonFromQString(fTitle);
    SetJsonOrdinal(obj, "TitleAlign", fTitleAlign);
    obj["BlackWhite"] = fBlackWhite;
    TJson data = TJson::object();
    data["Field"] = JsonFromQString(fBinding.Field);
    SetJsonOrdinal(data, "FillType", fBinding.FillType);
    obj["Data"] = data;
    return obj;
}

void TVLRBaseNutri::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLR2DItem::ReadJson(aVersion, aObj);
    fNutriType = JsonOrdinal(aObj, "NutriType", ntStyle2);
    // A missing or empty letter keeps the label drawable: A.
    const QString letter = JsonString(aObj, "Value");
    fValue = letter.isEmpty() ? QChar(u'A') : letter.front();
    static constexpr const char* kColorKeys[] = {"A-Color", "B-Color", "C-Color", "D-Color",
                                                 "E-Color"};
    for (size_t i = 0; i < fColors.size(); ++i)
        fColors[i] = JsonAlphaColor(aObj, kColorKeys[i]);
    fTitleColor = JsonAlphaColor(aObj, "TitleColor");
    fCharColor = JsonAlphaColor(aObj, "CharColor");
    fValueColor = JsonAlphaColor(aObj, "ValueColor");
    // The radii are kept as stored, as the binary record keeps them: a frame's 5 mm corner on
    // an 8 mm high frame stays 5 mm through every save and load. The drawing fits a corner
    // that is too large into the frame.
    fRadio = fHost->SetVal(JsonSingle(aObj, "Radio"), false);
    fInnerRadio = fHost->SetVal(JsonSingle(aObj, "CharRadio"), false);
    SetGap(JsonSingle(aObj, "Gap"));
    SetGapValue(JsonSingle(aObj, "GapValue"));
    SetMargin(JsonSingle(aObj, "Margin"));
    fTitle = JsonString(aObj, "Title");
    fShowTitle = JsonBool(aObj, "ShowTitle");
    fTitleAlign = JsonOrdinal(aObj, "TitleAlign", haJustify);
    fBlackWhite = JsonBool(aObj, "BlackWhite");
    const TJson* found = JsonObject(aObj, "Data");
    const TJson data = found ? *found : TJson::object();
    fBinding.Field = JsonString(data, "Field");
    fBinding.FillType = JsonOrdinal(data, "FillType", ftImg64);
    aIsData = fBinding.IsBound();
    UpdateBounds();
}

// --- Inspector -----------------------------------------------------------------------------------

void TVLRBaseNutri::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *= TKVTInpectorBaseTypes{iyID,     iyLayer, iy2D,   iyBack,       iyTwoPoint,
                                        iyBorder, iyAngle, iyData, iyWidthHeight};
    aProps *= TKVTInpectorTypes{iyNutriScore};
}

void TVLRBaseNutri::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                  TJson& jA) {
    TVLR2DItem::JsonInspector(aPropsBase, aProps, jA);
    const TVLRMeasure& m = *fHost->Measure();
    if (aPropsBase.Contains(iyWidthHeight) && TJSONUtils::NotPropExists(jA, 1, iyWidthHeight))
        TJSONUtils::AddPropWidthHeight(jA, GetWidth(), GetHeight(), ClampInt32(m.DrawScale()), 0, 0,
                                       m.GetSize(mtLabelWidth, true),
                                       m.GetSize(mtLabelHeight, true), DocUnits());
    if (aPropsBase.Contains(iyBorder))
        TJSONUtils::AddPropRadio(jA, 0, MaxCornerRadio(m), GetRadio(), 3, 1, iyBorder, unMM);
    if (aProps.Contains(iyNutriScore) && TJSONUtils::NotPropExists(jA, 2, iyNutriScore))
        TJSONUtils::AddPropNutri(jA, fTitle, Margin(), Gap(), GapValue(), InnerRadio(), fValueColor,
                                 fTitleColor, fCharColor, fColors[0], fColors[1], fColors[2],
                                 fColors[3], fColors[4], fShowTitle, fBlackWhite);
    if (aPropsBase.Contains(iyData) && TJSONUtils::NotPropExists(jA, 1, iyData))
        TJSONUtils::AddPropDataNutri(jA, fBinding.Field, 1, 2, ValChar());
    if (aPropsBase.Contains(iyAngle) && TJSONUtils::NotPropExists(jA, 1, iyAngle))
        TJSONUtils::AddPropAngle(jA, fAngle, QString(), false, true, fNutriType);
}

} // namespace kvt
