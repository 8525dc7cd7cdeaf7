#pragma once

// The Widgets editor's panel: where the drawing surface, the scroll bars, the zoom and units
// buttons beside the horizontal bar, the settings and rotate buttons above the vertical bar and
// the two status cells go, for the options shown, the panel's size, the platform's scroll-bar
// thickness and the screen's resolution. Pure arithmetic, so the placement is tested without a
// window; a hidden control keeps a place that the others do not count.

#include "core/foundation/EditorEnums.h"

#include <QRect>
#include <cstdint>

namespace kvt {

struct TEditorPanelLayout {
    QRect Surface;
    QRect HorzBar;
    QRect VertBar;
    QRect Zoom;
    QRect Units;
    QRect Orto;
    QRect Settings;
    QRect Rotate;
    QRect Snap;

    static TEditorPanelLayout Place(TKVTEditorOptions aOptions, int32_t aWidth, int32_t aHeight,
                                    int32_t aBarExtent, int32_t aDpiX, int32_t aDpiY);
};

} // namespace kvt
