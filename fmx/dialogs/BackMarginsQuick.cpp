#include "fmx/dialogs/BackMarginsQuick.h"

#include "core/document/face/Document.h"
#include "core/document/items/Layer.h"
#include "fmx/dialogs/QuickDialogHost.h"

#include <algorithm>

namespace kvt {

TBackMarginsQuick::TBackMarginsQuick(const TVLRLayer& aLayer, QObject* aParent) : QObject(aParent) {
    fValues = {aLayer.ImgMarTop(), aLayer.ImgMarLeft(), aLayer.ImgMarBottom(),
               aLayer.ImgMarRight()};
}

void TBackMarginsQuick::setMargin(int aSide, double aValue) {
    if (aSide < msTop || aSide > msRight) return;
    fValues[size_t(aSide)] = std::clamp(aValue, 0.0, 1000.0);
    // Shown back even when clamped to the value the box held before.
    emit changed();
}

void TBackMarginsQuick::WriteTo(TVLRLayer& aLayer) const {
    aLayer.SetImgMarLeft(float(left()));
    aLayer.SetImgMarRight(float(right()));
    aLayer.SetImgMarBottom(float(bottom()));
    aLayer.SetImgMarTop(float(top()));
}

bool QuickEditMargins(QQmlEngine& aEngine, TVLRBaseLabel& aDocument, int aLayer) {
    const TVLRLayer* shown = aDocument.GetLayer(aLayer);
    if (!shown) return false;
    TBackMarginsQuick model(*shown);
    TQuickDialogHost host(aEngine, QStringLiteral("BackMarginsDialog"), &model);
    if (!host.Exec(nullptr)) return false;
    // Looked up again: the layer may have gone while the dialog was open.
    TVLRLayer* layer = aDocument.GetLayer(aLayer);
    if (!layer) return false;
    model.WriteTo(*layer);
    return true;
}

} // namespace kvt
