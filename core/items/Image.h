#pragma once

// The image: a raster picture in the rectangle of two points, taken from a file of the
// document's image folder, from bytes embedded in the document, or per merged record from a
// picture field; with an optional frame (rounded rectangle, circle, cropping circle), a colour
// filter, a padding, aspect fitting and sixteen anchors for connectors. The core never decodes
// the picture: the front ends decode and draw it and report its pixel size through
// SetImgSize, which aspect fitting and the records use.

#include "core/document/items/Item2D.h"
#include "core/document/items/KindServices.h"

#include <QByteArray>
#include <QIODevice>

namespace kvt {

class TVLRBaseImage : public TVLR2DItem,
                      public IKVTLink,
                      public IKVTWidthHeight,
                      public IKVTData,
                      public IKVTAngle,
                      public IVLRImageUndo {
public:
    // Undo ids of TVLREnumValueCmd.
    static constexpr uint16_t idFrame = 21;
    static constexpr uint16_t idFilter = 22;

    // --- IKVTLink: the anchors of the bounding rectangle ---
    // 1 to 16 clockwise from the top-left corner; any other index gives the box's centre.
    TKVTPto LinkPoint(uint16_t aIndex) const override;
    int32_t InternalID() const override { return fInID; }
    // The first anchor within 1 mm of (bX, bY) on each axis, the edges tested left, right,
    // top, bottom; the link end is left unchanged without one.
    bool CheckLink(int64_t bX, int64_t bY, TKVLink& aLink) override;

    // --- IKVTWidthHeight ---
    float GetHeight() const override { return TVLR2DItem::GetHeight(); }
    float GetWidth() const override { return TVLR2DItem::GetWidth(); }
    void SetHeight(float aHeight) override { TVLR2DItem::SetHeight(aHeight); }
    void SetWidth(float aWidth) override { TVLR2DItem::SetWidth(aWidth); }

    // --- IKVTData: "6" binds a Base64 text field, "[" a binary field ---
    TKVTFillType FillType() const override;
    QString FillName() const override { return fField; }
    QString SymFillName() const override { return QString(); }
    QString GetFormat() const override { return QString(); }
    void SetData(TKVTFillType aFillType, const QString& aName, const QString& aFormat) override;
    TKVTFillType StoredFillType() const { return fFillType; }
    bool GetIsData() override;
    // Takes the bound field's picture of the current record; a field without one leaves the
    // bytes and makes the picture size 0 x 0. Never raises.
    void FillData(bool aFlag) override;

    // --- IKVTAngle ---
    TKVTAngle GetAngle() const override { return fAngle; }
    void SetAngle(TKVTAngle aAngle) override { TVLRBaseItem::SetAngle(aAngle); }

    // --- Picture source ---
    QString FileName() const { return fFile; }
    // Takes the picture file aName (a bare name is looked for in the current folder, then in
    // the image folder) into the document's image folder and refers to it by its name there.
    // A file that is not a readable picture, or a failing copy, raises and changes nothing.
    void SetFileName(const QString& aName);
    TKVTImgType ImageType() const { return fImageType; }
    // "none", "jpeg", "png" or "gif".
    QString GetImageType() const;
    bool Embeded() const { return fEmbeded; }
    void SetEmbeded(bool aValue) { fEmbeded = aValue; }
    // The embedded picture: the file's bytes unchanged.
    const QByteArray& ImageBytes() const { return fArrayB; }
    // Replaces the embedded bytes by the whole content of aStream.
    void LoadStream(QIODevice& aStream);

    // --- Look ---
    TKVTImgFilter Filter() const override { return fFilter; }
    void SetFilter(TKVTImgFilter aFilter) override;
    TKVTFrame Frame() const override { return fFrame; }
    void SetFrame(TKVTFrame aFrame) override;
    bool AspectRatio() const { return fAspectRatio; }
    void SetAspectRatio(bool aValue);
    TKVTImgAlign ImageAlign() const { return fImgAlign; }
    void SetImageAlign(TKVTImgAlign aAlign) { fImgAlign = aAlign; }
    // Document units; at most a quarter of the item's height.
    float GetPadding() const;
    float Padding() const { return GetPadding(); }
    void SetPadding(float aValue);
    // Document units; at most the item's height.
    float GetRadio() const;
    float Radio() const { return GetRadio(); }
    void SetRadio(float aValue);
    int32_t BasePadding() const { return fPadding; }
    int32_t BaseRadio() const { return fRadio; }
    // The bounds; the corner and the padding are kept within the height they leave.
    void UpdateBounds() override;

    // --- What the front ends report after decoding (0 x 0: not known) ---
    int32_t ImgWidth() const { return fImgWidth; }
    int32_t ImgHeight() const { return fImgHeight; }
    void SetImgSize(int32_t aWidth, int32_t aHeight);
    int32_t ImgAngWidth() const { return fImgAngWidth; }
    int32_t ImgAngHeight() const { return fImgAngHeight; }
    void SetImgAngSize(int32_t aWidth, int32_t aHeight);
    // Set whenever the picture's source changes; the front end clears it after decoding.
    bool NeedRead() const { return fNeedRead; }
    void SetNeedRead(bool aValue) { fNeedRead = aValue; }
    // The front end's embedding of the file it decoded while the array is empty.
    void SetImageBytes(const QByteArray& aBytes) { fArrayB = aBytes; }

    TKVTBase CenterPoint() override;
    TJson WriteJson() override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                  bool aFlag) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) override;

protected:
    TVLRBaseImage(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRBaseImage(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

    void IniImage();

private:
    QString fFile;
    TKVTImgFilter fFilter = ifNone;
    bool fAspectRatio = true;
    bool fEmbeded = true;
    TKVTImgAlign fImgAlign = iaCenter;
    TKVTFrame fFrame = pfNone;
    QString fField;
    TKVTFillType fFillType = ftNone;
    int32_t fImgWidth = 0;
    int32_t fImgHeight = 0;
    int32_t fImgAngWidth = 0;
    int32_t fImgAngHeight = 0;
    int32_t fRadio = 0;
    int32_t fPadding = 0;
    TKVTImgType fImageType = itNone;
    QByteArray fArrayB;
};

} // namespace kvt
