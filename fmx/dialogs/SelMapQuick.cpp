#include "fmx/dialogs/SelMapQuick.h"

#include "fmx/dialogs/QuickDialogHost.h"
#include "fmx/document/VelloraFMX.h"

namespace kvt {

TSelMapQuick::TSelMapQuick(TVLRShared& aDocument, IVLRDocumentDialogs& aDialogs, bool aForLayer,
                           int aWidth, int aHeight, std::unique_ptr<TGeocoder> aGeocoder,
                           QObject* aParent)
    : QObject(aParent), fModel(std::move(aGeocoder)) {
    fModel.OnChanged = [this] { emit changed(); };
    fModel.Dialogs = &aDialogs;
    if (auto* quick = qobject_cast<TVelloraFMX*>(&aDocument)) {
        // The document's signal, followed while this object lives; its handler stays the
        // application's.
        fModel.TakeComposeEvent = false;
        connect(quick, &TVelloraFMX::composeImage, this, [this] { fModel.ImageComposed(); });
    }
    fModel.Ini(aDocument, aForLayer, aWidth, aHeight);
}

TSelMapQuick::~TSelMapQuick() {
    // What the model does while it goes (dropping a search, giving the handlers back) is not
    // told.
    fModel.OnChanged = nullptr;
    fModel.Dialogs = nullptr;
}

QStringList TSelMapQuick::providers() const {
    QStringList texts;
    for (const TSelMapModel::TProviderEntry& entry : fModel.Providers)
        texts << entry.Text;
    return texts;
}

void TSelMapQuick::setProviderIndex(int aIndex) {
    fModel.ProviderIndex = aIndex >= 0 && aIndex < int(fModel.Providers.size()) ? aIndex : -1;
    emit changed();
}

void TSelMapQuick::setZoomIndex(int aIndex) {
    if (aIndex >= 0 && aIndex < fModel.ZoomEntries.size()) fModel.ZoomIndex = aIndex;
    emit changed();
}

void TSelMapQuick::setLatitude(const QString& aText) {
    fModel.Latitude = aText;
    emit changed();
}

void TSelMapQuick::setLongitude(const QString& aText) {
    fModel.Longitude = aText;
    emit changed();
}

void TSelMapQuick::setShowCenter(bool aValue) {
    fModel.ShowCenter = aValue;
    emit changed();
}

void TSelMapQuick::setAssignScale(bool aValue) {
    fModel.AssignScale = aValue;
    emit changed();
}

void TSelMapQuick::setServiceIndex(int aIndex) {
    fModel.ServiceIndex = aIndex == 1 ? 1 : 0;
    emit changed();
}

void TSelMapQuick::search(const QString& aPlace) {
    fModel.Search(aPlace);
    emit changed();
}

void TSelMapQuick::getMap() {
    fModel.GetMap();
}

bool QuickSelectMap(QQmlEngine& aEngine, IVLRDocumentDialogs& aDialogs, TVLRShared& aDocument,
                    int aWidth, int aHeight, bool* aAssignScale) {
    TSelMapQuick model(aDocument, aDialogs, aAssignScale != nullptr, aWidth, aHeight);
    TQuickDialogHost host(aEngine, QStringLiteral("SelMapDialog"), &model);
    if (!host.Exec(&aDocument) || !model.okEnabled()) return false;
    if (aAssignScale) *aAssignScale = model.assignScale();
    return true;
}

} // namespace kvt
