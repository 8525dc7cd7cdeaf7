#include "draw/items/PolyText.h"

#include "draw/items/ItemFrame.h"

namespace kvt {

void TVLRPolyText::Draw(TVLRBaseDraw& drw) {
    (void)DrawContext(drw);
}

void TVLRPolyText::Print(TVLRBaseDraw& drw) {
    (void)DrawContext(drw);
}

} // namespace kvt
