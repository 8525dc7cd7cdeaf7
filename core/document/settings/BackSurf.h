#pragma once

// The background surface of a label or drawing: how it is filled (colour, gradient, image or
// partial fills) and the alignment marks shown on it.

#include "core/foundation/Types.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Json.h"

#include <QString>
#include <cstdint>

namespace kvt {

class IVLRSettingsHost;

class TVLRBackSurf {
public:
    explicit TVLRBackSurf(IVLRSettingsHost* aOwner) : fOwner(aOwner) {}

    TVLRBackSurf(const TVLRBackSurf&) = delete;
    TVLRBackSurf& operator=(const TVLRBackSurf&) = delete;

    // Copies the colours, style, image file, alignment marks and the print flag; the copy
    // keeps its own document reference.
    void Assign(const TVLRBackSurf& aSource);

    TKVTBackStyle Style() const { return fStyle; }
    // Outside loading, a style the label cannot show falls back to biNone: an image without a
    // file, straight gradients on a circle, round fills on a rectangle. Modified, no notice.
    void SetStyle(TKVTBackStyle aValue);
    TAlphaColor Color() const { return fColor; }
    // Both send chBackSurf.
    void SetColor(TAlphaColor aValue);
    TAlphaColor ToColor() const { return fToColor; }
    void SetToColor(TAlphaColor aValue);
    TAlphaColor AlignColor() const { return fAlignColor; }
    // Modified; chAligns while the marks are shown.
    void SetAlignColor(TAlphaColor aValue);
    const QString& FileImage() const { return fFileImage; }
    // A file that does not exist leaves the name empty. Modified.
    void SetFileImage(const QString& aValue);
    // Empties FileImage when no such file exists.
    void ReadFileImage();
    bool ShowAlign() const { return fShowAlign; }
    // chAligns when the marks are switched on outside loading.
    void SetShowAlign(bool aValue);
    bool Print() const { return fPrint; }
    void SetPrint(bool aValue);

    // Position of the alignment marks in the document's units (dm, m, ft and yd counting as
    // mm), 0 to the label width (height). chAligns while the marks are shown.
    float AlignX() const;
    void SetAlignX(float aValue);
    float AlignY() const;
    void SetAlignY(float aValue);
    int32_t BaseAlignX() const { return fAlignX; }
    int32_t BaseAlignY() const { return fAlignY; }

    // The alignment marks are not stored.
    void WriteData(TBinaryWriter& bW) const;
    void ReadData(int32_t aVersion, TBinaryReader& bR);
    // Stores the object under "BackSurface" of aParent.
    void WriteJson(TJson& aParent) const;
    void ReadJson(int32_t aVersion, const TJson& aObj);

private:
    bool Loading() const;
    void SetAlign(int32_t& aField, float aValue, TKVTMeasureType aLimit);

    IVLRSettingsHost* fOwner;
    TKVTBackStyle fStyle = biNone;
    TAlphaColor fColor = 0xFFFFFFFFu;
    TAlphaColor fToColor = 0xFFFFFFFFu;
    TAlphaColor fAlignColor = 0xFFFF0000u;
    QString fFileImage;
    int32_t fAlignX = 0;
    int32_t fAlignY = 0;
    bool fShowAlign = false;
    bool fPrint = false;
};

} // namespace kvt
