#pragma once

// A layer groups items: every item lies on exactly one layer of its document. The layer holds
// the options that decide whether its items are shown, printed, selected and exported, the
// defaults new items take (colours, pen, font), and an optional background image or map.

#include "core/document/base/MadeOn.h"
#include "core/foundation/Types.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Json.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

namespace kvt {

class IVLRItemHost;
class TVLRBaseLabel;

class TVLRLayer {
public:
    // Creates a layer named with the catalogue's "proDefault" text and appends it to the
    // document's layers; the document owns it from then on.
    static TVLRLayer* Create(TVLRMadeOn<IVLRItemHost> aOwner);
    // The same with a name and the line and fill colours.
    static TVLRLayer* Create(TVLRMadeOn<IVLRItemHost> aOwner, const QString& aName,
                             TAlphaColor aColor, TAlphaColor bColor);

    // A layer is copied only whole, into an undo step (Copy, Restore).

    // A copy of every field of aSource, the image bytes included, in no list: what an undo
    // step keeps of a layer.
    static std::unique_ptr<TVLRLayer> Copy(const TVLRLayer& aSource);
    // Every field of aSource; the layer stays with its document.
    void Restore(const TVLRLayer& aSource);
    // Whether every field equals aOther's.
    bool Same(const TVLRLayer& aOther) const { return *this == aOther; }

    // Every default except the name and the strikeout flag.
    void IniData();
    // The settings and background choice of aSource; the strikeout flag, the image type and
    // the image bytes stay, and so does the document: the copy stays with the one that owns it.
    void Assign(const TVLRLayer& aSource);

    TVLRBaseLabel* Owner() const;

    // No setter of the layer notifies or records undo; Italic, LineType, ZPos and the image
    // margins also set the document's Modified flag when they change something.
    const QString& Name() const { return fName; }
    // An empty name raises the catalogue's "errEmptyText" and keeps the old one.
    void SetName(const QString& aValue);

    TAlphaColor Color() const { return fColor; }
    void SetColor(TAlphaColor aValue);
    TAlphaColor BackColor() const { return fBackColor; }
    void SetBackColor(TAlphaColor aValue);
    TAlphaColor FontColor() const { return fFontColor; }
    void SetFontColor(TAlphaColor aValue);
    // With aUpdateItems the value also goes onto the layer's items, in one update batch (one
    // undo step): every item's colour, a 2D item's back colour, a font item's font colour.
    void SetColor(TAlphaColor aValue, bool aUpdateItems);
    void SetBackColor(TAlphaColor aValue, bool aUpdateItems);
    void SetFontColor(TAlphaColor aValue, bool aUpdateItems);
    // Pushes the item defaults onto the layer's items in one update batch: colour, pen width,
    // a 2D item's back colour and a font item's font. Dash pattern, fill and strikeout stay.
    void SetValues();

    TKVLineType LineType() const { return fLineType; }
    void SetLineType(TKVLineType aValue);

    TKVLayerOpts Options() const { return fOptions; }
    // Refuses lopImage together with lopMap; otherwise stores the options and lets the document
    // find its background layer again.
    void SetOptions(TKVLayerOpts aValue);

    uint16_t ZPos() const { return fZPos; }
    void SetZPos(uint16_t aValue);

    // Millimetres; stored as micrometres.
    float PenWidth() const;
    void SetPenWidth(float aValue);
    int32_t BasePenWidth() const { return fPenWidth; }

    bool Bold() const { return fBold; }
    void SetBold(bool aValue) { fBold = aValue; }
    bool Italic() const { return fItalic; }
    void SetItalic(bool aValue);
    bool Underline() const { return fUnderline; }
    void SetUnderline(bool aValue) { fUnderline = aValue; }
    bool Strikeout() const { return fStrikeout; }
    void SetStrikeout(bool aValue) { fStrikeout = aValue; }
    const QString& FontName() const { return fFontName; }
    void SetFontName(const QString& aValue) { fFontName = aValue; }
    // Points; stored in thousandths.
    float FontHeight() const;
    void SetFontHeight(float aValue);
    int32_t BaseFontHeight() const { return fFontHeight; }
    bool Fill() const { return fFill; }
    void SetFill(bool aValue) { fFill = aValue; }

    // --- Background image or map ----------------------------------------------------------

    const QString& FileImg() const { return fFileImg; }
    const QString& BaclImage() const { return fFileImg; }
    // Chooses a background file: copies it into the document's image folder (unless it is
    // there already), stores its name and its type by extension, and lets the document find
    // its background layer again. A different file of the same name already in the folder is
    // kept; the copy then takes the first free name "name (2).ext", "name (3).ext", ...
    // A failed copy raises EWriteError naming both files, after the embedded bytes are gone.
    void SetFileImg(const QString& aPath);
    TKVTImgType ImageType() const { return fImageType; }
    bool Embeded() const { return fEmbeded; }
    void SetEmbeded(bool aValue) { fEmbeded = aValue; }
    bool PrintImg() const { return fPrintImg; }
    void SetPrintImg(bool aValue) { fPrintImg = aValue; }

