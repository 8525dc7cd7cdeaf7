#pragma once

// The editor's persistent look: rulers, grid and selection colours, each telling its owner
// editor what a change needs (relayout, repaint of the rulers, repaint, the connection-point
// colour). Without an owner they only store, so front ends and tests use them alike. Also the
// step arithmetic the keyboard moves share with the grid.

#include "core/foundation/Colors.h"
#include "core/foundation/Types.h"
#include "draw/editor/EditorGeometry.h"

#include <QString>
#include <cstdint>

namespace kvt {

// What the settings objects need of their editor.
class IEditorSettingsOwner {
public:
    virtual ~IEditorSettingsOwner() = default;
    // aLayout: the page geometry is recomputed; else the rulers are repainted.
    virtual void UpdateRulers(bool aLayout) = 0;
    virtual void Invalidate() = 0;
    virtual void DrawLinkPointColor() = 0;
    // The document's drawing scale (1 without a document) and display unit.
    virtual int64_t DrawScale() const = 0;
    virtual TKVTUnits Units() const = 0;
};

enum TKVTRulerStyle : uint8_t { rsStyle01, rsStyle02 };
using TKVTSnapOptions = TSet<TKVTSnap, 2>;

// The unit the editor's units button steps to: labels and flowcharts know mm, inch and cm,
// drawings every unit; a unit outside the mode's cycle stays.
TKVTUnits NextEditorUnit(TKVTEditorMode aMode, TKVTUnits aUnit);
enum TKVTGridDraw : uint8_t { gdNone, gdPoints, gdLines };

// The font of the ruler numbers: a negative height is a character height in pixels.
struct TEditorFont {
    QString Name = QStringLiteral("Tahoma");
    int32_t Height = -9;
    TFontStyles Style;
    TColor Color = 0;
    bool operator==(const TEditorFont&) const = default;
};

// Steps kept in [100, U] base units before the drawing scale, U = max(1000000 div D, 100):
// the grid increments and the keyboard move steps.
struct TEditorSteps {
    static int64_t Upper(int64_t aDrawScale);
    static int32_t Clamp(int32_t aValue, int64_t aDrawScale);
    // The stored step (clamped on the way) in display units, and back.
    static float Read(int32_t& aStep, int64_t aDrawScale, TKVTUnits aUnits);
    static int32_t Write(float aValue, int64_t aDrawScale, TKVTUnits aUnits);
    static float Min(int64_t aDrawScale, TKVTUnits aUnits);
    static float Max(int64_t aDrawScale, TKVTUnits aUnits);
};

class TVLRRulers {
public:
    explicit TVLRRulers(IEditorSettingsOwner* aOwner = nullptr) : fOwner(aOwner) {}
    // Copies the settings but neither the owner nor a guide being dragged; tells nobody.
    void Assign(const TVLRRulers& aSource);

    const TEditorFont& Font() const { return fFont; }
    void SetFont(const TEditorFont& aValue);
    TColor Color() const { return fColor; }
    void SetColor(TColor aValue);
    TColor ToColor() const { return fToColor; }
    void SetToColor(TColor aValue);
    TColor SizeColor() const { return fSizeColor; }
    void SetSizeColor(TColor aValue);
    bool ShowSize() const { return fShowSize; }
    void SetShowSize(bool aValue);
    TColor MarkColor() const { return fMarkColor; }
    void SetMarkColor(TColor aValue); // drawn by nothing: no repaint
    TColor TickColor() const { return fTickColor; }
    void SetTickColor(TColor aValue);
    TKVTShowRulers Visible() const { return fVisible; }
    void SetVisible(TKVTShowRulers aValue);
    bool ShowAlign() const { return fShowAlign; }
    void SetShowAlign(bool aValue);
    int64_t AlignLeft() const { return fAlignLeft; }
    void SetAlignLeft(int64_t aValue) { fAlignLeft = aValue; }
    int64_t AlignTop() const { return fAlignTop; }
    void SetAlignTop(int64_t aValue) { fAlignTop = aValue; }
    int32_t DraggingAlign() const { return fDraggingAlign; }
    void SetDraggingAlign(int32_t aValue) { fDraggingAlign = aValue; }
    uint16_t Size() const { return fSize; }
    void SetSize(uint16_t aValue); // 18 .. 30 pixels at 96 dpi
    TKVTRulerStyle Style() const { return fStyle; }
    void SetStyle(TKVTRulerStyle aValue);

private:
    template <typename T> void Change(T& aField, T aValue);
    void Repaint();

