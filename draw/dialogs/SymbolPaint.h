#pragma once

// The cells of a symbol-library view: the renderer prepared for definitions drawn at the
// screen's resolution, a cell's white ground and frame, and a definition fitted into its cell
// (SymbolFit), and what a view shows. Both front ends' views paint their cells with these.

#include "draw/canvas/Draw.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <cstdint>

namespace kvt {

class TVLRBaseLabel;
class TVLRBaseLibSymbol;
class TVLRLibrary;

// Fills aLibrary for a view: aDocument's symbols (none without a document) when aFileName is
// the current-drawing name in any letter case, else the definitions of aCategory ("*": all) in
// the library file aFileName when it exists; the reading's exception passes on.
void LoadViewSymbols(TVLRLibrary& aLibrary, TVLRBaseLabel* aDocument, const QString& aFileName,
                     const QString& aCategory);

// aDraw in the symbol state at aDpix x aDpiy pixels per inch, on the given faces, with its
// origin at the canvas's.
void PrepareSymbolDraw(TVLRDraw& aDraw, TVLRCanvas& aCanvas, TVLRTextCanvas* aText,
                       TVLRPaint& aPaint, int32_t aDpix, int32_t aDpiy);

// The white cell (unless aGround is false: a cell picture lies there already) and its frame:
// 1 pixel of aFrame, or 2 pixels of aSelection when selected.
void PaintSymbolCellFrame(TVLRCanvas& aCanvas, TVLRPaint& aPaint, const QRectF& aCell,
                          bool aSelected, uint32_t aFrame, uint32_t aSelection,
                          bool aGround = true);

// aSymbol fitted into the cell of aCellWidth x aCellHeight whose corner is (x, y). A definition
// that cannot be drawn leaves its cell empty.
void PaintSymbolFitted(TVLRDraw& aDraw, TVLRCanvas& aCanvas, TVLRPaint& aPaint,
                       const TVLRBaseLibSymbol& aSymbol, float x, float y, int32_t aCellWidth,
                       int32_t aCellHeight);

// The cell's picture (white, the definition fitted, no frame) at aRatio device pixels per
// pixel, for views that keep their cells as pictures.
QImage SymbolThumbnail(const TVLRBaseLibSymbol& aSymbol, int32_t aCellWidth, int32_t aCellHeight,
                       int32_t aDpix, int32_t aDpiy, qreal aRatio);

} // namespace kvt
