#include "core/items/TablePart.h"

#include "core/document/base/DocumentErrors.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/items/ItemHost.h"
#include "core/foundation/Colors.h"
#include "core/foundation/Units.h"
#include "core/items/Table.h"
#include "core/rtl/RecordPrimitives.h"

#include <algorithm>

namespace kvt {

namespace {

// Millimetres to a stored Int32 length.
int32_t BaseOfMM(float aMM) {
    return ClampInt32(SetBaseValue(aMM));
}

float ClampInterline(float aValue) {
    return std::clamp(aValue, 0.2f, 3.0f);
}

// Assigns when different; true when it changed.
template <class T> bool Change(T& aField, const T& aValue) {
    if (aField == aValue) return false;
    aField = aValue;
    return true;
}

// The name and styles of a "Font" object, which the cells and the title store directly.
void TakeFontStyle(const TJsonFont& aFont, QString& aName, bool& aBold, bool& aItalic,
                   bool& aUnderline, bool& aStrikeout) {
    aName = aFont.Name;
    aBold = aFont.Bold;
    aItalic = aFont.Italic;
    aUnderline = aFont.Underline;
    aStrikeout = aFont.Strikeout;
}

} // namespace

// --- Cell ---------------------------------------------------------------------------------

TVLRTableCell::TVLRTableCell(TVLRColumn* aOwner) : fOwner(aOwner) {}

TVLRBaseTable* TVLRTableCell::Table() const {
    return fOwner ? fOwner->Owner() : nullptr;
}

void TVLRTableCell::Recalc() {
    if (TVLRBaseTable* t = Table()) {
        t->SetUpdate(fOwner->IdxList());
        t->StateCalc();
    }
}

void TVLRTableCell::Repaint() {
    if (TVLRBaseTable* t = Table()) t->Host()->UpdateEditing(false);
}

void TVLRTableCell::SetHeight(float aValue) {
    if (Change(fHeight, BaseOfMM(aValue))) Recalc();
}

void TVLRTableCell::SetFontHeight(float aValue) {
    if (Change(fFontHeight, BaseOfMM(aValue))) Recalc();
}

void TVLRTableCell::SetFillBackground(bool aValue) {
    if (Change(fFillBack, aValue)) Repaint();
}

void TVLRTableCell::SetBackColor(TAlphaColor aValue) {
    if (Change(fBackColor, aValue)) Repaint();
}

void TVLRTableCell::SetHorzAlign(TKVTHorzAlign aValue) {
    if (Change(fHorzAlign, aValue)) Recalc();
}

void TVLRTableCell::SetVertAlign(TKVTVertAlign aValue) {
    if (Change(fVertAlign, aValue)) Recalc();
}

void TVLRTableCell::SetFontColor(TAlphaColor aValue) {
    if (Change(fFontColor, OpaqueIfClear(aValue))) Repaint();
}

void TVLRTableCell::SetFontName(const QString& aValue) {
    if (Change(fFontName, aValue)) Recalc();
}

void TVLRTableCell::SetBold(bool aValue) {
    if (Change(fBold, aValue)) Recalc();
}

void TVLRTableCell::SetItalic(bool aValue) {
    if (Change(fItalic, aValue)) Recalc();
}

void TVLRTableCell::SetUnderline(bool aValue) {
    if (Change(fUnderline, aValue)) Repaint();
}

void TVLRTableCell::SetStrikeout(bool aValue) {
    if (Change(fStrikeout, aValue)) Repaint();
}

void TVLRTableCell::SetWrapText(bool aValue) {
    if (Change(fWrapText, aValue)) Recalc();
}

void TVLRTableCell::SetText(const QString& aValue) {
    if (Change(fText, aValue)) Recalc();
}

void TVLRTableCell::SetInterline(float aValue) {
    if (aValue == fInterline) return;
    fInterline = ClampInterline(aValue);
    Recalc();
}

void TVLRTableCell::Assign(const TVLRTableCell& aSource) {
    fHeight = aSource.fHeight;
    fFontHeight = aSource.fFontHeight;
    fFillBack = aSource.fFillBack;
    fBackColor = aSource.fBackColor;
    fHorzAlign = aSource.fHorzAlign;
    fVertAlign = aSource.fVertAlign;
    fBold = aSource.fBold;
    fItalic = aSource.fItalic;
    fUnderline = aSource.fUnderline;
    fStrikeout = aSource.fStrikeout;
    fWrapText = aSource.fWrapText;
    fFontName = aSource.fFontName;
    fFontColor = aSource.fFontColor;
    fGradient = aSource.fGradient;
    fGradColor = aSource.fGradColor;
    fInterline = aSource.fInterline;
}

TJson TVLRTableCell::WriteJson() const {
    TJson obj = TJson::object();
    obj["Height"] = RoundTo3(Height());
    SetJsonOrdinal(obj, "HorzAlign", fHorzAlign);
    SetJsonOrdinal(obj, "VertAlign", fVertAlign);
    obj["FillBackground"] = fFillBack;
    obj["BackColor"] = TJSONUtils::SetAlphaColor(fBackColor);
    SetJsonOrdinal(obj, "Gradient", fGradient);
    obj["GradColor"] = TJSONUtils::SetAlphaColor(fGradColor);
    obj["Font"] = WriteJsonFont(
        {fFontName, fBold, fItalic, fUnderline, fStrikeout, FontHeight(), fFontColor});
    obj["Text"] = ToUtf8(fText);
    obj["Interline"] = JsonFromSingle(fInterline);
    return obj;
}

void TVLRTableCell::ReadJson(const TJson& aObj) {
    SetHeight(JsonSingle(aObj, "Height"));
    fHorzAlign = JsonOrdinal(aObj, "HorzAlign", haJustify);
    fVertAlign = JsonOrdinal(aObj, "VertAlign", vaBottom);
    fFillBack = JsonBool(aObj, "FillBackground");
    fBackColor = JsonAlphaColor(aObj, "BackColor");
    fGradient = JsonOrdinal(aObj, "Gradient", grVert);
    fGradColor = JsonAlphaColor(aObj, "GradColor");
    const TJsonFont font = ReadJsonFont(aObj);
    TakeFontStyle(font, fFontName, fBold, fItalic, fUnderline, fStrikeout);
    SetFontHeight(font.Height);
    fFontColor = OpaqueIfClear(font.Color);
    fText = JsonString(aObj, "Text");
    SetInterline(JsonSingle(aObj, "Interline"));
}

void TVLRTableCell::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt32(fHeight);
    bW.WriteInt32(fFontHeight);
    WriteOrdinal<int16_t>(bW, fHorzAlign);
    WriteOrdinal<int16_t>(bW, fVertAlign);
    bW.WriteBoolean(fFillBack);
    bW.WriteUInt32(fBackColor);
    WriteOrdinal<int16_t>(bW, fGradient);
    bW.WriteUInt32(fGradColor);
    bW.WriteBoolean(fBold);
    bW.WriteBoolean(fItalic);
    bW.WriteBoolean(fUnderline);
    bW.WriteBoolean(fStrikeout);
    bW.WriteString(fFontName);
    bW.WriteUInt32(fFontColor);
    bW.WriteString(fText);
    bW.WriteSingle(fInterline);
}

