#pragma once

// Document-wide defaults: the colours and size that new line items give their terminators and
// the gap that connectors keep from the shapes they link.

#include "core/foundation/Types.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Json.h"

#include <cstdint>

namespace kvt {

class IVLRSettingsHost;

class TVLRSettings {
public:
    explicit TVLRSettings(IVLRSettingsHost* aOwner) : fOwner(aOwner) {}

    TVLRSettings(const TVLRSettings&) = delete;
    TVLRSettings& operator=(const TVLRSettings&) = delete;

    // Copies the four values; the copy keeps its own document reference.
    void Assign(const TVLRSettings& aSource);

    TAlphaColor TermColor() const { return fTermColor; }
    // Both send chPaint.
    void SetTermColor(TAlphaColor aValue);
    TAlphaColor FillTermColor() const { return fFillTermColor; }
    void SetFillTermColor(TAlphaColor aValue);

    // Millimetres of the drawing at its scale (the stored length divided by the scale); the
    // setters take millimetres as they are. At least 0.5 mm (terminator) and 0 (gap).
    float TermSize() const;
    void SetTermSize(float aValue);
    float LinkGap() const;
    void SetLinkGap(float aValue);

    // Micrometres.
    int32_t BaseTermSize() const { return fTermSize; }
    int32_t BaseLinkGap() const { return fLinkGap; }

    void WriteData(TBinaryWriter& bW) const;
    void ReadData(int32_t aVersion, TBinaryReader& bR);
    // Stores the object under "Settings" of aParent. The lengths are the stored millimetres,
    // whatever the drawing scale, so that the reader's setters give back the same lengths.
    void WriteJson(TJson& aParent) const;
    void ReadJson(int32_t aVersion, const TJson& aObj);

private:
    IVLRSettingsHost* fOwner;
    TAlphaColor fTermColor = 0xFF000000u;
    TAlphaColor fFillTermColor = 0xFFFFFFFFu;
    int32_t fTermSize = 2500;
    int32_t fLinkGap = 5000;
};

} // namespace kvt
