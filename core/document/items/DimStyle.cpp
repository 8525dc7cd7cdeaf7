#include "core/document/items/DimStyle.h"

#include "core/document/files/RecordHelpers.h"
#include "core/document/items/ItemHost.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Units.h"
#include "core/rtl/RecordPrimitives.h"

#include <algorithm>
#include <memory>

namespace kvt {

TVLRDimStyle::TVLRDimStyle(IVLRItemHost* aOwner, const QString& aName)
    : fOwner(aOwner), fName(aName) {
    IniDim();
}

TVLRBaseLabel* TVLRDimStyle::Owner() const {
    return fOwner ? fOwner->Face() : nullptr;
}

TVLRDimStyle* TVLRDimStyle::Create(TVLRMadeOn<IVLRItemHost> aOwner, bool addID) {
    IVLRItemHost* owner = aOwner.Host();
    std::unique_ptr<TVLRDimStyle> style(
        new TVLRDimStyle(owner, TVLRMsg::GetPropValue(QStringLiteral("Default"))));
    TVLRDimStyle* raw = owner->AdoptDimStyle(std::move(style));
    if (addID) raw->AsignId();
    return raw;
}

TVLRDimStyle* TVLRDimStyle::Create(TVLRMadeOn<IVLRItemHost> aOwner, const QString& aName,
                                   TAlphaColor aColor, TAlphaColor bColor, bool addID,
                                   bool setActive) {
    IVLRItemHost* owner = aOwner.Host();
    std::unique_ptr<TVLRDimStyle> style(new TVLRDimStyle(owner, aName));
    style->fDimColor = aColor;
    style->fExtColor = aColor;
    style->fFillColor = bColor;
    TVLRDimStyle* raw = owner->AdoptDimStyle(std::move(style));
    if (addID) raw->AsignId();
    if (setActive) owner->SetActiveDimStyle(static_cast<int16_t>(owner->GetDimStylesCount() - 1));
    return raw;
}

std::unique_ptr<TVLRDimStyle> TVLRDimStyle::Copy(const TVLRDimStyle& aSource) {
    return std::unique_ptr<TVLRDimStyle>(new TVLRDimStyle(aSource));
}

bool TVLRDimStyle::Same(const TVLRDimStyle& aOther) const {
    TVLRDimStyle other(aOther);
    other.fChanged = fChanged;
    return *this == other;
}

void TVLRDimStyle::Restore(const TVLRDimStyle& aSource) {
    if (&aSource == this) return;
    const bool changed = fChanged || !Same(aSource);
    IVLRItemHost* owner = fOwner;
    *this = aSource;
    fOwner = owner;
    fChanged = changed;
}

const TVLRDimStyle& TVLRDimStyle::Defaults() {
    static const TVLRDimStyle defaults(nullptr, QString());
    return defaults;
}

void TVLRDimStyle::IniDim() {
    fDimColor = fFillColor = fExtColor = fHeadColor = 0xFF808080u;
    fDimLineType = fExtLineType = iiSolid;
    fHeadType = ttFillArrow;
    fHeadSize = 1500;
    fDimPenWidth = fExtPenWidth = 100;
    fArrowOpen = 8;
    fBold = fItalic = fUnderline = false;
    fTextPos = tpAbove;
    fRadialStyle = rs01;
    fFontName = QStringLiteral("Arial");
    fFontHeight = 4000;
    fFontColor = 0xFF000000u;
    fDimBreak = 0;
    fDimSpace = 5000;
    fExtGap = 1500;
    fExtSize = 5000;
    fFormat.clear();
    fSuffix.clear();
    fUnits = fOwner ? fOwner->Units() : unMM;
    fChanged = false;
}

void TVLRDimStyle::AsignId() {
    int32_t top = 0;
    for (int32_t i = 1; i <= fOwner->GetDimStylesCount(); ++i) {
        const TVLRDimStyle* other = fOwner->GetDimStyle(i);
        if (other != this) top = std::max<int32_t>(top, other->fID);
    }
    // IDs are Int16 in the records; past the last one the style keeps the largest.
    fID = static_cast<int16_t>(std::min<int32_t>(top + 1, INT16_MAX));
}

void TVLRDimStyle::Assign(const TVLRDimStyle& aSource) {
    if (&aSource == this) return;
    fName = aSource.fName;
    fDimColor = aSource.fDimColor;
    fFillColor = aSource.fFillColor;
    fExtColor = aSource.fExtColor;
    fDimLineType = aSource.fDimLineType;
    fExtLineType = aSource.fExtLineType;
    fHeadType = aSource.fHeadType;
    fDimPenWidth = aSource.fDimPenWidth;
    fExtPenWidth = aSource.fExtPenWidth;
    fBold = aSource.fBold;
    fItalic = aSource.fItalic;
    fUnderline = aSource.fUnderline;
    fFontHeight = aSource.fFontHeight;
    fFontName = aSource.fFontName;
    fFontColor = aSource.fFontColor;
    fTextPos = aSource.fTextPos;
    fRadialStyle = aSource.fRadialStyle;
    fDimBreak = aSource.fDimBreak;
    fDimSpace = aSource.fDimSpace;
    fExtGap = aSource.fExtGap;
    fFormat = aSource.fFormat;
    fSuffix = aSource.fSuffix;
    fUnits = aSource.fUnits;
}

// --- Limits ----------------------------------------------------------------------------------

namespace {

constexpr int32_t kHeadMin = 500, kHeadMax = 10000;
constexpr int32_t kPenMin = 100, kPenMax = 2000;
constexpr int16_t kArrowMin = 4, kArrowMax = 22;
constexpr int32_t kFontMin = 800, kFontMax = 15000;
constexpr int32_t kBreakMin = 0, kBreakMax = 10000;
constexpr int32_t kExtSizeMin = 2000, kExtSizeMax = 25000;
constexpr int32_t kExtGapMax = 15000;

int32_t Clamped(int64_t aValue, int32_t aMin, int32_t aMax) {
    return static_cast<int32_t>(std::clamp<int64_t>(aValue, aMin, aMax));
}

// The gap stays at least 1 mm inside the extension size and at most 15 mm, whichever is less
// (testing the size first alone would let a long extension take a gap above 15 mm).
int32_t ClampedGap(int64_t aValue, int32_t aExtSize) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(aValue, 0, std::min(kExtGapMax, aExtSize - 1000)));
}

} // namespace