void TVLRTableCell::ReadData(int32_t aVersion, TBinaryReader& bR) {
    (void)aVersion;
    fHeight = bR.ReadInt32();
    fFontHeight = bR.ReadInt32();
    fHorzAlign = ReadOrdinal<int16_t>(bR, haJustify, "HorzAlign");
    fVertAlign = ReadOrdinal<int16_t>(bR, vaBottom, "VertAlign");
    fFillBack = bR.ReadBoolean();
    fBackColor = bR.ReadUInt32();
    fGradient = ReadOrdinal<int16_t>(bR, grVert, "Gradient");
    fGradColor = bR.ReadUInt32();
    fBold = bR.ReadBoolean();
    fItalic = bR.ReadBoolean();
    fUnderline = bR.ReadBoolean();
    fStrikeout = bR.ReadBoolean();
    fFontName = bR.ReadString();
    fFontColor = OpaqueIfClear(bR.ReadUInt32());
    fText = bR.ReadString();
    fInterline = bR.ReadSingle();
}

// --- Header -------------------------------------------------------------------------------

void TVLRColumnHeader::SetPenWidth(float aValue) {
    fPenWidth = BaseOfMM(aValue);
}

void TVLRColumnHeader::Assign(const TVLRColumnHeader& aSource) {
    TVLRTableCell::Assign(aSource);
    fBorderColor = aSource.fBorderColor;
    fPenWidth = aSource.fPenWidth;
    fVisible = aSource.fVisible;
}

