#include "core/document/settings/BackSurf.h"

#include "core/document/files/RecordHelpers.h"
#include "core/document/settings/Measure.h"
#include "core/document/settings/SettingsHost.h"
#include "core/foundation/JSONUtils.h"
#include "core/rtl/RecordPrimitives.h"

#include <QFileInfo>
#include <algorithm>

namespace kvt {

void TVLRBackSurf::Assign(const TVLRBackSurf& aSource) {
    if (&aSource == this) return;
    fColor = aSource.fColor;
    fStyle = aSource.fStyle;
    fAlignColor = aSource.fAlignColor;
    fToColor = aSource.fToColor;
    fFileImage = aSource.fFileImage;
    fAlignX = aSource.fAlignX;
    fAlignY = aSource.fAlignY;
    fShowAlign = aSource.fShowAlign;
    fPrint = aSource.fPrint;
}

bool TVLRBackSurf::Loading() const {
    return fOwner && fOwner->Loading();
}

void TVLRBackSurf::SetStyle(TKVTBackStyle aValue) {
    if (aValue == fStyle) return;
    fStyle = aValue;
    if (Loading()) return;
    const TVelloraType shape = fOwner ? fOwner->Measure()->LabelType() : ltRect;
    if (fStyle == biImage && fFileImage.isEmpty()) fStyle = biNone;
    if ((fStyle == biGradHor || fStyle == biGradVer) && shape == ltCircle) fStyle = biNone;
    if ((fStyle == biGraCircle || fStyle == biHalf1 || fStyle == biHalf2 || fStyle == biQuarter) &&
        shape == ltRect)
        fStyle = biNone;
    if (fOwner) fOwner->SetModified(true);
}

void TVLRBackSurf::SetColor(TAlphaColor aValue) {
    if (aValue == fColor) return;
    fColor = aValue;
    if (fOwner) fOwner->ChangeValue(chBackSurf);
}

void TVLRBackSurf::SetToColor(TAlphaColor aValue) {
    if (aValue == fToColor) return;
    fToColor = aValue;
    if (fOwner) fOwner->ChangeValue(chBackSurf);
}

void TVLRBackSurf::SetAlignColor(TAlphaColor aValue) {
    if (aValue == fAlignColor) return;
    fAlignColor = aValue;
    if (!fOwner) return;
    fOwner->SetModified(true);
    if (fShowAlign) fOwner->ChangeValue(chAligns);
}

void TVLRBackSurf::SetShowAlign(bool aValue) {
    if (aValue == fShowAlign) return;
    fShowAlign = aValue;
    if (fOwner && fShowAlign && !Loading()) fOwner->ChangeValue(chAligns);
}

void TVLRBackSurf::SetPrint(bool aValue) {
    if (aValue == fPrint) return;
    fPrint = aValue;
    if (fOwner) fOwner->SetModified(true);
}

void TVLRBackSurf::SetFileImage(const QString& aValue) {
    if (aValue == fFileImage) return;
    fFileImage = aValue;
    ReadFileImage();
    if (fOwner) fOwner->SetModified(true);
}

void TVLRBackSurf::ReadFileImage() {
    if (!QFileInfo(fFileImage).isFile()) fFileImage.clear();
}

float TVLRBackSurf::AlignX() const {
    return fOwner ? fOwner->GetVal(fAlignX, true) : 0.0f;
}

float TVLRBackSurf::AlignY() const {
    return fOwner ? fOwner->GetVal(fAlignY, true) : 0.0f;
}

// Read and written with the large-unit fallback alike: a mark set in metres must come back in
// the millimetres it is shown in, not 1000 times off.
void TVLRBackSurf::SetAlign(int32_t& aField, float aValue, TKVTMeasureType aLimit) {
    if (!fOwner) return;
    const int32_t limit = fOwner->Measure()->GetSize(aLimit, false);
    aField = std::max(std::min(fOwner->SetVal(aValue, true), limit), 0);
    if (fShowAlign) fOwner->ChangeValue(chAligns);
}

void TVLRBackSurf::SetAlignX(float aValue) {
    SetAlign(fAlignX, aValue, mtLabelWidth);
}

void TVLRBackSurf::SetAlignY(float aValue) {
    SetAlign(fAlignY, aValue, mtLabelHeight);
}

void TVLRBackSurf::WriteData(TBinaryWriter& bW) const {
    bW.WriteString(fFileImage);
    bW.WriteUInt32(fColor);
    bW.WriteUInt32(fToColor);
    WriteOrdinal<int32_t>(bW, fStyle);
    bW.WriteBoolean(fPrint);
}

void TVLRBackSurf::ReadData(int32_t aVersion, TBinaryReader& bR) {
    (void)aVersion;
    fFileImage = bR.ReadString();
    fColor = bR.ReadUInt32();
    fToColor = bR.ReadUInt32();
    fStyle = ReadOrdinal<int32_t>(bR, biQuarter, "background style");
    fPrint = bR.ReadBoolean();
}

void TVLRBackSurf::WriteJson(TJson& aParent) const {
    TJson o = TJson::object();
    o["Color"] = TJSONUtils::SetAlphaColor(fColor);
    o["ToColor"] = TJSONUtils::SetAlphaColor(fToColor);
    o["Print"] = fPrint;
    o["FileNameImg"] = ToUtf8(fFileImage);
    SetJsonOrdinal(o, "Style", fStyle);
    aParent["BackSurface"] = std::move(o);
}

void TVLRBackSurf::ReadJson(int32_t aVersion, const TJson& aObj) {
    (void)aVersion;
    SetColor(JsonAlphaColor(aObj, "Color"));
    SetToColor(JsonAlphaColor(aObj, "ToColor"));
    fPrint = JsonBool(aObj, "Print");
    SetFileImage(JsonString(aObj, "FileNameImg"));
    fStyle = JsonOrdinal(aObj, "Style", biQuarter);
}

} // namespace kvt
