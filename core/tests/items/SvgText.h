#pragma once

// The SVG texts the item tests compare with: an item's elements at scale factor 1 in the
// current unit, and the number, fill and attribute texts of TExSVG that the kinds join.

#include "core/document/items/Item.h"
#include "core/foundation/ExSVG.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace kvt::test {

inline QStringList SvgOf(TVLRBaseItem* aItem, bool aWithID = false) {
    QStringList defs, body;
    aItem->WriteSVG(defs, body, svCurrentUnit, 1.0f, aWithID);
    EXPECT_TRUE(defs.isEmpty());
    return body;
}

inline QString V(float aMM) {
    return TExSVG::GetVal(aMM, 1.0f, svCurrentUnit);
}

inline QString Fill(TAlphaColor c, bool filled = true) {
    return TExSVG::GetFillColor(c, filled);
}

inline const QString kStroke = TExSVG::GetLineColor(0xFF000000u);
inline const QString kPen = TExSVG::GetValUnit(0.1f, 1.0f, unMM, svCurUnitNoMed);

} // namespace kvt::test