TJson TVLRColumnHeader::WriteJson() const {
    TJson obj = TVLRTableCell::WriteJson();
    obj["Visible"] = fVisible;
    obj["PenWidth"] = RoundTo3(PenWidth());
    obj["BorderColor"] = TJSONUtils::SetAlphaColor(fBorderColor);
    return obj;
}

void TVLRColumnHeader::ReadJson(const TJson& aObj) {
    TVLRTableCell::ReadJson(aObj);
    fVisible = JsonBool(aObj, "Visible");
    SetPenWidth(JsonSingle(aObj, "PenWidth"));
    fBorderColor = JsonAlphaColor(aObj, "BorderColor");
}

void TVLRColumnHeader::WriteData(TBinaryWriter& bW) const {
    TVLRTableCell::WriteData(bW);
    bW.WriteBoolean(fVisible);
    bW.WriteInt32(fPenWidth);
    bW.WriteUInt32(fBorderColor);
}

void TVLRColumnHeader::ReadData(int32_t aVersion, TBinaryReader& bR) {
    TVLRTableCell::ReadData(aVersion, bR);
    fVisible = bR.ReadBoolean();
    fPenWidth = bR.ReadInt32();
    fBorderColor = bR.ReadUInt32();
}

// --- Footer -------------------------------------------------------------------------------

void TVLRColumnFooter::SetFooter(TKVTFooter aValue) {
    if (!Change(fFooter, aValue)) return;
    if (TVLRBaseTable* t = Table()) {
        t->SetUpdate(-1);
        t->StateCalc();
    }
}

void TVLRColumnFooter::SetPenWidth(float aValue) {
    fPenWidth = BaseOfMM(aValue);
}

void TVLRColumnFooter::SetBorderColor(TAlphaColor aValue) {
    if (Change(fBorderColor, aValue)) Repaint();
}

void TVLRColumnFooter::Assign(const TVLRColumnFooter& aSource) {
    TVLRTableCell::Assign(aSource);
    fFooter = aSource.fFooter;
    fBorderColor = aSource.fBorderColor;
    fPenWidth = aSource.fPenWidth;
    fFormat = aSource.fFormat;
}

TJson TVLRColumnFooter::WriteJson() const {
    TJson obj = TVLRTableCell::WriteJson();
    SetJsonOrdinal(obj, "Operation", fFooter);
    obj["PenWidth"] = RoundTo3(PenWidth());
    obj["BorderColor"] = TJSONUtils::SetAlphaColor(fBorderColor);
    obj["Format"] = ToUtf8(fFormat);
    return obj;
}

void TVLRColumnFooter::ReadJson(const TJson& aObj) {
    TVLRTableCell::ReadJson(aObj);
    fFooter = JsonOrdinal(aObj, "Operation", foStdDev);
    SetPenWidth(JsonSingle(aObj, "PenWidth"));
    fBorderColor = JsonAlphaColor(aObj, "BorderColor");
    fFormat = JsonString(aObj, "Format");
}

void TVLRColumnFooter::WriteData(TBinaryWriter& bW) const {
    TVLRTableCell::WriteData(bW);
    WriteOrdinal<int16_t>(bW, fFooter);
    bW.WriteInt32(fPenWidth);
    bW.WriteUInt32(fBorderColor);
    bW.WriteString(fFormat);
}

void TVLRColumnFooter::ReadData(int32_t aVersion, TBinaryReader& bR) {
    TVLRTableCell::ReadData(aVersion, bR);
    fFooter = ReadOrdinal<int16_t>(bR, foStdDev, "Footer");
    fPenWidth = bR.ReadInt32();
    fBorderColor = bR.ReadUInt32();
    fFormat = bR.ReadString();
}

// --- Column -------------------------------------------------------------------------------

namespace {
constexpr size_t kColumnLines = 12;
} // namespace

TVLRColumn::TVLRColumn(TVLRBaseTable* aOwner)
    : fOwner(aOwner), fColumnHead(std::make_unique<TVLRColumnHeader>(this)),
      fColumnRow(std::make_unique<TVLRColumnRow>(this)),
      fColumnFoot(std::make_unique<TVLRColumnFooter>(this)), fLines(kColumnLines) {}

TVLRColumn::~TVLRColumn() = default;

void TVLRColumn::SetField(const QString& aValue) {
    fField = aValue;
}