void TVLRDimStyle::SetHeadSize(float aValue) {
    Store(fHeadSize, Clamped(SetBaseValue(aValue), kHeadMin, kHeadMax));
}

void TVLRDimStyle::SetDimPenWidth(float aValue) {
    Store(fDimPenWidth, Clamped(SetBaseValue(aValue), kPenMin, kPenMax));
}

void TVLRDimStyle::SetExtPenWidth(float aValue) {
    Store(fExtPenWidth, Clamped(SetBaseValue(aValue), kPenMin, kPenMax));
}

void TVLRDimStyle::SetArrowOpen(int16_t aValue) {
    Store(fArrowOpen, std::clamp(aValue, kArrowMin, kArrowMax));
}

void TVLRDimStyle::SetFontHeight(float aValue) {
    Store(fFontHeight, Clamped(SetBaseValue(aValue), kFontMin, kFontMax));
}

void TVLRDimStyle::SetDimBreak(float aValue) {
    Store(fDimBreak, Clamped(SetBaseValue(aValue), kBreakMin, kBreakMax));
}

void TVLRDimStyle::SetDimSpace(float aValue) {
    Store(fDimSpace, ClampInt32(SetBaseValue(aValue)));
}

void TVLRDimStyle::SetExtGap(float aValue) {
    Store(fExtGap, ClampedGap(SetBaseValue(aValue), fExtSize));
}

void TVLRDimStyle::SetExtSize(float aValue) {
    const int32_t v = Clamped(SetBaseValue(aValue), kExtSizeMin, kExtSizeMax);
    if (v == fExtSize) return;
    fExtSize = v;
    if (fExtGap > fExtSize - 1000) fExtGap = fExtSize - 1000;
    fChanged = true;
}

