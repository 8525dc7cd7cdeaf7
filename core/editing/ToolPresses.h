#pragma once

// The presses and right buttons the tools' entries share, each for the current action of the
// tracker and the entry pressed (TVLRToolPress::Tool).

#include "core/editing/DrawingTool.h"
#include "core/foundation/Act.h"

#include <functional>
#include <vector>

namespace kvt {

// The presses and creation the built-in entries share, for an entry made elsewhere too: points
// picked by the steps until they end, then the entry's item made (PressPoints); one batch
// around aFactory as aHow says (CreateItem).
void PressPoints(const TVLRToolPress& aPress);
void CreateItem(TVLRBaseLabel& aDoc, const TVLRToolCreation& aHow,
                const std::function<TVLRBaseItem*()>& aFactory);

namespace editing {

// Picked point i of the current action.
inline int64_t PX(int32_t i) {
    return TAct::GetPointX(i);
}
inline int64_t PY(int32_t i) {
    return TAct::GetPointY(i);
}
// The picked points as X, Y pairs for the poly factories.
std::vector<int64_t> PickedCoords();

// A connector between two anchors.
void PressLink(const TVLRToolPress& aPress);
// A connector with route points between its anchors.
void PressPolyLink(const TVLRToolPress& aPress);
// The radius and diameter dimensions: a press on a circle.
void PressCircle(const TVLRToolPress& aPress);
// The angular dimension: two references, then the side of the dimension line.
void PressDimAngle(const TVLRToolPress& aPress);
// The reference tools: references collected, then trim or extend, join, or the offset copy.
void PressTrim(const TVLRToolPress& aPress);
void PressExtend(const TVLRToolPress& aPress);
void PressJoin(const TVLRToolPress& aPress);
void PressEquidist(const TVLRToolPress& aPress);

// What a reference tool does with the item picked once its references are chosen
// (EditActions.cpp): trim or extend it at them, join it to the selected, or copy the selected
// at the distance picked on its side.
bool ApplyTrim(TVLRBaseLabel& aDoc, TVLRBaseItem* aItem, int64_t aX, int64_t aY);
bool ApplyExtend(TVLRBaseLabel& aDoc, TVLRBaseItem* aItem, int64_t aX, int64_t aY);
bool ApplyJoin(TVLRBaseLabel& aDoc, TVLRBaseItem* aItem, int64_t aX, int64_t aY);
bool ApplyOffset(TVLRBaseLabel& aDoc, TVLRBaseItem* aItem, int64_t aX, int64_t aY);

// The right button of the open-ended tools: the item made from the points picked, else the
// last action returns.
void FinishPoints(const TVLRToolPress& aPress);
// The right button of trim and extend: ends the references, or applies them.
void RightTrimExtend(const TVLRToolPress& aPress);

} // namespace editing

} // namespace kvt
