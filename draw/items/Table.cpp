#include "draw/items/Table.h"

#include "draw/items/ItemFrame.h"

namespace kvt {

void TVLRTable::Draw(TVLRBaseDraw& drw) {
    (void)DrawContext(drw);
}

void TVLRTable::Print(TVLRBaseDraw& drw) {
    (void)DrawContext(drw);
}

} // namespace kvt