void TVLRDimStyle::ApplyLimits() {
    fHeadSize = Clamped(fHeadSize, kHeadMin, kHeadMax);
    fDimPenWidth = Clamped(fDimPenWidth, kPenMin, kPenMax);
    fExtPenWidth = Clamped(fExtPenWidth, kPenMin, kPenMax);
    fArrowOpen = std::clamp(fArrowOpen, kArrowMin, kArrowMax);
    fFontHeight = Clamped(fFontHeight, kFontMin, kFontMax);
    fDimBreak = Clamped(fDimBreak, kBreakMin, kBreakMax);
    fExtSize = Clamped(fExtSize, kExtSizeMin, kExtSizeMax);
    // Only the gap's own range: Assign copies the gap without the size, so a stored gap may
    // lie beyond the size, and reading it back must give the style that was written.
    fExtGap = Clamped(fExtGap, 0, kExtGapMax);
}

// --- Binary record ---------------------------------------------------------------------------

void TVLRDimStyle::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt16(fID);
    bW.WriteString(fName);
    bW.WriteUInt32(fDimColor);
    bW.WriteUInt32(fFillColor);
    bW.WriteUInt32(fExtColor);
    bW.WriteUInt32(fHeadColor);
    WriteOrdinal<int16_t>(bW, fDimLineType);
    WriteOrdinal<int16_t>(bW, fExtLineType);
    WriteOrdinal<int16_t>(bW, fHeadType);
    bW.WriteInt32(fHeadSize);
    bW.WriteInt16(fArrowOpen);
    bW.WriteInt32(fDimPenWidth);
    bW.WriteInt32(fExtPenWidth);
    bW.WriteBoolean(fBold);
    bW.WriteBoolean(fItalic);
    bW.WriteBoolean(fUnderline);
    bW.WriteBoolean(fStrikeout);
    bW.WriteInt32(fFontHeight);
    bW.WriteString(fFontName);
    bW.WriteUInt32(fFontColor);
    WriteOrdinal<int16_t>(bW, fTextPos);
    WriteOrdinal<int16_t>(bW, fRadialStyle);
    bW.WriteInt32(fDimBreak);
    bW.WriteInt32(fDimSpace);
    bW.WriteInt32(fExtSize);
    bW.WriteInt32(fExtGap);
    bW.WriteString(fFormat);
    bW.WriteString(fPrefix);
    bW.WriteString(fSuffix);
    WriteOrdinal<int16_t>(bW, fUnits);
}

void TVLRDimStyle::ReadData(int32_t aVersion, TBinaryReader& bR) {
    (void)aVersion;
    fID = bR.ReadInt16();
    fName = bR.ReadString();
    fDimColor = bR.ReadUInt32();
    fFillColor = bR.ReadUInt32();
    fExtColor = bR.ReadUInt32();
    fHeadColor = bR.ReadUInt32();
    fDimLineType = ReadOrdinal<int16_t>(bR, ii411, "dimension line type");
    fExtLineType = ReadOrdinal<int16_t>(bR, ii411, "extension line type");
    fHeadType = ReadOrdinal<int16_t>(bR, ttCross, "dimension head type");
    fHeadSize = bR.ReadInt32();
    fArrowOpen = bR.ReadInt16();
    fDimPenWidth = bR.ReadInt32();
    fExtPenWidth = bR.ReadInt32();
    fBold = bR.ReadBoolean();
    fItalic = bR.ReadBoolean();
    fUnderline = bR.ReadBoolean();
    fStrikeout = bR.ReadBoolean();
    fFontHeight = bR.ReadInt32();
    fFontName = bR.ReadString();
    fFontColor = bR.ReadUInt32();
    fTextPos = ReadOrdinal<int16_t>(bR, tpVert, "dimension text position");
    fRadialStyle = ReadOrdinal<int16_t>(bR, rs04, "radial style");
    fDimBreak = bR.ReadInt32();
    fDimSpace = bR.ReadInt32();
    fExtSize = bR.ReadInt32();
    fExtGap = bR.ReadInt32();
    fFormat = bR.ReadString();
    fPrefix = bR.ReadString();
    fSuffix = bR.ReadString();
    fUnits = ReadOrdinal<int16_t>(bR, unYd, "dimension units");
    ApplyLimits();
    fChanged = false;
}

// --- JSON record -----------------------------------------------------------------------------