int32_t TVLRColumn::IdxList() const {
    if (!fOwner) return -1;
    for (int32_t i = 1; i <= fOwner->ColumnCount(); ++i)
        if (fOwner->GetColumn(i) == this) return i;
    return -1;
}

void TVLRColumn::SetPercent(float aValue) {
    TVLRBaseTable* t = fOwner;
    const TVelloraStateOptions states = t->Host()->States();
    if (states.Contains(lsReading) || states.Contains(lsUpdating)) {
        fPercent = aValue;
        t->StateCalc();
        return;
    }
    if (t->ColumnCount() == 1 && IdxList() == 1) {
        fPercent = 100;
        t->SetUpdate(-1);
        t->StateCalc();
        return;
    }
    double fixed = 0, free = 0;
    int32_t n = 0;
    for (int32_t i = 1; i <= t->ColumnCount(); ++i) {
        const TVLRColumn* c = t->GetColumn(i);
        if (c == this) continue;
        if (c->FixedWidth()) {
            fixed += c->Percent();
        } else {
            free += c->Percent();
            ++n;
        }
    }
    const double own = fPercent;
    const double value = aValue;
    if (fixed + free + own < 100) free = 100 - fixed - own;
    if (free + own > value) {
        fPercent = aValue;
        const double rest = free + own - value;
        if (rest > 0 && n > 0)
            for (int32_t i = 1; i <= t->ColumnCount(); ++i) {
                TVLRColumn* c = t->GetColumn(i);
                if (c != this && !c->FixedWidth()) c->fPercent = static_cast<float>(rest / n);
            }
    }
    t->SetUpdate(-1);
    t->StateCalc();
}

int32_t TVLRColumn::BaseHeight(int32_t aKind, bool aWithFont) const {
    const TVLRTableCell* cell = fColumnHead.get();
    if (aKind == kCellRow) cell = fColumnRow.get();
    if (aKind == kCellFoot) cell = fColumnFoot.get();
    return aWithFont ? std::max(cell->BaseHeight(), cell->BaseFontHeight()) : cell->BaseHeight();
}

void TVLRColumn::FontSettings(int32_t aKind, int32_t aAscent, int32_t aDescent, int32_t aUnder,
                              double aRatio) {
    TMetrics* m = aKind == kCellHead   ? &fHead
                  : aKind == kCellRow  ? &fRow
                  : aKind == kCellFoot ? &fFoot
                                       : nullptr;
    if (m) *m = {aAscent, aDescent, aUnder, aRatio};
}

int32_t TVLRColumn::AscFont(int32_t aKind) const {
    return aKind == kCellRow ? fRow.Asc : aKind == kCellFoot ? fFoot.Asc : fHead.Asc;
}

int32_t TVLRColumn::DescFont(int32_t aKind) const {
    return aKind == kCellHead   ? fHead.Des
           : aKind == kCellRow  ? fRow.Des
           : aKind == kCellFoot ? fFoot.Des
                                : 0;
}

int32_t TVLRColumn::UndFont(int32_t aKind) const {
    return aKind == kCellRow ? fRow.Und : aKind == kCellFoot ? fFoot.Und : fHead.Und;
}

double TVLRColumn::RatFont(int32_t aKind) const {
    return aKind == kCellRow ? fRow.Rat : aKind == kCellFoot ? fFoot.Rat : fHead.Rat;
}

TKVTRowCol TVLRColumn::GetLineTxt(int32_t aIndex) const {
    if (aIndex < 0 || static_cast<size_t>(aIndex) >= fLines.size()) return {};
    return fLines[static_cast<size_t>(aIndex)];
}

TKVTRowCol& TVLRColumn::LineAt(int32_t aIndex) {
    if (aIndex < 0) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    if (static_cast<size_t>(aIndex) >= fLines.size())
        fLines.resize(static_cast<size_t>(aIndex) + 1);
    return fLines[static_cast<size_t>(aIndex)];
}

void TVLRColumn::SetData(int32_t aIndex, const TKVTRowCol& aLine) {
    LineAt(aIndex).Assign(aLine);
}

void TVLRColumn::AssignTxtLine(const QString& aText, int32_t aIndex) {
    LineAt(aIndex).aTxt = aText;
}

