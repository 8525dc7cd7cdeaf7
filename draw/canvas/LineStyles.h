#pragma once

// The stroke of an item's outline from its line type: on the screen face the paint's dash, on
// the paper face the pen's dash and caps. Renderers call these before stroking.

#include "core/foundation/Types.h"
#include "draw/canvas/Draw.h"

#include <vector>

namespace kvt {

// The line type's dash in millimetres (dash, gap, ...); empty for iiSolid and unknown types.
std::vector<float> LineTypeDashMM(TKVLineType aType);

// kP to stroke style and the dash of the line type in the context's w05 .. w4 lengths (phase
// 1). On the editor surface (dsLabel, dsEdit) a selected item dashes 12, 6 and a reference item
// 4, 2 pixels whatever its type; in every other state the item state does not count.
void AdjustLineType(TVLRDraw& aDrw, TKVLineType aType, TKVTItemState aState);
// aP's dash from the line type: millimetres over the pen width aPenWidth (millimetres), the
// pen width taken as at least one device pixel.
void AdjustPrintLineType(TVLRDraw& aDrw, float aPenWidth, TKVLineType aType);
// aP's start and end caps round when aConf.fRound, else flat.
void AdjustPrintRoundCap(TVLRDraw& aDrw);

} // namespace kvt
