#pragma once

// The units and measure of a document: its editor mode (labelling, flowchart, drawing,
// interactive), the display unit, the rotation of the label, and the measure (paper, label
// grid, margins and drawing scale). With them it converts between base values (Int64
// micrometres), display values in the unit, millimetres and device pixels.
//
// aRestric in the conversions: dm, m, ft and yd count as millimetres (the large-unit fallback
// of the sizes that a sheet or dialog shows in small units).

#include "core/document/settings/Measure.h"
#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"

#include <cstdint>
#include <memory>

namespace kvt {

class TVLRDocumentUnits {
public:
    TVLRDocumentUnits();
    ~TVLRDocumentUnits();
    TVLRDocumentUnits(const TVLRDocumentUnits&) = delete;
    TVLRDocumentUnits& operator=(const TVLRDocumentUnits&) = delete;

    // Creates the measure of aOwner.
    void Create(IVLRSettingsHost* aOwner);

    TKVTUnits Units() const { return fUnits; }
    TKVTEditorMode EditorMode() const { return fEditorMode; }
    TKVTAngle Angle() const { return fAngle; }
    TVLRMeasure* Measure() const { return fMeasure.get(); }
    // The document's setters and its readers store them; the notices are the document's.
    void SetUnits(TKVTUnits aValue) { fUnits = aValue; }
    void SetEditorMode(TKVTEditorMode aValue) { fEditorMode = aValue; }
    void SetAngle(TKVTAngle aValue) { fAngle = aValue; }

    // aValue / (drawing scale x 1000): millimetres of the drawing at its scale.
    float GetValMM(int64_t aValue) const;
    // The keyboard nudge step: 2 mm of drawing.
    int32_t BaseMoveInc() const;
    // A base value in display units.
    float GetVal(int32_t aValue, bool aRestric) const;
    // The unit GetVal and SetVal show a value in.
    TKVTUnits ValUnits(bool aRestric) const;
    // A display value to a base value; saturates to the Int32 range.
    int32_t SetVal(float aValue, bool aRestric) const;
    // round(mm x 1000).
    int64_t SetValMM(float aValue) const;
    // Millimetres to Units.
    float GetValFromMM(float aValue) const;
    // Millimetres to the unit a restricted value is shown in.
    float UnitValue(float aValue, bool aRestric) const;
    // Pixels at dpi: of a value in Units in labelling mode, of millimetres in the other modes.
    float GetDrawValue(float aValue, int32_t dpi) const;
    // Pixels at dpi of a base value.
    float GetDrawValue(int64_t aBaseValue, int32_t dpi) const;
    // The inverse of the first GetDrawValue.
    float GetDataDrawValue(float aValue, int32_t dpi) const;
    // Printer pixels of a value in Units, rounded half to even and saturated.
    int32_t GetPrintValue(float aValue, int32_t dpi) const;
    int32_t GetPrintFromBase(int64_t aValue, int32_t dpi) const;
    float GetDataPrintValue(int32_t aValue, int32_t dpi) const;
    // The display X or Y of the point of aRect that the alignment names, with the rotation.
    float GetRefX(const TKVTRect& aRect, TKVTAngle aAngle, TKVTHorzAlign aHorz,
                  TKVTVertAlign aVert) const;
    float GetRefY(const TKVTRect& aRect, TKVTAngle aAngle, TKVTHorzAlign aHorz,
                  TKVTVertAlign aVert) const;

    // What a document load replaces: all of it.
    void SwapContents(TVLRDocumentUnits& aOther);

private:
    TKVTEditorMode fEditorMode = emLabelling;
    TKVTUnits fUnits = unMM;
    TKVTAngle fAngle = ag0;
    std::unique_ptr<TVLRMeasure> fMeasure;
};

} // namespace kvt
