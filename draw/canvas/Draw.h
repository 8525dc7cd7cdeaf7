#pragma once

// The drawing context of one pass (editor surface, preview, export, print), and the colour
// conversions between the colour forms the renderers meet. Renderers draw through the screen
// face (kC, kP) or the paper face (aG, aP, aB, aC with xM); the context owns none of them.

#include "core/foundation/BaseDraw.h"
#include "core/foundation/Colors.h"
#include "core/foundation/Coords.h"
#include "draw/canvas/PaperFace.h"
#include "draw/canvas/PaperProfile.h"
#include "draw/canvas/ScreenFace.h"

#include <QString>
#include <QTransform>
#include <cstdint>
#include <vector>

namespace kvt {

// TColor (the platform colour, red in bits 0-7, green 8-15, blue 16-23) is the core's, so
// items that include both packages' headers see one type.

TAlphaColor ColorToARGB(TColor colour);
TAlphaColor ColorToARGB(TColor colour, uint8_t alpha);
TAlphaColor AlphaColorToARGB(TAlphaColor colour);
TColor AlphaColorToRGB(TAlphaColor colour);
uint32_t AlphaColorToGPColor(TAlphaColor colour);
// Exchanges red and blue; not the inverse of AlphaColorToGPColor.
TAlphaColor GPColorToAlphaColor(uint32_t colour);

// What a renderer could not draw of an item: the label cell, the item and why.
struct TVLRDrawWarning {
    int16_t aRow = 0;
    int16_t aCol = 0;
    QString ItemID;
    QString Message;
    bool operator==(const TVLRDrawWarning&) const = default;
};

class TVLRDraw : public TVLRBaseDraw {
public:
    TVLRDraw();

    TVLRTextCanvas* aC = nullptr;
    TKVTXForm xM;
    TVLRCanvas* kC = nullptr;
    TVLRPaint* kP = nullptr;
    TVLRGraphics* aG = nullptr;
    TVLRPen* aP = nullptr;
    TVLRBrush* aB = nullptr;
    int32_t aPos = 0;
    float aPosx = 0.0f;
    float aPosy = 0.0f;
    int32_t aPosIx = 0;
    int32_t aPosIy = 0;
    float aMaxX = 0.0f;
    float aMaxY = 0.0f;
    QString aTxt;
    TKVTDrawConf aConf;
    float aW = 0.0f;
    float aH = 0.0f;
    float aHT = 0.0f;
    float aHH = 0.0f;
    float aFH = 0.0f;
    float aFE = 0.0f;
    float aFP = 0.0f;
    float w05 = 0.0f;
    float w1 = 0.0f;
    float w2 = 0.0f;
    float w3 = 0.0f;
    float w4 = 0.0f;
    bool aDrawLinkPto = false;
    TAlphaColor aLinkPoint = 0;
    bool aFocused = false;
    int32_t aSelStart = 0;
    int32_t aSelEnd = 0;
    // The pass's warnings, in the order the renderers added them.
    std::vector<TVLRDrawWarning> aWarnings;

    // The matrix of the print routines that place, turn and scale what they print: points are
    // row vectors, and each call's transform applies after those before it.
    QTransform LM;
    // The document's choices for paper, as the job that made this context found them.
    TVLRPaperProfile PaperProfile;

    // xM and LM := identity, State := aState; nothing else changes.
    void ResetMatrix(TKVTDrawState aState);
    // LM := LM × the rotation by aDegrees (clockwise on the y-down page), the scaling, the
    // translation in pixels.
    void Rotate(float aDegrees);
    void Scale(float aX, float aY);
    void Translate(float aX, float aY);
    // Replaces the paper face's transform with LM (not multiplied into it).
    void ApplyMatrix();
    // aPos := -1, aTxt := empty, State := dsLabel.
    void ResetText();
    // w05 .. w4 from the vertical resolution: 0.5, 1, 2, 3 and 4 mm in pixels.
    void SetDashUnits();
    void AddWarning(const QString& aItemID, const QString& aMessage);

    // Device pixels to base units: |Round(aPoints x 25400 / Dpi)|, ties to even.
    int32_t BaseValueX(float aPoints) const;
    int32_t BaseValueY(float aPoints) const;
    // Base units to device pixels: aBaseValue x Dpi / 25400 (no drawing scale or zoom).
    float DrawValueX(int32_t aBaseValue) const;
    float DrawValueY(int32_t aBaseValue) const;
};

} // namespace kvt