    IEditorSettingsOwner* fOwner;
    TEditorFont fFont;
    TColor fColor = 0xC0C0C0;
    TColor fToColor = 0xFFFFFF;
    TColor fSizeColor = 0x800000;
    bool fShowSize = false;
    TColor fMarkColor = 0x0000FF;
    TColor fTickColor = 0;
    TKVTShowRulers fVisible = {rvLeft, rvTop};
    bool fShowAlign = false;
    int64_t fAlignLeft = 10000;
    int64_t fAlignTop = 10000;
    int32_t fDraggingAlign = 0;
    uint16_t fSize = 18;
    TKVTRulerStyle fStyle = rsStyle01;
};

// The editor's grid settings. The table item's grid-line kinds already own the name TVLRGrid
// in this namespace, so the editor's class carries its owner in its name.
class TVLREditorGrid {
public:
    explicit TVLREditorGrid(IEditorSettingsOwner* aOwner = nullptr) : fOwner(aOwner) {}
    void Assign(const TVLREditorGrid& aSource); // no repaint

    TColor StepColor() const { return fStepColor; }
    void SetStepColor(TColor aValue) { fStepColor = aValue; }
    TColor UnitsColor() const { return fUnitsColor; }
    void SetUnitsColor(TColor aValue) { fUnitsColor = aValue; }
    // Increments in display units; reading stores the clamped step.
    float IncX();
    float IncY();
    void SetIncX(float aValue);
    void SetIncY(float aValue);
    int64_t BaseIncX() const { return int64_t{fIncX} * Scale(); }
    int64_t BaseIncY() const { return int64_t{fIncY} * Scale(); }
    float IncMMX() const { return static_cast<float>(BaseIncX()) / 1000.0f; }
    float IncMMY() const { return static_cast<float>(BaseIncY()) / 1000.0f; }
    float MinInc() const;
    float MaxInc() const;
    TKVTGridDraw Style() const { return fStyle; }
    void SetStyle(TKVTGridDraw aValue);
    // The stored steps in base units before the drawing scale.
    int32_t StepX() const { return fIncX; }
    int32_t StepY() const { return fIncY; }

private:
    int64_t Scale() const;
    TKVTUnits Units() const;

    IEditorSettingsOwner* fOwner;
    TColor fStepColor = 0xC0C0C0;
    TColor fUnitsColor = 0x808080;
    int32_t fIncX = 10000;
    int32_t fIncY = 10000;
    TKVTGridDraw fStyle = gdNone;
};

class TVLRSelColors {
public:
    explicit TVLRSelColors(IEditorSettingsOwner* aOwner = nullptr) : fOwner(aOwner) {}
    // Copies every colour but FixColor and RefLine.
    void Assign(const TVLRSelColors& aSource);
    // Only the connection-point colour tells the editor; the others show at the next repaint.
    void SetLinkPoint(TColor aValue);

    TColor Center = 0xFF0000;
    TColor Radio = 0x00FF00;
    TColor SizeColor = 0x0000FF;
    TColor FixColor = 0x808080;
    TColor SelectionRect = 0xFF0000;
    TColor SelectionItem = 0xC0C0C0;
    TColor Draw = 0x808000;
    TColor Point = 0x0000FF;
    TColor Link = 0x00A5FF;
    TColor Align = 0xFFFFF0;
    TColor AlignText = 0;
    TColor Bezier = 0x3C14DC;
    TColor LinkPoint() const { return fLinkPoint; }
    TColor RefLine = 0xFAE6E6;
    TColor RefPoint = 0x3C14DC;

private:
    IEditorSettingsOwner* fOwner;
    TColor fLinkPoint = 0xCDFAFF;
};

} // namespace kvt
