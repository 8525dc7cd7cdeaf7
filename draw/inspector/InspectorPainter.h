#pragma once

// What the inspector paints, as a list of operations with their numbers: the rows and cells
// from the rows' layout, the in-place editor image and the list editor's items. The control
// replays them on its backing store; tests compare them with the expected geometry.

#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"
#include "core/rtl/Format.h"
#include "draw/inspector/InspectorRows.h"

#include <QColor>
#include <QFont>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

class QPainter;

namespace kvt {

class TVLRBaseLabel;

// The colours as painting uses them, system colours already resolved.
struct TInspectorColors {
    QColor Back, Title, Value, Edit, Sel, SelBut, SelText, Arrow;
    QColor But, ButPres, CapBut, CapButPres, CheckBorder, CheckLine;
};

enum TPaintOpKind : uint8_t { opFill, opFrame, opLine, opText, opEllipse, opPolygon };
// The font a text is written with: values and button captions, cell captions, or the
// in-place editor's and list editor's own.
enum TPaintFont : uint8_t { pfValue, pfCaption, pfEdit };

struct TPaintOp {
    TPaintOpKind Kind = opFill;
    QRectF Rect;      // fills, frames, texts (layout rectangle), ellipses
    QPointF P1, P2;   // lines
    QPolygonF Points; // polygons
    QColor Color;     // fill colour, or pen and text colour
    QColor Fill;      // inside of an ellipse or polygon; invalid: outline only
    float Width = 1;  // pen width
    QString Text;
    TPaintFont Font = pfValue;
    bool Centred = false; // text alignment: centred, else near
    bool Wrap = false;    // memo text breaks into lines
    bool Middle = false;  // text centred vertically in its rectangle, else at its top
    int32_t Row = -1;     // the row and cell the operation belongs to (-1: none)
    int32_t Cell = 0;
};
using TPaintOps = std::vector<TPaintOp>;

// Value font: Verdana of ScalePos(11) pixels; caption font: bold Verdana of ScalePos(10).
QFont InspectorValueFont(int32_t aDPIY);
QFont InspectorCaptionFont(int32_t aDPIY);

// Where the front ends place what they share differently; the defaults are the Widgets
// inspector's.
struct TInspectorPaintProfile {
    // A row is shown while its height scaled to the vertical resolution fits.
    bool ScaledRowTest = false;
    // The separator runs at the row's bottom less this.
    double SeparatorLift = 2;
    // Repainting one row or cell still walks every row shown and redraws its separator.
    bool SeparatorsAlways = false;
    // Captions stand this much above their "T".
    int32_t CaptionLift = 0;
    // A caption aligned other than 0 (leading) or 1 (centred) is not written.
    bool AlignedCaptionsOnly = false;
    // The "..." button of table and poly-text cells stands this far below "T".
    int32_t TableButtonDrop = 6;
    // Texts are centred vertically in their boxes.
    bool MiddleText = false;
    // The caret stands this far behind the text in front of it.
    int32_t CaretShift = 1;
};

// The Quick inspector's placement.
TInspectorPaintProfile QuickInspectorProfile();

class TInspectorPainter {
public:
    TInspectorPainter(const TInspectorRows& aRows, const TInspectorColors& aColors,
                      TKVInspectorOptions aOptions, const TVLRBaseLabel* aDoc, QSize aSurface,
                      const TFormatSettings& aFormat, const TInspectorPaintProfile& aProfile = {});

    // The whole surface: background, then every row shown.
    TPaintOps Paint();
    // aRow -1: every row shown, else only that row; aCell -1: every cell, else only that cell
    // after its editor area is cleared.
    TPaintOps Draw(int32_t aRow, int32_t aCell);

    // The in-place editor of size aSize with the canvas font's metrics.
    static TPaintOps DrawEdit(const TDataEdit& aEdit, QSize aSize, const TInspectorColors& aColors,
                              int32_t aDPIX, const QFont& aFont,
                              const TInspectorPaintProfile& aProfile = {});
    // The character boundary of aText nearest to aX, a distance from the in-place editor's
    // left edge, measured as DrawEdit places the text.
    static int32_t EditCaretAt(const QString& aText, double aX, const QFont& aFont);
    // Item aIndex of the list editor showing list aList.
    static TPaintOps ComboDrawItem(TKVListProp aList, int32_t aIndex, const QString& aText,
                                   const QRect& aRect, bool aSelected,
                                   const TInspectorColors& aColors, TAlphaColor aTermColor,
                                   TAlphaColor aFillTermColor);

    static void Replay(QPainter& aPainter, const TPaintOps& aOps, const QFont& aValueFont,
                       const QFont& aCaptionFont, const QFont& aEditFont = QFont());

    // The option text of a list cell ("---" when nothing applies).
    QString ListText(TKVListProp aList, const TJson& aValue) const;

private:
    int32_t s(int32_t v) const;
    void Text(const QString& aText, const QRectF& aRect, const QColor& aColor, TPaintFont aFont,
              bool aCentred);
    void FillRect(const QRectF& aRect, const QColor& aColor);
    void Frame(const QRectF& aRect, const QColor& aColor);
    void Line(QPointF aFrom, QPointF aTo, const QColor& aColor, float aWidth = 1);
    void DrawButton(const QString& aCaption, bool aPressed, const QRectF& aRect);
    void DrawAlignButton(int32_t aIndex, bool aPressed, bool aHorizontal, const QRectF& aRect);
    void DrawTerm(TKVTTermType aType, const QRectF& aRect);
    void DrawValue(const TJson& aRow, int32_t aCell, float aPosY);
    QRectF EditorRectF(TKVTInsCol aCol, TKVTInsProp aKind, float aPosY, int32_t aTV) const;

    const TInspectorRows& fRows;
    const TInspectorColors& fColors;
    TKVInspectorOptions fOptions;
    const TVLRBaseLabel* fDoc;
    QSize fSurface;
    const TFormatSettings& fFormat;
    TInspectorPaintProfile fProfile;
    TPaintOps fOps;
    bool fCentred = false;
    int32_t fRow = -1;
    int32_t fCell = 0;
};

} // namespace kvt
