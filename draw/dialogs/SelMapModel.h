#pragma once

// The rules of the map-selection dialog, without widgets: the provider and zoom entries, the
// centre as comma texts, the place search through the geocoder, the get-map request through
// the document's composer and when OK may close the dialog. The form shows this state and
// hands the user's edits back.
//
// From Ini until the model goes, the document's OnComposeImage and its composer's failure
// callback point at the model; both are put back as they were when it goes, so a composition
// that ends later reaches the application's handlers and never a freed dialog. A front end
// whose document reports compositions by a signal of its own leaves OnComposeImage to the
// application (TakeComposeEvent false) and passes the signal on to ImageComposed.

#include "core/foundation/Types.h"
#include "draw/dialogs/Geocoder.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kvt {

class IVLRDocumentDialogs;
class TVLRBaseLabel;
class TVLRShared;
class TVLRMapComposer;

class TSelMapModel {
public:
    struct TProviderEntry {
        QString Text;
        TKVTMapProvider Value;
    };

    static constexpr int32_t kZoomLevels = 21;
    static constexpr int32_t kDefaultZoom = 15;

    // The geocoder searches go through (a default one otherwise).
    explicit TSelMapModel(std::unique_ptr<TGeocoder> aGeocoder = nullptr);
    ~TSelMapModel();
    TSelMapModel(const TSelMapModel&) = delete;
    TSelMapModel& operator=(const TSelMapModel&) = delete;

    // The list text of a provider.
    static QString ProviderText(TKVTMapProvider aProvider);
    // Providers whose tiles carry the map-service key.
    static bool NeedsKey(TKVTMapProvider aProvider);
    // aValue with aDecimals decimals and a ".", whatever the locale.
    static QString CoordinateText(double aValue, int aDecimals);
    // A typed coordinate in the form the composer reads: "." becomes ",".
    static QString CoordinateInput(const QString& aText);

    // Whether Ini takes over the document's OnComposeImage (set before Ini).
    bool TakeComposeEvent = true;

    // Takes the document's mapping: entries, selection, centre, show centre. aWidth x aHeight
    // is the picture asked for; 0 x 0 takes the selected 2D item's size at 96 dpi, and
    // without one Get map stays disabled and SizeProblem says why.
    void Ini(TVLRShared& aDocument, bool aForLayer, int32_t aWidth, int32_t aHeight);

    // --- The state the form shows; the form writes the user's edits back ---
    std::vector<TProviderEntry> Providers;
    int32_t ProviderIndex = -1;
    QStringList ZoomEntries;
    int32_t ZoomIndex = kDefaultZoom;
    QString Latitude;
    QString Longitude;
    bool ShowCenter = false;
    bool AssignScaleVisible = false;
    bool AssignScale = false;
    // 0: the first service, 1: the second.
    int32_t ServiceIndex = 0;

    bool OkEnabled() const { return fOkEnabled; }
    bool GetMapEnabled() const { return fSizeKnown && !fComposing; }
    bool SearchEnabled() const { return !Searching(); }
    bool Searching() const { return fGeocoder->Busy(); }
    bool Composing() const { return fComposing; }
    const QString& SizeProblem() const { return fSizeProblem; }
    int32_t RequestWidth() const { return fWidth; }
    int32_t RequestHeight() const { return fHeight; }

    // Selects the entry carrying aProvider; none when it is not offered.
    void SelectProvider(TKVTMapProvider aProvider);
    // The provider of the selected entry, or nothing.
    std::optional<TKVTMapProvider> SelectedProvider() const;

    // Looks aPlace up with the chosen service; nothing for an empty place. The answer fills
    // Latitude and Longitude or reports through Dialogs.
    void Search(const QString& aPlace);
    // Drops a running search: nothing is written.
    void AbortSearch();
    // Asks the document for the map of the chosen provider, zoom and centre.
    void GetMap();
    // The document composed a map (its own notice, when TakeComposeEvent is false).
    void ImageComposed() { Composed(); }

    TGeocoder& Geocoder() { return *fGeocoder; }

    // State changed outside a call of the form (a search answered, a map composed or failed).
    std::function<void()> OnChanged;
    // The dialogs a message for the user is told through (their ErrorMessage); none: not told.
    IVLRDocumentDialogs* Dialogs = nullptr;

private:
    void TakeHandlers(TVLRShared& aDocument);
    void RestoreHandlers();
    void Composed();
    void ComposeFailed(const QString& aReason);
    void Answered(const TGeocodingAnswer& aAnswer);
    void Error(const QString& aText) const;
    void Changed() const;
    QString KeyOf() const;

    std::unique_ptr<TGeocoder> fGeocoder;
    QPointer<TVLRShared> fDocument;
    bool fHandlersTaken = false;
    bool fComposeEventTaken = false;
    std::function<void(QObject*)> fPreviousComposed;
    QPointer<TVLRMapComposer> fComposer;
    std::function<void(TVLRBaseLabel&, const QString&)> fPreviousFailed;
    int32_t fWidth = 0;
    int32_t fHeight = 0;
    bool fSizeKnown = false;
    QString fSizeProblem;
    bool fOkEnabled = false;
    bool fComposing = false;
};

// Message of a service or provider that needs the map-service key when none is configured.
QString MapKeyMissingMessage();

} // namespace kvt
