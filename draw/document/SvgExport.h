#pragma once

// The whole drawing as one SVG document: a root sized to the page in the export type's units
// (user units are millimetres, times the factor in the factor types), the items' definitions
// once each, then the bodies of the items on visible, exportable layers in z-order.

#include "core/foundation/Types.h"

#include <QString>

namespace kvt {

class TVLRBaseLabel;

struct TVLRSvgExportOptions {
    TKVTExportSVG Type = svCurrentUnit;
    float Factor = 1.0f; // used by svFactor and svFactorPx
    bool WithIds = true;
};

QString DrawingToSvg(TVLRBaseLabel& aDoc, const TVLRSvgExportOptions& aOptions);
// Written as UTF-8 through a save file: a failed write raises and leaves an old file whole.
void SaveDrawingSvg(TVLRBaseLabel& aDoc, const QString& aFileName,
                    const TVLRSvgExportOptions& aOptions);

} // namespace kvt
