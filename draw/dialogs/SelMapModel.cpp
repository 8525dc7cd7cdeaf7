#include "draw/dialogs/SelMapModel.h"

#include "core/document/items/Item2D.h"
#include "core/document/settings/Mapping.h"
#include "core/foundation/Msg.h"
#include "core/rtl/Exception.h"
#include "draw/document/DocumentDialogs.h"
#include "draw/document/MapComposer.h"
#include "draw/document/Shared.h"

#include <array>
#include <cmath>

namespace kvt {

namespace {

constexpr int32_t kProviderCount = mpCartoVoyager + 1;

const std::array<const char16_t*, kProviderCount> kProviderTexts = {u"OpenStreetMap",
                                                                    u"CartoDB",
                                                                    u"ESRI",
                                                                    u"OpenTopo",
                                                                    u"SIGPAC",
                                                                    u"IGN - Mapa Base",
                                                                    u"IGN - Ortofoto PNOA",
                                                                    u"Google Maps - Road",
                                                                    u"Google Maps - Satellite",
                                                                    u"Google Maps - Terrain",
                                                                    u"Google Maps - Hybrid",
                                                                    u"Here Maps - Normal",
                                                                    u"Carto - Dark Matter",
                                                                    u"Carto - Voyager"};

// The screen resolution a map picture is measured at.
constexpr int32_t kMapDpi = 96;

} // namespace

QString MapKeyMissingMessage() {
    return QStringLiteral("This map service needs a key: set the map key (MapApi) of the document "
                          "first");
}

TSelMapModel::TSelMapModel(std::unique_ptr<TGeocoder> aGeocoder)
    : fGeocoder(aGeocoder ? std::move(aGeocoder) : std::make_unique<TGeocoder>()) {}

TSelMapModel::~TSelMapModel() {
    fGeocoder->Abort();
    RestoreHandlers();
}

QString TSelMapModel::ProviderText(TKVTMapProvider aProvider) {
    if (aProvider >= kProviderCount) return {};
    return QString::fromUtf16(kProviderTexts[aProvider]);
}

bool TSelMapModel::NeedsKey(TKVTMapProvider aProvider) {
    return aProvider == mpGoogleRoad || aProvider == mpGoogleSatellite ||
           aProvider == mpGoogleTerrain || aProvider == mpGoogleHybrid;
}

QString TSelMapModel::CoordinateText(double aValue, int aDecimals) {
    // "." as every other number of the program shows it; the composer's comma form is made
    // from it by CoordinateInput.
    return QString::number(aValue, 'f', aDecimals);
}

QString TSelMapModel::CoordinateInput(const QString& aText) {
    QString text = aText.trimmed();
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

void TSelMapModel::Ini(TVLRShared& aDocument, bool aForLayer, int32_t aWidth, int32_t aHeight) {
    TakeHandlers(aDocument);
    const TVLRMapping& mapping = *aDocument.Mapping();
    ShowCenter = mapping.ShowCenter();
    AssignScaleVisible = aForLayer;
    AssignScale = false;
    fOkEnabled = false;
    fComposing = false;

    ZoomEntries.clear();
    const QString level = TVLRMsg::GetDialogsValue(QStringLiteral("Level"));
    for (int32_t i = 0; i < kZoomLevels; ++i)
        ZoomEntries << level + QStringLiteral(" %1").arg(i);
    ZoomIndex = kDefaultZoom;
    if (mapping.Zoom() >= 0 && mapping.Zoom() < kZoomLevels) ZoomIndex = mapping.Zoom();
    ServiceIndex = 0;

    Latitude = CoordinateText(mapping.Latitude(), 8);
    Longitude = CoordinateText(mapping.Longitude(), 8);

    Providers.clear();
    // A mapping that names no providers offers them all: an empty list would leave the dialog
    // with nothing to get a map from.
    const bool all = mapping.MapProviders().IsEmpty();
    for (int32_t p = 0; p < kProviderCount; ++p) {
        const auto provider = static_cast<TKVTMapProvider>(p);
        if (all || mapping.MapProviders().Contains(provider))
            Providers.push_back({ProviderText(provider), provider});
    }
    SelectProvider(mapping.Provider());

    fWidth = aWidth;
    fHeight = aHeight;
    fSizeKnown = true;
    fSizeProblem.clear();
    if (aWidth == 0 && aHeight == 0) {
        // The map fills the selected item: only a 2D item has a size to take.
        auto* item = aDocument.SelectionCount() > 0
                         ? dynamic_cast<TVLR2DItem*>(aDocument.Selection(1))
                         : nullptr;
        if (item != nullptr) {
            fWidth = item->WidthPx(kMapDpi);
            fHeight = item->HeightPx(kMapDpi);
        }
        if (item == nullptr || fWidth < 1 || fHeight < 1) {
            fSizeKnown = false;
            fSizeProblem = item == nullptr
                               ? QStringLiteral("Select a 2D item first: the map takes its size")
                               : QStringLiteral("The selected item is too small for a map");
        }
    }
}

void TSelMapModel::SelectProvider(TKVTMapProvider aProvider) {
    ProviderIndex = -1;
    for (size_t i = 0; i < Providers.size(); ++i)
        if (Providers[i].Value == aProvider) ProviderIndex = static_cast<int32_t>(i);
}

std::optional<TKVTMapProvider> TSelMapModel::SelectedProvider() const {
    if (ProviderIndex < 0 || ProviderIndex >= static_cast<int32_t>(Providers.size()))
        return std::nullopt;
    return Providers[static_cast<size_t>(ProviderIndex)].Value;
}

QString TSelMapModel::KeyOf() const {
    return fDocument ? fDocument->Mapping()->MapApi() : QString();
}

void TSelMapModel::Search(const QString& aPlace) {
    if (aPlace.trimmed().isEmpty() || Searching()) return;
    try {
        auto done = [this](const TGeocodingAnswer& aAnswer) { Answered(aAnswer); };
        if (ServiceIndex == 1) {
            // The key is the application's: without one nothing is sent.
            if (KeyOf().trimmed().isEmpty()) {
                Error(MapKeyMissingMessage());
                return;
            }
            fGeocoder->GeocodingFromGoogle(aPlace, KeyOf(), done);
        } else {
            fGeocoder->GeocodingFromNominatim(aPlace, done);
        }
    } catch (const Exception& e) {
        Error(e.Message());
    }
}

void TSelMapModel::AbortSearch() {
    fGeocoder->Abort();
}

void TSelMapModel::Answered(const TGeocodingAnswer& aAnswer) {
    switch (aAnswer.Result) {
    case TGeocodingAnswer::grFound:
        Latitude = CoordinateText(aAnswer.Latitude, 6);
        Longitude = CoordinateText(aAnswer.Longitude, 6);
        break;
    case TGeocodingAnswer::grFailed:
        Error(TVLRMsg::GetErrorValue(QStringLiteral("Geocoding")) + QStringLiteral(": ") +
              aAnswer.Reason);
        Error(TVLRMsg::GetErrorValue(QStringLiteral("LocNotFound")));
        break;
    case TGeocodingAnswer::grNotFound:
        Error(TVLRMsg::GetErrorValue(QStringLiteral("LocNotFound")));
        break;
    }
    Changed();
}

void TSelMapModel::GetMap() {
    if (!fDocument || !GetMapEnabled()) return;
    fOkEnabled = false;
    const std::optional<TKVTMapProvider> provider = SelectedProvider();
    if (!provider) {
        Error(QStringLiteral("Select a map provider first"));
        Changed();
        return;
    }
    TVLRMapping& mapping = *fDocument->Mapping();
    if (NeedsKey(*provider) && mapping.MapApi().trimmed().isEmpty()) {
        Error(MapKeyMissingMessage());
        Changed();
        return;
    }
    mapping.SetShowCenter(ShowCenter);
    mapping.SetProvider(*provider);
    fComposing = true;
    Changed();
    try {
        fDocument->ComposeImage(CoordinateInput(Latitude), CoordinateInput(Longitude), ZoomIndex,
                                fWidth, fHeight);
    } catch (const Exception& e) {
        fComposing = false;
        Error(e.Message());
    } catch (const std::exception& e) {
        fComposing = false;
        Error(QString::fromUtf8(e.what()));
    }
    Changed();
}

void TSelMapModel::Composed() {
    fComposing = false;
    fOkEnabled = true;
    Changed();
}

void TSelMapModel::ComposeFailed(const QString& aReason) {
    fComposing = false;
    fOkEnabled = false;
    Error(aReason);
    Changed();
}

void TSelMapModel::TakeHandlers(TVLRShared& aDocument) {
    if (fHandlersTaken && fDocument == &aDocument) return;
    RestoreHandlers();
    fDocument = &aDocument;
    fComposeEventTaken = TakeComposeEvent;
    if (fComposeEventTaken) {
        fPreviousComposed = std::move(aDocument.OnComposeImage);
        aDocument.OnComposeImage = [this](QObject*) { Composed(); };
    }
    fComposer = dynamic_cast<TVLRMapComposer*>(aDocument.MapComposer());
    if (fComposer) {
        fPreviousFailed = std::move(fComposer->OnComposeFailed);
        fComposer->OnComposeFailed = [this](TVLRBaseLabel&, const QString& aReason) {
            ComposeFailed(aReason);
        };
    }
    fHandlersTaken = true;
}

void TSelMapModel::RestoreHandlers() {
    if (!fHandlersTaken) return;
    fHandlersTaken = false;
    if (fDocument && fComposeEventTaken) fDocument->OnComposeImage = std::move(fPreviousComposed);
    if (fComposer) fComposer->OnComposeFailed = std::move(fPreviousFailed);
    fPreviousComposed = nullptr;
    fPreviousFailed = nullptr;
    fDocument = nullptr;
    fComposer = nullptr;
}

void TSelMapModel::Error(const QString& aText) const {
    if (Dialogs) Dialogs->ErrorMessage(aText);
}

void TSelMapModel::Changed() const {
    if (OnChanged) OnChanged();
}

} // namespace kvt
