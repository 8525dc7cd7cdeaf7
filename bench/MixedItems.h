#pragma once

// The mixed drawing of the editor benchmarks: lines, arrow lines, polylines, rectangles,
// circles, ellipses, polygons and short texts 3 mm high spread over an A4 label, every third
// with a 0.5 mm pen.

#include "core/document/face/Document.h"
#include "core/document/items/Item.h"
#include "core/document/settings/Measure.h"
#include "draw/factory/Factory.h"
#include "draw/items/Text.h"

#include <array>

namespace kvt::bench {

inline void AddMixedItems(TVLRBaseLabel& aDoc, int aItems) {
    TVLRMeasure& m = *aDoc.Measure();
    m.SetBaseWidth(210000);
    m.SetBaseHeight(297000);
    aDoc.BeginUpdate(false);
    for (int i = 0; i < aItems; ++i) {
        const float x = 5 + float((i * 7919) % 190000) / 1000.0f;
        const float y = 5 + float((i * 104729) % 280000) / 1000.0f;
        TVLRBaseItem* item = nullptr;
        switch (i % 8) {
        case 0: item = TVLRFactory::AddLine(aDoc, x, y, x + 9, y + 4); break;
        case 1: item = TVLRFactory::AddArrowLine(aDoc, x, y, x + 8, y - 3); break;
        case 2: {
            const std::array<float, 8> c = {x, y, x + 3, y + 5, x + 6, y, x + 9, y + 5};
            item = TVLRFactory::AddPolyLine(aDoc, c);
            break;
        }
        case 3: item = TVLRFactory::AddRectangle(aDoc, x, y, 9, 6); break;
        case 4: item = TVLRFactory::AddCircle(aDoc, x + 4, y + 4, 4); break;
        case 5: item = TVLRFactory::AddEllipse(aDoc, x + 4, y + 3, 4, 2.5f); break;
        case 6: {
            const std::array<float, 8> c = {x, y, x + 8, y + 1, x + 6, y + 7, x + 1, y + 5};
            item = TVLRFactory::AddPolygon(aDoc, c);
            break;
        }
        default: {
            auto* text = dynamic_cast<TVLRText*>(TVLRFactory::AddText(aDoc, x, y));
            if (text) {
                text->SetFontHeight(3);
                text->SetText(QStringLiteral("Item %1").arg(i));
            }
            item = text;
            break;
        }
        }
        if (item && i % 3 == 0) item->SetPenWidth(0.5f);
    }
    aDoc.EndUpdate();
}

} // namespace kvt::bench
