#pragma once

// The base of the closed, fillable items defined by two corner points or by an outline: a
// background colour and a fill flag, and the width and height in base units, in the document's
// unit, in millimetres at the drawing scale and in pixels.

#include "core/document/items/Item.h"

namespace kvt {

class TVLR2DItem : public TVLRBaseItem, public IKVTSize, public IKVTBack {
public:
    // The 2D defaults: opaque white background, filled, sized by its two corner points.
    void Ini2D();

    // The top byte of the background colour.
    uint8_t Alpha() const { return static_cast<uint8_t>(fBackColor >> 24); }

    TAlphaColor BackColor() const { return fBackColor; }
    bool Filled() const { return fFill; }

    // The rectangle spanned by points 1 and 2.
    int64_t BaseWidth() const override;
    int64_t BaseHeight() const override;
    // At the drawing scale: the size on paper in base units.
    int64_t BaseScaleWidth();
    int64_t BaseScaleHeight();
    // In the document's unit.
    float GetWidth() const override;
    float GetHeight() const override;
    float Width() const { return GetWidth(); }
    float Height() const { return GetHeight(); }
    // Millimetres of the drawing at its scale.
    float GetWidthMM();
    float GetHeightMM();
    // Pixels at aDpi, at the drawing scale.
    int32_t WidthPx(int32_t aDpi);
    int32_t HeightPx(int32_t aDpi);

    // Undoable: point 2 moves to point 1 plus the value.
    void SetBaseWidth(int64_t aValue) override;
    void SetBaseHeight(int64_t aValue) override;
    // In the document's unit, through SetPointX / SetPointY of point 2. A 1D barcode's size
    // comes from its code: these change nothing there.
    void SetWidth(float aValue) override;
    void SetHeight(float aValue) override;

    TAlphaColor GetBackColor() const override { return fBackColor; }
    void SetBackColor(TAlphaColor aValue) override;
    bool GetFilled() const override { return fFill; }
    void SetFilled(bool aValue) override;
    // Internal API: the layer's SetValues copies its back colour unrecorded and unreported.
    void AssignBackColor(TAlphaColor aValue) { fBackColor = aValue; }

    TJson WriteJson() override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;
    void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    // The item header, then the fill flag and the background colour.
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    // A polygon is clamped point by point, every other 2D kind by its handles.
    void CheckBaseBoundsMove(int64_t& dX, int64_t& dY, TKVTMoveOpt aOpt) override;
    using TVLRBaseItem::CheckBaseBoundsMove; // the bounding-rectangle clamp stays reachable
    void CalcValues(int16_t aScope) override;

protected:
    TVLR2DItem(TVLRMadeOn<IVLRItemHost> aOwner, TKVTItemType aType, bool aPreview);
    TVLR2DItem(TVLRMadeOn<IVLRItemHost> aOwner, TKVTItemType aType, TVLRLayer* aLayer,
               bool aPreview);

    TAlphaColor fBackColor = 0xFFFFFFFFu;
    bool fFill = true;
};

} // namespace kvt