    // Image margins in the document's units (dm, m, ft and yd count as mm). A negative value
    // stores 0, one beyond the label width (height) half of it.
    float ImgMarLeft() const;
    void SetImgMarLeft(float aValue);
    float ImgMarTop() const;
    void SetImgMarTop(float aValue);
    float ImgMarBottom() const;
    void SetImgMarBottom(float aValue);
    float ImgMarRight() const;
    void SetImgMarRight(float aValue);
    // Image margins in micrometres.
    int32_t BaseImgMarLeft() const { return fImgMarLeft; }
    int32_t BaseImgMarTop() const { return fImgMarTop; }
    int32_t BaseImgMarBottom() const { return fImgMarBottom; }
    int32_t BaseImgMarRight() const { return fImgMarRight; }

    int16_t MapZoom() const { return fMapZoom; }
    void SetMapZoom(int16_t aValue) { fMapZoom = aValue; }
    TKVTMapProvider MapProvider() const { return fMapProvider; }
    void SetMapProvider(TKVTMapProvider aValue) { fMapProvider = aValue; }
    double MapLatitude() const { return fMapLatitude; }
    void SetMapLatitude(double aValue) { fMapLatitude = aValue; }
    double MapLongitude() const { return fMapLongitude; }
    void SetMapLongitude(double aValue) { fMapLongitude = aValue; }
    bool ShowMapCenter() const { return fShowMapCenter; }
    void SetShowMapCenter(bool aValue) { fShowMapCenter = aValue; }

    // The embedded image file.
    const QByteArray& ImageBytes() const { return fImageBytes; }
    QByteArray& ImageBytes() { return fImageBytes; }
    // Sizes the embedded image to aSize bytes (new bytes zero) before the front end fills it;
    // a negative size raises EArgumentOutOfRangeException.
    void SetFileImgSize(int32_t aSize);

    // --- Records -----------------------------------------------------------------------------
    // The readers assign fields directly, except that the JSON reader sets the margins, font
    // height, font colour and pen width through their setters. Stored ordinals out of range,
    // and a truncated binary record, raise EReadError. An image byte count of 0 keeps the
    // current bytes.
    void WriteData(TBinaryWriter& bW) const;
    void ReadData(int32_t aVersion, TBinaryReader& bR);
    // Appends the layer's object to the array aLayers.
    void WriteJson(TJson& aLayers) const;
    void ReadJson(int32_t aVersion, const TJson& aObj);

private:
    TVLRLayer(IVLRItemHost* aOwner, const QString& aName);
    TVLRLayer(const TVLRLayer&) = default;
    TVLRLayer& operator=(const TVLRLayer&) = default;
    // Every field, the document included.
    bool operator==(const TVLRLayer&) const = default;

    // Runs aPush on every item of this layer, in list order, inside one update batch.
    template <class F> void ForEachItem(F&& aPush);
    void SetImgMar(int32_t& aField, float aValue, bool aHorizontal);
    void SetBaseImgMar(int32_t& aField, int32_t aValue, bool aHorizontal);
    void WriteBackBlock(TBinaryWriter& bW, bool aMap) const;
    void ReadBackBlock(TBinaryReader& bR, bool aMap);
    TJson BackJson(bool aMap) const;
    void ReadBackJson(const TJson& aObj, bool aMap);

    IVLRItemHost* fOwner;
    QString fName;
    TAlphaColor fColor = 0xFF000000u;
    TAlphaColor fBackColor = 0xFFFFFFFFu;
    TKVLineType fLineType = iiSolid;
    TKVLayerOpts fOptions;
    uint16_t fZPos = 0;
    int32_t fPenWidth = 100;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    QString fFontName;
    int32_t fFontHeight = 10000;
    TAlphaColor fFontColor = 0xFF000000u;
    bool fFill = true;
    QString fFileImg;
    TKVTImgType fImageType = itNone;
    bool fEmbeded = true;
    bool fPrintImg = false;
    int32_t fImgMarLeft = 0;
    int32_t fImgMarTop = 0;
    int32_t fImgMarBottom = 0;
    int32_t fImgMarRight = 0;
    int16_t fMapZoom = 0;
    TKVTMapProvider fMapProvider = mpOpenStreetMap;
    double fMapLatitude = 0;
    double fMapLongitude = 0;
    bool fShowMapCenter = false;
    QByteArray fImageBytes;
};

} // namespace kvt
