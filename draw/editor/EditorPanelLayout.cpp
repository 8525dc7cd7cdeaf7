#include "draw/editor/EditorPanelLayout.h"

#include "core/foundation/Units.h"

#include <algorithm>

namespace kvt {

// The bars keep the margins the panel gives them: the horizontal one 4 above and below and the
// vertical bar's width + 8 on the right, the vertical one 4 on each side; the surface fills the
// rest less 2 on every side. The buttons and the orthogonal cell stand left of the horizontal
// bar, the settings and rotate buttons above the vertical one.
TEditorPanelLayout TEditorPanelLayout::Place(TKVTEditorOptions aOptions, int32_t aWidth,
                                             int32_t aHeight, int32_t aBarExtent, int32_t aDpiX,
                                             int32_t aDpiY) {
    const bool zoom = aOptions.Contains(eoZoom);
    const bool settings = aOptions.Contains(eoSettings);
    const int32_t bar = aBarExtent;
    const int32_t gapX = ScalePos(2, aDpiX);
    const int32_t gapY = ScalePos(2, aDpiY);
    const int32_t zoomW = ScalePos(60, aDpiX);
    const int32_t unitsW = ScalePos(40, aDpiX);
    const int32_t buttonH = ScalePos(24, aDpiY);
    int32_t left = 0;
    if (zoom) left += gapX + zoomW;
    if (aOptions.Contains(eoUnits)) left += gapX + unitsW;
    const int32_t ortoLeft = left + gapX;
    if (aOptions.Contains(eoShowOrto)) left += bar;
    left += ScalePos(4, aDpiX);
    int32_t vertTop = 2;
    if (settings) vertTop += buttonH + 2;
    if (aOptions.Contains(eoRotate)) vertTop += buttonH + 2;

    TEditorPanelLayout l;
    const int32_t hTop = aHeight - 4 - bar;
    const int32_t vLeft = aWidth - 4 - bar;
    l.HorzBar = QRect(left, hTop, std::max(0, aWidth - left - (bar + 8)), bar);
    l.VertBar = QRect(vLeft, vertTop, bar, std::max(0, hTop - 4 - 3 - vertTop));
    l.Surface = QRect(2, 2, std::max(0, vLeft - 4 - 4), std::max(0, hTop - 4 - 4));
    l.Zoom = QRect(gapX, hTop - 2, zoomW, bar + 4);
    l.Units = QRect(zoom ? gapX + zoomW + gapX : gapX, hTop - 2, unitsW, bar + 4);
    l.Orto = QRect(ortoLeft, hTop, bar, bar);
    l.Settings = QRect(vLeft - 2, gapY, bar + 4, buttonH);
    l.Rotate = QRect(vLeft - 2, settings ? gapY + buttonH + gapY : gapY, bar + 4, buttonH);
    l.Snap = QRect(vLeft, hTop, bar, bar);
    return l;
}

} // namespace kvt
