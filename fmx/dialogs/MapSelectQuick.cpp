#include "fmx/dialogs/MapSelectQuick.h"

#include "draw/editing/LayersModel.h"
#include "fmx/dialogs/QuickDialogHost.h"
#include "fmx/document/VelloraFMX.h"

namespace kvt {

TMapSelectQuick::TMapSelectQuick(TVLRShared& aDocument, bool aForLayer, int aWidth, int aHeight,
                                 std::unique_ptr<TGeocoder> aGeocoder, QObject* aParent)
    : QObject(aParent), fModel(std::move(aGeocoder)) {
    fModel.OnChanged = [this] { emit changed(); };
    fModel.OnError = [this](const QString& aText) { emit message(aText); };
    if (auto* quick = qobject_cast<TVelloraFMX*>(&aDocument)) {
        // The document's signal, followed while this object lives; its handler stays the
        // application's.
        fModel.TakeComposeEvent = false;
        connect(quick, &TVelloraFMX::composeImage, this, [this] { fModel.ImageComposed(); });
    }
    fModel.Ini(aDocument, aForLayer, aWidth, aHeight);
}

QStringList TMapSelectQuick::providers() const {
    QStringList texts;
    for (const TMapSelectModel::TProviderEntry& entry : fModel.Providers)
        texts << entry.Text;
    return texts;
}

void TMapSelectQuick::setProviderIndex(int aIndex) {
    fModel.ProviderIndex = aIndex >= 0 && aIndex < int(fModel.Providers.size()) ? aIndex : -1;
    emit changed();
}

void TMapSelectQuick::setZoomIndex(int aIndex) {
    if (aIndex >= 0 && aIndex < fModel.ZoomEntries.size()) fModel.ZoomIndex = aIndex;
    emit changed();
}

void TMapSelectQuick::setLatitude(const QString& aText) {
    fModel.Latitude = aText;
    emit changed();
}

void TMapSelectQuick::setLongitude(const QString& aText) {
    fModel.Longitude = aText;
    emit changed();
}

void TMapSelectQuick::setShowCenter(bool aValue) {
    fModel.ShowCenter = aValue;
    emit changed();
}

void TMapSelectQuick::setAssignScale(bool aValue) {
    fModel.AssignScale = aValue;
    emit changed();
}

void TMapSelectQuick::setServiceIndex(int aIndex) {
    fModel.ServiceIndex = aIndex == 1 ? 1 : 0;
    emit changed();
}

void TMapSelectQuick::search(const QString& aPlace) {
    fModel.Search(aPlace);
    emit changed();
}

void TMapSelectQuick::getMap() {
    fModel.GetMap();
}

bool QuickSelectMap(QQmlEngine& aEngine, TVLRShared& aDocument, int aWidth, int aHeight,
                    bool* aAssignScale) {
    TMapSelectQuick model(aDocument, aAssignScale != nullptr, aWidth, aHeight);
    TQuickDialogHost host(aEngine, QStringLiteral("MapDialog"), &model);
    if (!host.Exec(&aDocument) || !model.okEnabled()) return false;
    if (aAssignScale) *aAssignScale = model.assignScale();
    return true;
}

bool QuickLayerMap(QQmlEngine& aEngine, TVLRShared& aDocument, TLayersModel& aLayers, int aRow) {
    aLayers.PrepareMap(aRow);
    const QSize size = aLayers.MapSize();
    bool assignScale = false;
    if (!QuickSelectMap(aEngine, aDocument, size.width(), size.height(), &assignScale))
        return false;
    aLayers.ApplyMap(aRow, assignScale);
    return true;
}

} // namespace kvt
