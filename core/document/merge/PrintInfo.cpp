#include "core/document/merge/PrintInfo.h"

#include "core/document/merge/MergeHost.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Units.h"
#include "core/rtl/RecordPrimitives.h"

#include <algorithm>

namespace kvt {

void TVLRBasePrintInfo::Assign(const TVLRBasePrintInfo& aSource) {
    if (&aSource == this) return;
    fFirstRow = aSource.fFirstRow;
    fFirstCol = aSource.fFirstCol;
    fFirstLab = aSource.fFirstLab;
    fMarginColor = aSource.fMarginColor;
    fLastLab = aSource.fLastLab;
    fNumLabs = aSource.fNumLabs;
    fRepetition = aSource.fRepetition;
    fOrientation = aSource.fOrientation;
    fPrinterIndex = aSource.fPrinterIndex;
    fCopies = aSource.fCopies;
}

int32_t TVLRBasePrintInfo::LabelsPerPage() const {
    const TVLRMeasure* m = fOwner->Measure();
    return ClampInt32(static_cast<int64_t>(m->Rows()) * m->Columns());
}

int32_t TVLRBasePrintInfo::FirstPageLabels() const {
    const TVLRMeasure* m = fOwner->Measure();
    const int64_t rows = m->Rows();
    const int64_t columns = m->Columns();
    if (rows == 1 && columns == 1) return 1;
    if (fFirstRow == 1 && fFirstCol == 1) return ClampInt32(rows * columns);
    return ClampInt32((rows - fFirstRow) * columns + (columns - fFirstCol) + 1);
}

int32_t TVLRBasePrintInfo::GetPage() const {
    return fFillType != ftNone ? fCurrentPage : 0;
}

void TVLRBasePrintInfo::SetNumLabs(int32_t aValue) {
    if (aValue == fNumLabs) return;
    fNumLabs = std::max(aValue, 1);
}

void TVLRBasePrintInfo::SetRepetition(int32_t aValue) {
    if (aValue == fRepetition) return;
    fRepetition = std::max(aValue, 1);
    fOwner->SetModified(true);
}

void TVLRBasePrintInfo::SetFirstRow(int32_t aValue) {
    if (aValue == fFirstRow) return;
    fFirstRow = std::max(std::min(aValue, fOwner->Measure()->Rows()), 1);
}

void TVLRBasePrintInfo::SetFirstCol(int32_t aValue) {
    if (aValue == fFirstCol) return;
    fFirstCol = std::max(std::min(aValue, fOwner->Measure()->Columns()), 1);
}

void TVLRBasePrintInfo::SetFirstLab(int32_t aValue) {
    if (aValue == fFirstLab) return;
    fFirstLab = std::max(aValue, 1);
    if (fLastLab < fFirstLab) fLastLab = fFirstLab;
}

void TVLRBasePrintInfo::SetLastLab(int32_t aValue) {
    if (aValue == fLastLab) return;
    fLastLab = std::max(aValue, 1);
    if (fFirstLab > fLastLab) fFirstLab = fLastLab;
}

void TVLRBasePrintInfo::SetPrinterIndex(int32_t aValue) {
    if (aValue == fPrinterIndex) return;
    fPrinterIndex = aValue;
    fOwner->ResetPrinter();
}

// The lengths are read and written with the large-unit fallback alike: one set in metres must
// come back in the millimetres it is shown in, not 1000 times off.
float TVLRBasePrintInfo::ToUnits(int32_t aValue) const {
    return fOwner->GetVal(aValue, true);
}

void TVLRBasePrintInfo::SetLimited(int32_t& aField, float aValue, TKVTMeasureType aLimit) {
    const int32_t limit = fOwner->Measure()->GetSize(aLimit, false);
    aField = std::max(std::min(fOwner->SetVal(aValue, true), limit), 0);
}

float TVLRBasePrintInfo::MarginLeft() const {
    return ToUnits(fMarginLeft);
}
void TVLRBasePrintInfo::SetMarginLeft(float aValue) {
    SetLimited(fMarginLeft, aValue, mtLabelWidth);
}
float TVLRBasePrintInfo::MarginTop() const {
    return ToUnits(fMarginTop);
}
void TVLRBasePrintInfo::SetMarginTop(float aValue) {
    SetLimited(fMarginTop, aValue, mtLabelHeight);
}
float TVLRBasePrintInfo::MarginRight() const {
    return ToUnits(fMarginRight);
}
void TVLRBasePrintInfo::SetMarginRight(float aValue) {
    SetLimited(fMarginRight, aValue, mtLabelWidth);
}
float TVLRBasePrintInfo::MarginBottom() const {
    return ToUnits(fMarginBottom);
}
void TVLRBasePrintInfo::SetMarginBottom(float aValue) {
    SetLimited(fMarginBottom, aValue, mtLabelHeight);
}
float TVLRBasePrintInfo::Width() const {
    return ToUnits(fWidth);
}
void TVLRBasePrintInfo::SetWidth(float aValue) {
    SetLimited(fWidth, aValue, mtLabelWidth);
}
float TVLRBasePrintInfo::Height() const {
    return ToUnits(fHeight);
}
void TVLRBasePrintInfo::SetHeight(float aValue) {
    SetLimited(fHeight, aValue, mtLabelHeight);
}

void TVLRBasePrintInfo::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt32(fRepetition);
    WriteOrdinal<uint8_t>(bW, fOrientation);
    bW.WriteInt32(fCopies);
}

void TVLRBasePrintInfo::ReadData(int32_t aVersion, TBinaryReader& bR) {
    (void)aVersion;
    // The print merge divides by the repetition.
    fRepetition = std::max(bR.ReadInt32(), 1);
    fOrientation = ReadOrdinal<uint8_t>(bR, poLandscape, "printer orientation");
    fCopies = bR.ReadInt32();
}

void TVLRBasePrintInfo::WriteJson(TJson& aParent) const {
    TJson o = TJson::object();
    o["NumLabels"] = fNumLabs;
    o["Repetition"] = fRepetition;
    SetJsonOrdinal(o, "PrinterOrientation", fOrientation);
    aParent["PrintInfo"] = std::move(o);
}

void TVLRBasePrintInfo::ReadJson(int32_t aVersion, const TJson& aObj) {
    (void)aVersion;
    fNumLabs = std::max(JsonInt32(aObj, "NumLabels"), 1);
    fRepetition = std::max(JsonInt32(aObj, "Repetition"), 1);
    fOrientation = JsonOrdinal(aObj, "PrinterOrientation", poLandscape);
}

} // namespace kvt
