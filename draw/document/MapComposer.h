#pragma once

// The document's map composer: downloads the tiles of the document's Mapping over Qt Network,
// pastes them into one picture of the requested size, marks the centre, saves the picture as a
// PNG file and answers the document exactly once (GMLMapImageReady or GMLMapImageFailed).
// The document is only touched on the UI thread, which never waits: every tile request goes
// out at once, each reply is handled as it arrives, and a worker encodes and writes the PNG.

#include "core/document/face/MapComposer.h"
#include "core/foundation/Types.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace kvt {

class TVLRMapComposer : public QObject, public IVLRMapComposer {
public:
    // Largest picture side in pixels: the picture is allocated at once, 4 bytes a pixel.
    static constexpr int32_t kMaxSide = 8192;
    // Largest body of one tile.
    static constexpr int64_t kMaxTileBytes = 16 * 1024 * 1024;
    static constexpr int32_t kDefaultTileTimeout = 20000;
    static constexpr int32_t kMaxRedirects = 5;

    TVLRMapComposer();
    ~TVLRMapComposer() override;

    // Sets the zoom, loads the map and sends the tile requests, then returns; the answer
    // follows from the event loop. Refuses (raising, nothing changed) a size outside 1 ..
    // kMaxSide and a call while a composition runs (EInvalidOperation); the zoom setter's and
    // LoadMap's errors reach the caller. When LoadMap refuses the centre, GMLMapImageFailed is
    // called before this returns. A call from another thread runs on the UI thread.
    void ComposeImage(TVLRBaseLabel& aDocument, const QString& aLatitude, const QString& aLongitude,
                      int32_t aZoom, int32_t aWidth, int32_t aHeight) override;

    bool Composing() const { return fRun != nullptr; }
    // Why the last composition ended without a picture (keys hidden); empty after one that
    // made its picture, and while one runs.
    const QString& LastFailure() const { return fLastFailure; }

    // The access manager the tiles are requested through (a default one otherwise); it must
    // live on the UI thread. Refused while composing.
    void SetNetworkAccess(std::unique_ptr<QNetworkAccessManager> aAccess);
    // Transfer timeout of one tile in milliseconds.
    int32_t TileTimeout() const { return fTileTimeout; }
    void SetTileTimeout(int32_t aMilliseconds);

    // Called with the document after GMLMapImageReady and before Loading is cleared: the
    // document's OnComposeImage (the document sets a function that reads its current handler).
    std::function<void(TVLRBaseLabel&)> OnComposed;
    // Called with the document and the reason when a composition ends without a picture,
    // after GMLMapImageFailed: the text OnInfoMsg gets (keys hidden), or why LoadMap refused
    // the request.
    std::function<void(TVLRBaseLabel&, const QString&)> OnComposeFailed;

private:
    struct TTileSlot;
    struct TRun;

    QNetworkAccessManager& Access();
    void Start(TVLRBaseLabel& aDocument);
    void RequestTile(size_t aIndex);
    void TileReplied(uint64_t aRun, size_t aIndex);
    void QueueEnd();
    void End(uint64_t aRun);
    void PaintReadyTiles();
    // The picture's file is written (or aError says why not): the answers.
    void Saved(uint64_t aRun, const QString& aError);
    // Drops the requests still under way and takes the composition out of the composer.
    std::unique_ptr<TRun> TakeRun();
    void Fail(std::unique_ptr<TRun> aRun, const QString& aMessage);

    std::unique_ptr<QNetworkAccessManager> fAccess;
    std::unique_ptr<TRun> fRun;
    uint64_t fLastRunId = 0;
    int32_t fTileTimeout = kDefaultTileTimeout;
    QString fLastFailure;
    // Set when the composer goes away while a worker writes its picture.
    std::shared_ptr<std::atomic<bool>> fSaveCancel = std::make_shared<std::atomic<bool>>(false);
};

// The file name of a composed map: the parsed centre with sign and six decimals, the zoom, the
// provider's number and the size, so that different maps never share a file and the same
// request reuses its name: "-33.450000_-70.660000_12_0_800x600.png".
QString MapImageName(double aLatitude, double aLongitude, int32_t aZoom, TKVTMapProvider aProvider,
                     int32_t aWidth, int32_t aHeight);
// The folder composed maps go to: the document's image folder, or, when it has none, a "maps"
// folder under the application's local data folder.
QString MapImageFolder(const TVLRBaseLabel& aDocument);
// A message with the value of every provider key ("key=...") replaced by "***".
QString HideMapKeys(const QString& aText);

// Installs a map composer on the document (replacing any other) and returns it. On the shared
// document, a composed picture raises the document's OnComposeImage as it is at that moment.
TVLRMapComposer& InstallMapComposer(TVLRBaseLabel& aDocument);

} // namespace kvt
