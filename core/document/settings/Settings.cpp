#include "core/document/settings/Settings.h"

#include "core/document/files/RecordHelpers.h"
#include "core/document/settings/SettingsHost.h"
#include "core/foundation/Units.h"

#include <algorithm>

namespace kvt {

void TVLRSettings::Assign(const TVLRSettings& aSource) {
    if (&aSource == this) return;
    fTermColor = aSource.fTermColor;
    fFillTermColor = aSource.fFillTermColor;
    fTermSize = aSource.fTermSize;
    fLinkGap = aSource.fLinkGap;
}

void TVLRSettings::SetTermColor(TAlphaColor aValue) {
    if (aValue == fTermColor) return;
    fTermColor = aValue;
    fOwner->ChangeValue(chPaint);
}

void TVLRSettings::SetFillTermColor(TAlphaColor aValue) {
    if (aValue == fFillTermColor) return;
    fFillTermColor = aValue;
    fOwner->ChangeValue(chPaint);
}

float TVLRSettings::TermSize() const {
    return fOwner->GetValMM(fTermSize);
}

void TVLRSettings::SetTermSize(float aValue) {
    const int32_t value = ClampInt32(fOwner->SetValMM(aValue));
    if (value == fTermSize) return;
    fTermSize = std::max(value, 500);
}

float TVLRSettings::LinkGap() const {
    return fOwner->GetValMM(fLinkGap);
}

void TVLRSettings::SetLinkGap(float aValue) {
    const int32_t value = ClampInt32(fOwner->SetValMM(aValue));
    if (value == fLinkGap) return;
    fLinkGap = std::max(value, 0);
}

void TVLRSettings::WriteData(TBinaryWriter& bW) const {
    bW.WriteUInt32(fTermColor);
    bW.WriteUInt32(fFillTermColor);
    bW.WriteInt32(fTermSize);
    bW.WriteInt32(fLinkGap);
}

void TVLRSettings::ReadData(int32_t aVersion, TBinaryReader& bR) {
    (void)aVersion;
    fTermColor = bR.ReadUInt32();
    fFillTermColor = bR.ReadUInt32();
    fTermSize = bR.ReadInt32();
    fLinkGap = bR.ReadInt32();
}

void TVLRSettings::WriteJson(TJson& aParent) const {
    TJson o = TJson::object();
    o["TermColor"] = TJSONUtils::SetAlphaColor(fTermColor);
    o["FillTermColor"] = TJSONUtils::SetAlphaColor(fFillTermColor);
    o["TermSize"] = RoundTo3(fTermSize / 1000.0);
    o["LinkGap"] = RoundTo3(fLinkGap / 1000.0);
    aParent["Settings"] = std::move(o);
}

void TVLRSettings::ReadJson(int32_t aVersion, const TJson& aObj) {
    (void)aVersion;
    SetTermColor(JsonAlphaColor(aObj, "TermColor"));
    SetFillTermColor(JsonAlphaColor(aObj, "FillTermColor"));
    SetTermSize(JsonSingle(aObj, "TermSize"));
    SetLinkGap(JsonSingle(aObj, "LinkGap"));
}

} // namespace kvt
