#pragma once

// The capability interfaces items implement by property family.

#include "core/foundation/BarcodeEnums.h"
#include "core/foundation/DocumentEnums.h"
#include "core/foundation/ItemEnums.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace kvt {

// Declared with the coordinate records (Coords.h) and the renderer state (BaseDraw.h).
struct TKVTPto;
struct TKVTSPoint;
struct TKVLink;
class TVLRBaseDraw;

// Capability interfaces. Items implement them by property family; code that works on any item
// of a family asks with dynamic_cast. Single lengths are display values in the document's
// units; base values are micrometres. Methods of the same name and signature in two interfaces
// are one method in a class that implements both.

class IKVTStroke {
public:
    virtual ~IKVTStroke() = default;
    virtual float GetPenWidth() const = 0;
    virtual TAlphaColor GetColor() const = 0;
    virtual void SetColor(TAlphaColor aColor) = 0;
    virtual void SetPenWidth(float aWidth) = 0;
};

class IKVTStyle {
public:
    virtual ~IKVTStyle() = default;
    virtual TKVLineType GetLineType() const = 0;
    virtual void SetLineType(TKVLineType aType) = 0;
};

// Line terminators.
class IKVTSTerm {
public:
    virtual ~IKVTSTerm() = default;
    virtual float GetSizeFrom() const = 0;
    virtual float GetSizeTo() const = 0;
    virtual TAlphaColor GetFromColor() const = 0;
    virtual TAlphaColor GetToColor() const = 0;
    virtual TKVTTermType GetFromType() const = 0;
    virtual TKVTTermType GetToType() const = 0;
    virtual int32_t BaseSizeFrom() const = 0;
    virtual int32_t BaseSizeTo() const = 0;
    virtual void SetFromType(TKVTTermType aType) = 0;
    virtual void SetToType(TKVTTermType aType) = 0;
    virtual void SetFromColor(TAlphaColor aColor) = 0;
    virtual void SetToColor(TAlphaColor aColor) = 0;
    virtual void SetSizeFrom(float aSize) = 0;
    virtual void SetSizeTo(float aSize) = 0;
    virtual void SetBaseSizeFrom(int32_t aSize) = 0;
    virtual void SetBaseSizeTo(int32_t aSize) = 0;
};

// Data binding of an item's text or image.
class IKVTData {
public:
    virtual ~IKVTData() = default;
    virtual TKVTFillType FillType() const = 0;
    virtual QString FillName() const = 0;
    virtual QString SymFillName() const = 0;
    virtual QString GetFormat() const = 0;
    virtual void SetData(TKVTFillType aFillType, const QString& aName, const QString& aFormat) = 0;
};

class IKVTSText {
public:
    virtual ~IKVTSText() = default;
    virtual QString GetText() const = 0;
    virtual void SetText(const QString& aText) = 0;
};

class IKVTFont {
public:
    virtual ~IKVTFont() = default;
    virtual float GetScaleX() const = 0;
    virtual QString GetFontName() const = 0;
    virtual float GetFontHeight() const = 0;
    virtual bool GetBold() const = 0;
    virtual bool GetItalic() const = 0;
    virtual bool GetUnderline() const = 0;
    virtual TAlphaColor GetFontColor() const = 0;
    virtual void SetFontName(const QString& aName) = 0;
    virtual void SetFontColor(TAlphaColor aColor) = 0;
    virtual void SetFontHeight(float aHeight) = 0;
    virtual void SetScaleX(float aScale) = 0;
    virtual void SetBold(bool aValue) = 0;
    virtual void SetItalic(bool aValue) = 0;
    virtual void SetUnderline(bool aValue) = 0;
    virtual void SetStrikeout(bool aValue) = 0;
};

class IKVTText {
public:
    virtual ~IKVTText() = default;
    virtual TFontStyles Style() const = 0;
    virtual QString FName() const = 0;
    virtual bool IsBold() const = 0;
    virtual bool IsItalic() const = 0;
    virtual bool IsUnderline() const = 0;
    virtual bool IsStrikeOut() const = 0;
    virtual float GetHeight() const = 0;
    virtual float GetScale() const = 0;
    virtual QString GetText() const = 0;
    // The screen position of the item's first point.
    virtual TKVTSPoint Position(const TVLRBaseDraw& aDraw) const = 0;
    virtual TAlphaColor FAColor() const = 0;
    virtual void SetText(const QString& aText) = 0;
};