void TVLRColumn::AdjustLines(int32_t aCount) {
    if (aCount > static_cast<int32_t>(kColumnLines)) fLines.resize(static_cast<size_t>(aCount));
    for (size_t i = 3; i < fLines.size(); ++i)
        fLines[i].aPrint = false;
}

void TVLRColumn::ResetPrint() {
    for (TKVTRowCol& line : fLines)
        line.aPrint = false;
}

void TVLRColumn::WriteData(TBinaryWriter& bW) const {
    bW.WriteSingle(fPercent);
    bW.WriteBoolean(fFixedWidth);
    bW.WriteString(fField);
    bW.WriteString(fFormat);
    fColumnHead->WriteData(bW);
    fColumnRow->WriteData(bW);
    fColumnFoot->WriteData(bW);
}

void TVLRColumn::ReadData(int32_t aVersion, TBinaryReader& bR) {
    fPercent = bR.ReadSingle();
    fFixedWidth = bR.ReadBoolean();
    fField = bR.ReadString();
    fFormat = bR.ReadString();
    fColumnHead->ReadData(aVersion, bR);
    fColumnRow->ReadData(aVersion, bR);
    fColumnFoot->ReadData(aVersion, bR);
}

TJson TVLRColumn::WriteJson() const {
    TJson obj = TJson::object();
    obj["Field"] = ToUtf8(fField);
    obj["Format"] = ToUtf8(fFormat);
    obj["Width"] = RoundTo3(fPercent);
    obj["FixedWidth"] = fFixedWidth;
    obj["ColumnHead"] = fColumnHead->WriteJson();
    obj["ColumnRow"] = fColumnRow->WriteJson();
    obj["ColumnFoot"] = fColumnFoot->WriteJson();
    return obj;
}

void TVLRColumn::ReadJson(const TJson& aObj) {
    fField = JsonString(aObj, "Field");
    fFormat = JsonString(aObj, "Format");
    fPercent = JsonSingle(aObj, "Width");
    fFixedWidth = JsonBool(aObj, "FixedWidth");
    const auto cell = [&aObj](const char* aKey) {
        const TJson* found = JsonObject(aObj, aKey);
        return found ? *found : TJson::object();
    };
    fColumnHead->ReadJson(cell("ColumnHead"));
    fColumnRow->ReadJson(cell("ColumnRow"));
    fColumnFoot->ReadJson(cell("ColumnFoot"));
}

// --- Title --------------------------------------------------------------------------------

void TVLRBaseTitle::Recalc() {
    fOwner->StateCalc();
}

void TVLRBaseTitle::Repaint() {
    fOwner->StateUpdate();
}

void TVLRBaseTitle::SetVisible(bool aValue) {
    if (Change(fVisible, aValue)) Recalc();
}

float TVLRBaseTitle::Height() const {
    return fOwner->Host()->GetVal(fHeight, false);
}

void TVLRBaseTitle::SetHeight(float aValue) {
    if (Change(fHeight, fOwner->Host()->SetVal(aValue, false))) Recalc();
}

void TVLRBaseTitle::SetFontHeight(float aValue) {
    if (Change(fFontHeight, BaseOfMM(aValue))) Recalc();
}

void TVLRBaseTitle::SetFillBackground(bool aValue) {
    if (Change(fFillBack, aValue)) Repaint();
}

void TVLRBaseTitle::SetBackColor(TAlphaColor aValue) {
    if (Change(fBackColor, aValue)) Repaint();
}

void TVLRBaseTitle::SetFontColor(TAlphaColor aValue) {
    if (Change(fFontColor, OpaqueIfClear(aValue))) Repaint();
}

void TVLRBaseTitle::SetFontName(const QString& aValue) {
    if (Change(fFontName, aValue)) Recalc();
}

void TVLRBaseTitle::SetText(const QString& aValue) {
    if (Change(fText, aValue)) Recalc();
}

void TVLRBaseTitle::SetBold(bool aValue) {
    if (Change(fBold, aValue)) Recalc();
}

void TVLRBaseTitle::SetItalic(bool aValue) {
    if (Change(fItalic, aValue)) Recalc();
}

void TVLRBaseTitle::SetUnderline(bool aValue) {
    if (Change(fUnderline, aValue)) Recalc();
}

void TVLRBaseTitle::SetStrikeout(bool aValue) {
    if (Change(fStrikeout, aValue)) Repaint();
}

void TVLRBaseTitle::SetHorzAlign(TKVTHorzAlign aValue) {
    if (Change(fHorzAlign, aValue)) Recalc();
}