void TVLRDimStyle::WriteJson(TJson& aStyles) const {
    TJson o = TJson::object();
    o["ID"] = fID;
    o["Name"] = ToUtf8(fName);
    o["DimColor"] = TJSONUtils::SetAlphaColor(fDimColor);
    o["FillColor"] = TJSONUtils::SetAlphaColor(fFillColor);
    o["ExtColor"] = TJSONUtils::SetAlphaColor(fExtColor);
    o["HeadColor"] = TJSONUtils::SetAlphaColor(fHeadColor);
    SetJsonOrdinal(o, "DimLineType", fDimLineType);
    o["DimPenWidth"] = RoundTo3(fDimPenWidth / 1000.0);
    SetJsonOrdinal(o, "ExtLineType", fExtLineType);
    o["ExtPenWidth"] = RoundTo3(fExtPenWidth / 1000.0);
    SetJsonOrdinal(o, "HeadType", fHeadType);
    o["HeadSize"] = RoundTo3(fHeadSize / 1000.0);
    o["ArrowOpen"] = fArrowOpen;
    o["Font"] = WriteJsonFont(
        {fFontName, fBold, fItalic, fUnderline, fStrikeout, fFontHeight / 1000.0f, fFontColor});
    SetJsonOrdinal(o, "TextPos", fTextPos);
    SetJsonOrdinal(o, "RadialStyle", fRadialStyle);
    o["DimBreak"] = RoundTo3(fDimBreak / 1000.0);
    o["DimSpace"] = RoundTo3(fDimSpace / 1000.0);
    o["ExtSize"] = RoundTo3(fExtSize / 1000.0);
    o["ExtGap"] = RoundTo3(fExtGap / 1000.0);
    o["Format"] = ToUtf8(fFormat);
    o["Prefix"] = ToUtf8(fPrefix);
    o["Suffix"] = ToUtf8(fSuffix);
    SetJsonOrdinal(o, "Unit", fUnits);
    aStyles.push_back(std::move(o));
}

void TVLRDimStyle::ReadJson(int32_t aVersion, const TJson& aObj) {
    (void)aVersion;
    const int32_t id = JsonInt32(aObj, "ID");
    if (id < INT16_MIN || id > INT16_MAX)
        throw EReadError(QStringLiteral("Invalid dimension style ID in record: %1").arg(id));
    fID = static_cast<int16_t>(id);
    fName = JsonString(aObj, "Name");
    fDimColor = JsonAlphaColor(aObj, "DimColor");
    fFillColor = JsonAlphaColor(aObj, "FillColor");
    fExtColor = JsonAlphaColor(aObj, "ExtColor");
    fHeadColor = JsonAlphaColor(aObj, "HeadColor");
    fDimLineType = JsonOrdinal(aObj, "DimLineType", ii411);
    fExtLineType = JsonOrdinal(aObj, "ExtLineType", ii411);
    fHeadType = JsonOrdinal(aObj, "HeadType", ttCross);
    SetDimPenWidth(JsonSingle(aObj, "DimPenWidth"));
    SetExtPenWidth(JsonSingle(aObj, "ExtPenWidth"));
    SetHeadSize(JsonSingle(aObj, "HeadSize"));
    // Clamped to Int16 first so that a huge number cannot wrap into the allowed range.
    SetArrowOpen(static_cast<int16_t>(
        std::clamp<int32_t>(JsonInt32(aObj, "ArrowOpen"), INT16_MIN, INT16_MAX)));
    const TJsonFont font = ReadJsonFont(aObj);
    fFontName = font.Name;
    fBold = font.Bold;
    fItalic = font.Italic;
    fUnderline = font.Underline;
    fStrikeout = font.Strikeout;
    SetFontHeight(font.Height);
    SetFontColor(font.Color);
    fTextPos = JsonOrdinal(aObj, "TextPos", tpVert);
    fRadialStyle = JsonOrdinal(aObj, "RadialStyle", rs04);
    SetDimBreak(JsonSingle(aObj, "DimBreak"));
    SetDimSpace(JsonSingle(aObj, "DimSpace"));
    SetExtSize(JsonSingle(aObj, "ExtSize"));
    SetExtGap(JsonSingle(aObj, "ExtGap"));
    fFormat = JsonString(aObj, "Format");
    fPrefix = JsonString(aObj, "Prefix");
    fSuffix = JsonString(aObj, "Suffix");
    fUnits = JsonOrdinal(aObj, "Unit", unYd);
    fChanged = false;
}

} // namespace kvt
