#include "draw/editor/EditorSettings.h"

#include "core/foundation/Units.h"

#include <algorithm>

namespace kvt {

TKVTUnits NextEditorUnit(TKVTEditorMode aMode, TKVTUnits aUnit) {
    if (aMode == emLabelling || aMode == emFlowChart) {
        switch (aUnit) {
        case unMM: return unINCH;
        case unINCH: return unCM;
        case unCM: return unMM;
        default: return aUnit;
        }
    }
    return aUnit == unYd ? unMM : static_cast<TKVTUnits>(aUnit + 1);
}

// --- Steps ---

int64_t TEditorSteps::Upper(int64_t aDrawScale) {
    const int64_t d = std::max<int64_t>(aDrawScale, 1);
    return std::max<int64_t>(1000000 / d, 100);
}

int32_t TEditorSteps::Clamp(int32_t aValue, int64_t aDrawScale) {
    return static_cast<int32_t>(std::clamp<int64_t>(aValue, 100, Upper(aDrawScale)));
}

float TEditorSteps::Read(int32_t& aStep, int64_t aDrawScale, TKVTUnits aUnits) {
    aStep = Clamp(aStep, aDrawScale);
    return GetValue(int64_t{aStep} * std::max<int64_t>(aDrawScale, 1), aUnits);
}

int32_t TEditorSteps::Write(float aValue, int64_t aDrawScale, TKVTUnits aUnits) {
    const int64_t d = std::max<int64_t>(aDrawScale, 1);
    const int64_t step = SetValue(aValue, aUnits) / d;
    return static_cast<int32_t>(std::clamp<int64_t>(step, 100, Upper(d)));
}

float TEditorSteps::Min(int64_t aDrawScale, TKVTUnits aUnits) {
    return GetValue(100 * std::max<int64_t>(aDrawScale, 1), aUnits);
}

float TEditorSteps::Max(int64_t aDrawScale, TKVTUnits aUnits) {
    const int64_t d = std::max<int64_t>(aDrawScale, 1);
    return GetValue(Upper(d) * d, aUnits);
}

// --- Rulers ---

void TVLRRulers::Assign(const TVLRRulers& aSource) {
    fFont = aSource.fFont;
    fStyle = aSource.fStyle;
    fToColor = aSource.fToColor;
    fSizeColor = aSource.fSizeColor;
    fShowSize = aSource.fShowSize;
    fShowAlign = aSource.fShowAlign;
    fAlignLeft = aSource.fAlignLeft;
    fAlignTop = aSource.fAlignTop;
    fSize = aSource.fSize;
    fColor = aSource.fColor;
    fTickColor = aSource.fTickColor;
    fMarkColor = aSource.fMarkColor;
    fVisible = aSource.fVisible;
}

void TVLRRulers::Repaint() {
    if (fOwner) fOwner->UpdateRulers(false);
}

template <typename T> void TVLRRulers::Change(T& aField, T aValue) {
    if (aField == aValue) return;
    aField = aValue;
    Repaint();
}

void TVLRRulers::SetFont(const TEditorFont& aValue) {
    // A font assigned is a font changed: its change handler always repaints the rulers.
    fFont = aValue;
    Repaint();
}

void TVLRRulers::SetColor(TColor aValue) {
    Change(fColor, aValue);
}
void TVLRRulers::SetToColor(TColor aValue) {
    Change(fToColor, aValue);
}
void TVLRRulers::SetSizeColor(TColor aValue) {
    Change(fSizeColor, aValue);
}
void TVLRRulers::SetShowSize(bool aValue) {
    Change(fShowSize, aValue);
}
void TVLRRulers::SetTickColor(TColor aValue) {
    Change(fTickColor, aValue);
}
void TVLRRulers::SetShowAlign(bool aValue) {
    Change(fShowAlign, aValue);
}
void TVLRRulers::SetStyle(TKVTRulerStyle aValue) {
    Change(fStyle, aValue);
}

void TVLRRulers::SetMarkColor(TColor aValue) {
    fMarkColor = aValue;
}

void TVLRRulers::SetSize(uint16_t aValue) {
    if (aValue == fSize) return;
    fSize = std::clamp<uint16_t>(aValue, 18, 30);
    if (fOwner) fOwner->UpdateRulers(true);
}

void TVLRRulers::SetVisible(TKVTShowRulers aValue) {
    if (aValue == fVisible) return;
    fVisible = aValue;
    if (fOwner) fOwner->UpdateRulers(true);
}

// --- Grid ---

void TVLREditorGrid::Assign(const TVLREditorGrid& aSource) {
    fStepColor = aSource.fStepColor;
    fUnitsColor = aSource.fUnitsColor;
    fIncX = aSource.fIncX;
    fIncY = aSource.fIncY;
    fStyle = aSource.fStyle;
}

int64_t TVLREditorGrid::Scale() const {
    return fOwner ? std::max<int64_t>(fOwner->DrawScale(), 1) : 1;
}

TKVTUnits TVLREditorGrid::Units() const {
    return fOwner ? fOwner->Units() : unMM;
}

float TVLREditorGrid::IncX() {
    return TEditorSteps::Read(fIncX, Scale(), Units());
}
float TVLREditorGrid::IncY() {
    return TEditorSteps::Read(fIncY, Scale(), Units());
}
void TVLREditorGrid::SetIncX(float aValue) {
    fIncX = TEditorSteps::Write(aValue, Scale(), Units());
}
void TVLREditorGrid::SetIncY(float aValue) {
    fIncY = TEditorSteps::Write(aValue, Scale(), Units());
}
float TVLREditorGrid::MinInc() const {
    return TEditorSteps::Min(Scale(), Units());
}
float TVLREditorGrid::MaxInc() const {
    return TEditorSteps::Max(Scale(), Units());
}

void TVLREditorGrid::SetStyle(TKVTGridDraw aValue) {
    if (aValue == fStyle) return;
    fStyle = aValue;
    if (fOwner) fOwner->Invalidate();
}

// --- Selection colours ---

void TVLRSelColors::Assign(const TVLRSelColors& aSource) {
    const TColor fix = FixColor;
    const TColor refLine = RefLine;
    IEditorSettingsOwner* owner = fOwner;
    *this = aSource;
    fOwner = owner;
    FixColor = fix;
    RefLine = refLine;
}

void TVLRSelColors::SetLinkPoint(TColor aValue) {
    if (aValue == fLinkPoint) return;
    fLinkPoint = aValue;
    if (fOwner) fOwner->DrawLinkPointColor();
}

} // namespace kvt
