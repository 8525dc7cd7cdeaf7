#pragma once

// What the settings objects (measure, background surface, map settings, defaults) ask of the
// document that owns them: its unit conversions, its loading and reading state, and the notices and
// the modified flag their setters raise. The document's private adapter (DocumentHosts_p.h)
// implements it, forwarding to the functions of the same names on the document's face; a settings
// object never sees the document whole.

#include "core/document/files/FileHost.h"
#include "core/foundation/Types.h"

#include <cstdint>

namespace kvt {

class TVLRBackSurf;
class TVLRBaseItem;
class TVLRBaseLabel;
class TVLRDimStyle;
class TVLRLayer;
class TVLRMapping;
class TVLRMeasure;

class IVLRSettingsHost : public IVLRFileHost {
public:
    virtual TVLRMeasure* Measure() = 0;
    virtual TVLRBackSurf* BackSurf() = 0;
    virtual bool Loading() const = 0;
    virtual TVelloraStateOptions States() const = 0;
    virtual void SetModified(bool aValue) = 0;
    virtual void ChangeValue(TKVChange ch) = 0;
    virtual TKVTEditorMode EditorMode() const = 0;
    virtual TKVTUnits Units() const = 0;

    // The unit conversions (UnitsAndBackground.h).
    virtual float GetValMM(int64_t aValue) const = 0;
    virtual float GetVal(int32_t aValue, bool aRestric) const = 0;
    virtual TKVTUnits ValUnits(bool aRestric) const = 0;
    virtual int32_t SetVal(float aValue, bool aRestric) const = 0;
    virtual int64_t SetValMM(float aValue) const = 0;

protected:
    ~IVLRSettingsHost() = default;

private:
    // The document itself, for the few of core/document that hand it on as their published
    // owner; no other caller reaches it through this interface.
    virtual TVLRBaseLabel* Face() = 0;
    friend class TVLRBaseItem;
    friend class TVLRDimStyle;
    friend class TVLRLayer;
    friend class TVLRMapping;
};

} // namespace kvt
