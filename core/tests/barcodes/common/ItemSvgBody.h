#pragma once

// The SVG elements an item writes at scale factor 1 in the current unit, one per line.

#include "core/document/items/Item.h"

#include <QString>
#include <QStringList>

namespace kvt::test {

inline QString SvgBody(TVLRBaseItem* item) {
    QStringList defs, body;
    item->WriteSVG(defs, body, svCurrentUnit, 1.0f, false);
    return body.join(u'\n');
}

} // namespace kvt::test