class IKVTWidthHeight {
public:
    virtual ~IKVTWidthHeight() = default;
    virtual float GetHeight() const = 0;
    virtual float GetWidth() const = 0;
    virtual void SetHeight(float aHeight) = 0;
    virtual void SetWidth(float aWidth) = 0;
};

class IKVTSize {
public:
    virtual ~IKVTSize() = default;
    virtual float GetHeight() const = 0;
    virtual float GetWidth() const = 0;
    virtual int64_t BaseWidth() const = 0;
    virtual int64_t BaseHeight() const = 0;
    virtual void SetHeight(float aHeight) = 0;
    virtual void SetWidth(float aWidth) = 0;
    virtual void SetBaseHeight(int64_t aHeight) = 0;
    virtual void SetBaseWidth(int64_t aWidth) = 0;
};

class IKVTRadio {
public:
    virtual ~IKVTRadio() = default;
    virtual float GetRadio() const = 0;
    virtual int32_t GetBaseRadio() const = 0;
    virtual void SetBaseRadio(int32_t aRadio) = 0;
    virtual void SetRadio(float aRadio) = 0;
};

class IKVTAngle {
public:
    virtual ~IKVTAngle() = default;
    virtual TKVTAngle GetAngle() const = 0;
    virtual void SetAngle(TKVTAngle aAngle) = 0;
};

class IKVTCenter {
public:
    virtual ~IKVTCenter() = default;
    virtual float GetCenterX() const = 0;
    virtual float GetCenterY() const = 0;
    virtual int64_t GetBaseCenterX() const = 0;
    virtual int64_t GetBaseCenterY() const = 0;
    virtual void SetCenterX(float aX) = 0;
    virtual void SetCenterY(float aY) = 0;
};

class IKVTPadding {
public:
    virtual ~IKVTPadding() = default;
    virtual float GetPaddingX() const = 0;
    virtual float GetPaddingY() const = 0;
    virtual void SetPaddingX(float aPadding) = 0;
    virtual void SetPaddingY(float aPadding) = 0;
};

class IKVTAlign {
public:
    virtual ~IKVTAlign() = default;
    virtual TKVTHorzAlign GetHorzAlign() const = 0;
    virtual TKVTVertAlign GetVertAlign() const = 0;
    virtual void SetHorzAlign(TKVTHorzAlign aAlign) = 0;
    virtual void SetVertAlign(TKVTVertAlign aAlign) = 0;
};

class IKVTBack {
public:
    virtual ~IKVTBack() = default;
    virtual TAlphaColor GetBackColor() const = 0;
    virtual bool GetFilled() const = 0;
    virtual void SetFilled(bool aFilled) = 0;
    virtual void SetBackColor(TAlphaColor aColor) = 0;
};

// An item connectors can attach to.
class IKVTLink {
public:
    virtual ~IKVTLink() = default;
    virtual TKVTPto LinkPoint(uint16_t aIndex) const = 0;
    virtual int32_t InternalID() const = 0;
    // Fills aLink and returns True when the base point (bX, bY) hits one of the link points.
    virtual bool CheckLink(int64_t bX, int64_t bY, TKVLink& aLink) = 0;
};

class IKVTBarcode {
public:
    virtual ~IKVTBarcode() = default;
    virtual float GetBarWidth() const = 0;
    virtual float GetBarHeight() const = 0;
    virtual float GetPaddingX() const = 0;
    virtual float GetPaddingY() const = 0;
    virtual float GetFactor() const = 0;
    virtual TKVTHorzAlign GetHorzAlign() const = 0;
    virtual TKVTAngle GetAngle() const = 0;
    virtual float GetFontHeight() const = 0;
    virtual bool GetShowNumber() const = 0;
    virtual TKVTBarType GetBarType() const = 0;
    // The text encoded, for showing; the bar pattern, one byte per bar or space.
    virtual QString GetCCode() const = 0;
    virtual QByteArray GetDrCode() const = 0;
    virtual QByteArray GetAnsiCode() const = 0;
    virtual QString GetFontName() const = 0;
    // The document's conversions of a length to screen and printer pixels.
    virtual float GetDrawValue(float aValue, int32_t aDpi) const = 0;
    virtual int32_t GetPrintValue(float aValue, int32_t aDpi) const = 0;
};

class IKVTBar1D2D {
public:
    virtual ~IKVTBar1D2D() = default;
    virtual float GetBarWidth() const = 0;
    virtual float GetBarHeight() const = 0;
    virtual float GetFactor() const = 0;
    virtual void SetFactor(float aFactor) = 0;
    virtual void SetBarHeight(float aHeight) = 0;
    virtual void SetBarWidth(float aWidth) = 0;
};

} // namespace kvt