void TVLRBaseTitle::SetVertAlign(TKVTVertAlign aValue) {
    if (Change(fVertAlign, aValue)) Recalc();
}

void TVLRBaseTitle::SetInterline(float aValue) {
    if (aValue == fInterline) return;
    fInterline = ClampInterline(aValue);
    Recalc();
}

float TVLRBaseTitle::Ascent() const {
    return fOwner->Host()->GetVal(fAscent, false);
}

float TVLRBaseTitle::Descent() const {
    return fOwner->Host()->GetVal(fDescent, false);
}

void TVLRBaseTitle::SetBaseSize(int32_t aKind, int32_t aAscent, int32_t aDescent, double aRatio) {
    (void)aKind;
    fAscent = aAscent;
    fDescent = aDescent;
    fRatio = aRatio;
}

TJson TVLRBaseTitle::WriteJson() const {
    TJson obj = TJson::object();
    obj["Visible"] = fVisible;
    obj["Height"] = JsonLength(fHeight, fOwner->Host()->ValUnits(false));
    obj["Text"] = ToUtf8(fText);
    SetJsonOrdinal(obj, "HorzAlign", fHorzAlign);
    SetJsonOrdinal(obj, "VertAlign", fVertAlign);
    obj["Interline"] = JsonFromSingle(fInterline);
    obj["FillBackground"] = fFillBack;
    obj["BackColor"] = TJSONUtils::SetAlphaColor(fBackColor);
    obj["Font"] = WriteJsonFont(
        {fFontName, fBold, fItalic, fUnderline, fStrikeout, FontHeight(), fFontColor});
    return obj;
}

void TVLRBaseTitle::ReadJson(int32_t aVersion, const TJson& aObj) {
    (void)aVersion;
    fVisible = JsonBool(aObj, "Visible");
    SetHeight(JsonSingle(aObj, "Height"));
    fText = JsonString(aObj, "Text");
    fHorzAlign = JsonOrdinal(aObj, "HorzAlign", haJustify);
    fVertAlign = JsonOrdinal(aObj, "VertAlign", vaBottom);
    SetInterline(JsonSingle(aObj, "Interline"));
    fFillBack = JsonBool(aObj, "FillBackground");
    fBackColor = JsonAlphaColor(aObj, "BackColor");
    const TJsonFont font = ReadJsonFont(aObj);
    TakeFontStyle(font, fFontName, fBold, fItalic, fUnderline, fStrikeout);
    SetFontHeight(font.Height);
    fFontColor = OpaqueIfClear(font.Color);
}

void TVLRBaseTitle::WriteData(TBinaryWriter& bW) const {
    bW.WriteBoolean(fVisible);
    bW.WriteInt32(fHeight);
    bW.WriteInt32(fFontHeight);
    bW.WriteBoolean(fFillBack);
    bW.WriteUInt32(fBackColor);
    bW.WriteBoolean(fBold);
    bW.WriteBoolean(fItalic);
    bW.WriteBoolean(fUnderline);
    bW.WriteBoolean(fStrikeout);
    bW.WriteString(fFontName);
    bW.WriteUInt32(fFontColor);
    WriteOrdinal<int16_t>(bW, fHorzAlign);
    WriteOrdinal<int16_t>(bW, fVertAlign);
    bW.WriteSingle(fInterline);
    bW.WriteString(fText);
}

void TVLRBaseTitle::ReadData(int32_t aVersion, TBinaryReader& bR) {
    (void)aVersion;
    fVisible = bR.ReadBoolean();
    fHeight = bR.ReadInt32();
    fFontHeight = bR.ReadInt32();
    fFillBack = bR.ReadBoolean();
    fBackColor = bR.ReadUInt32();
    fBold = bR.ReadBoolean();
    fItalic = bR.ReadBoolean();
    fUnderline = bR.ReadBoolean();
    fStrikeout = bR.ReadBoolean();
    fFontName = bR.ReadString();
    fFontColor = OpaqueIfClear(bR.ReadUInt32());
    fHorzAlign = ReadOrdinal<int16_t>(bR, haJustify, "HorzAlign");
    fVertAlign = ReadOrdinal<int16_t>(bR, vaBottom, "VertAlign");
    fInterline = bR.ReadSingle();
    fText = bR.ReadString();
}

} // namespace kvt
