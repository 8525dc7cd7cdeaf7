#include "draw/document/MapComposer.h"

#include "core/document/base/DocumentErrors.h"
#include "core/document/face/Document.h"
#include "core/document/settings/Mapping.h"
#include "core/rtl/UiDispatcher.h"
#include "draw/document/Shared.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <map>
#include <vector>

// VELLORA_VERSION_TEXT comes from the build: the project's version.

namespace kvt {

namespace {

// A decoded tile never needs more: a tile is 256 x 256 pixels, a bomb of a file is refused.
constexpr int kTileAllocationLimitMB = 64;
constexpr int kCrossArm = 10;

QString DecodeTile(const QByteArray& aBody, const QByteArray& aFormat, QImage& aImage) {
    QBuffer buffer;
    buffer.setData(aBody);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, aFormat);
    if (!aFormat.isEmpty()) reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(kTileAllocationLimitMB);
    aImage = reader.read();
    if (aImage.isNull()) return QStringLiteral("Error loading image: ") + reader.errorString();
    return {};
}

// Writes the picture as a 24-bit PNG through a QSaveFile, so a failed or cancelled write
// leaves no file; the reason of a failure, empty on success.
QString SavePicture(const QImage& aPicture, const QString& aPath,
                    const std::atomic<bool>& aCancel) {
    QSaveFile file(aPath);
    QImageWriter writer(&file, "png");
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Cannot write the map image %1: %2").arg(aPath, file.errorString());
    if (!writer.write(aPicture.convertToFormat(QImage::Format_RGB888))) {
        file.cancelWriting();
        return QStringLiteral("Cannot write the map image %1: %2").arg(aPath, writer.errorString());
    }
    if (aCancel) {
        file.cancelWriting();
        return QStringLiteral("Cancelled");
    }
    if (!file.commit())
        return QStringLiteral("Cannot write the map image %1: %2").arg(aPath, file.errorString());
    return {};
}

} // namespace

// One tile of the running composition. Its reply belongs to the access manager, which frees
// it; the slot only points at it while it runs.
struct TVLRMapComposer::TTileSlot {
    QString URL;
    int32_t X = 0;
    int32_t Y = 0;
    QPointer<QNetworkReply> Reply;
    // Why the composer stopped the reply itself (a body over the limit).
    QString AbortReason;
    QImage Image;
    bool Done = false;
};

struct TVLRMapComposer::TRun {
    uint64_t Id = 0;
    TVLRBaseLabel* Document = nullptr;
    std::vector<TTileSlot> Tiles;
    size_t Pending = 0;
    // Failures by tile index: the lowest one known at the end is reported.
    std::map<size_t, QString> Failures;
    bool EndQueued = false;
    QImage Picture;
    // Tiles are pasted in list order, each as soon as the ones before it are in, so the result
    // does not depend on the order of the replies and no more tiles are held than arrived early.
    size_t NextToPaint = 0;
    // The request as LoadMap parsed it: the picture and its name belong to this request even
    // when the mapping changes while the tiles download.
    double Latitude = 0;
    double Longitude = 0;
    int32_t Zoom = 0;
    TKVTMapProvider Provider = mpOpenStreetMap;
    bool ShowCenter = false;
    int32_t Width = 0;
    int32_t Height = 0;
};

TVLRMapComposer::TVLRMapComposer() = default;

TVLRMapComposer::~TVLRMapComposer() {
    // Dropped without an answer: the document that owns the composer is going away, and a
    // picture still being written is not left behind.
    fSaveCancel->store(true);
    TakeRun();
}

QNetworkAccessManager& TVLRMapComposer::Access() {
    if (!fAccess) fAccess = std::make_unique<QNetworkAccessManager>();
    return *fAccess;
}

void TVLRMapComposer::SetNetworkAccess(std::unique_ptr<QNetworkAccessManager> aAccess) {
    if (fRun)
        throw EInvalidOperation(
            QStringLiteral("The network access cannot change while a map image is composed"));
    fAccess = std::move(aAccess);
}

void TVLRMapComposer::SetTileTimeout(int32_t aMilliseconds) {
    if (aMilliseconds < 1)
        throw EArgumentOutOfRangeException(
            QStringLiteral("Tile timeout must be at least 1 ms. Value: %1").arg(aMilliseconds));
    fTileTimeout = aMilliseconds;
}

void TVLRMapComposer::ComposeImage(TVLRBaseLabel& aDocument, const QString& aLatitude,
                                   const QString& aLongitude, int32_t aZoom, int32_t aWidth,
                                   int32_t aHeight) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        throw ENotSupportedException(
            QStringLiteral("Map composition needs a running application object"));
    if (QThread::currentThread() != app->thread()) {
        TVLRBaseLabel* document = &aDocument;
        UiInvoke([this, document, aLatitude, aLongitude, aZoom, aWidth, aHeight] {
            ComposeImage(*document, aLatitude, aLongitude, aZoom, aWidth, aHeight);
        });
        return;
    }
    if (aWidth < 1 || aWidth > kMaxSide || aHeight < 1 || aHeight > kMaxSide)
        throw EArgumentOutOfRangeException(
            QStringLiteral("Map image size must be between 1 and %1 pixels a side. Value: %2 x %3")
                .arg(kMaxSide)
                .arg(aWidth)
                .arg(aHeight));
    // The running composition, its Loading flag and any import waiting for it stay as they are.
    if (fRun) throw EInvalidOperation(QStringLiteral("A map image is already being composed"));

    TVLRMapping* mapping = aDocument.Mapping();
    mapping->SetZoom(aZoom);
    fLastFailure.clear();
    const bool busy = mapping->Loading();
    if (!mapping->LoadMap(aLatitude, aLongitude, aWidth, aHeight)) {
        QPointer<TVLRMapComposer> alive(this);
        aDocument.GMLMapImageFailed();
        const QString reason = busy ? QStringLiteral("Another map is being loaded")
                                    : QStringLiteral("The map centre is out of range: %1, %2")
                                          .arg(aLatitude, aLongitude);
        if (alive) fLastFailure = reason;
        if (alive && OnComposeFailed) OnComposeFailed(aDocument, reason);
        return;
    }
    Start(aDocument);
}

void TVLRMapComposer::Start(TVLRBaseLabel& aDocument) {
    const TVLRMapping* mapping = aDocument.Mapping();
    auto run = std::make_unique<TRun>();
    run->Id = ++fLastRunId;
    run->Document = &aDocument;
    run->Latitude = mapping->Latitude();
    run->Longitude = mapping->Longitude();
    run->Zoom = mapping->Zoom();
    run->Provider = mapping->Provider();
    run->ShowCenter = mapping->ShowCenter();
    run->Width = mapping->ImgWidth();
    run->Height = mapping->ImgHeight();
    const int32_t count = mapping->NumTiles();
    run->Tiles.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const TKVTTileInfo tile = mapping->GetTile(i);
        TTileSlot& slot = run->Tiles[static_cast<size_t>(i)];
        slot.URL = tile.URL;
        slot.X = tile.X;
        slot.Y = tile.Y;
        slot.Done = tile.URL.isEmpty();
        if (!slot.Done) ++run->Pending;
    }
    fRun = std::move(run);

    // From here on LoadMap has set Loading: every path must end in an answer, so a failure
    // becomes one instead of an exception.
    fRun->Picture = QImage(fRun->Width, fRun->Height, QImage::Format_RGB32);
    if (fRun->Picture.isNull()) {
        fRun->Failures.emplace(0, QStringLiteral("Not enough memory for a map image of %1 x %2")
                                      .arg(fRun->Width)
                                      .arg(fRun->Height));
    } else {
        fRun->Picture.fill(Qt::white);
        for (size_t i = 0; i < fRun->Tiles.size() && fRun->Failures.empty(); ++i)
            if (!fRun->Tiles[i].Done) RequestTile(i);
    }
    // The answer always comes from the event loop, also when there is nothing to download.
    if (fRun->Pending == 0 || !fRun->Failures.empty()) QueueEnd();
}

void TVLRMapComposer::RequestTile(size_t aIndex) {
    TTileSlot& slot = fRun->Tiles[aIndex];
    QNetworkRequest request{QUrl(slot.URL)};
    // Tile servers refuse anonymous clients.
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Vellora/" VELLORA_VERSION_TEXT " (map composition)"));
    request.setTransferTimeout(fTileTimeout);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = Access().get(request);
    slot.Reply = reply;
    const uint64_t id = fRun->Id;
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, id, aIndex](qint64 aReceived, qint64 aTotal) {
                if (!fRun || fRun->Id != id) return;
                TTileSlot& s = fRun->Tiles[aIndex];
                if ((aReceived > kMaxTileBytes || aTotal > kMaxTileBytes) && s.Reply &&
                    s.AbortReason.isEmpty()) {
                    s.AbortReason =
                        QStringLiteral("The tile is larger than %1 bytes").arg(kMaxTileBytes);
                    s.Reply->abort();
                }
            });
    connect(reply, &QNetworkReply::finished, this, [this, id, aIndex] { TileReplied(id, aIndex); });
}

void TVLRMapComposer::TileReplied(uint64_t aRun, size_t aIndex) {
    if (!fRun || fRun->Id != aRun) return;
    TTileSlot& slot = fRun->Tiles[aIndex];
    if (slot.Done || !slot.Reply) return;
    QNetworkReply* reply = slot.Reply;
    slot.Reply = nullptr;
    slot.Done = true;
    --fRun->Pending;
    reply->deleteLater();

    const QVariant statusValue = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusValue.isValid() ? statusValue.toInt() : 0;
    QString error;
    const QNetworkReply::NetworkError network = reply->error();
    if (!slot.AbortReason.isEmpty()) {
        error = slot.AbortReason;
    } else if (network == QNetworkReply::OperationCanceledError) {
        // Only the transfer timeout cancels a reply the composer did not stop itself.
        error = QStringLiteral("No answer within %1 ms").arg(fTileTimeout);
    } else if (network == QNetworkReply::TooManyRedirectsError ||
               network == QNetworkReply::InsecureRedirectError) {
        error = reply->errorString();
    } else if (status != 0 && status != 200) {
        // Texts in one pass: a URL's escapes ("image%2Fpng") are no placeholders.
        error = QStringLiteral("Error HTTP %1 to load tile %2: %3")
                    .arg(QString::number(status), QString::number(aIndex), slot.URL);
    } else if (network != QNetworkReply::NoError) {
        error = reply->errorString();
    } else {
        const QString type = QString::fromLatin1(reply->rawHeader("Content-Type")).toLower();
        const QByteArray body = reply->readAll();
        if (type.contains(QLatin1String("xml"))) {
            // The server's own error document.
            error = QStringLiteral("Error WMS: ") + QString::fromUtf8(body);
        } else if (!type.contains(QLatin1String("image/"))) {
            error = QStringLiteral("Content-Type not expected: ") + type;
        } else if (type.contains(QLatin1String("image/png"))) {
            error = DecodeTile(body, "png", slot.Image);
        } else if (type.contains(QLatin1String("image/jpeg"))) {
            error = DecodeTile(body, "jpeg", slot.Image);
        } else {
            // Any other picture type the reader knows from its content (GIF, BMP, WebP, ...).
            error = DecodeTile(body, QByteArray(), slot.Image);
        }
    }

    if (!error.isEmpty()) {
        fRun->Failures.emplace(aIndex, QStringLiteral("Error on tile %1: %2 - URL: %3")
                                           .arg(QString::number(aIndex), error, slot.URL));
        slot.Image = QImage();
        QueueEnd();
        return;
    }
    if (fRun->Failures.empty()) PaintReadyTiles();
    if (fRun->Pending == 0) QueueEnd();
}

void TVLRMapComposer::PaintReadyTiles() {
    TRun& run = *fRun;
    QPainter painter;
    while (run.NextToPaint < run.Tiles.size() && run.Tiles[run.NextToPaint].Done) {
        TTileSlot& slot = run.Tiles[run.NextToPaint++];
        if (slot.Image.isNull()) continue;
        if (!painter.isActive()) painter.begin(&run.Picture);
        // Unscaled, whatever resolution the tile's file states.
        slot.Image.setDevicePixelRatio(1.0);
        painter.drawImage(QPoint(slot.X, slot.Y), slot.Image);
        slot.Image = QImage();
    }
}

void TVLRMapComposer::QueueEnd() {
    if (fRun->EndQueued) return;
    fRun->EndQueued = true;
    // Replies already waiting in the event queue are handled first, so every failure known by
    // then takes part in choosing the one reported.
    QMetaObject::invokeMethod(
        this, [this, id = fRun->Id] { End(id); }, Qt::QueuedConnection);
}

std::unique_ptr<TVLRMapComposer::TRun> TVLRMapComposer::TakeRun() {
    std::unique_ptr<TRun> run = std::move(fRun);
    if (!run) return run;
    for (TTileSlot& slot : run->Tiles) {
        if (!slot.Reply) continue;
        QNetworkReply* reply = slot.Reply;
        slot.Reply = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    return run;
}

void TVLRMapComposer::End(uint64_t aRun) {
    if (!fRun || fRun->Id != aRun) return;
    if (!fRun->Failures.empty()) {
        const QString message = fRun->Failures.begin()->second;
        Fail(TakeRun(), message);
        return;
    }

    TRun& run = *fRun;
    PaintReadyTiles();
    if (run.ShowCenter) {
        // Pure red, one pixel wide, no anti-aliasing: filled spans, not stroked lines.
        QPainter painter(&run.Picture);
        const int cx = run.Width / 2, cy = run.Height / 2;
        painter.fillRect(QRect(cx - kCrossArm, cy, 2 * kCrossArm + 1, 1), QColor(255, 0, 0));
        painter.fillRect(QRect(cx, cy - kCrossArm, 1, 2 * kCrossArm + 1), QColor(255, 0, 0));
    }

    TVLRBaseLabel& document = *run.Document;
    QString path;
    try {
        path = QDir(MapImageFolder(document))
                   .filePath(MapImageName(run.Latitude, run.Longitude, run.Zoom, run.Provider,
                                          run.Width, run.Height));
    } catch (const std::exception& e) {
        Fail(TakeRun(), QString::fromUtf8(e.what()));
        return;
    }
    document.Mapping()->SetFileName(path);
    // Encoding the PNG takes longer than a frame of the user interface: a worker writes it and
    // the answers follow here once the file is in place.
    QPointer<TVLRMapComposer> composer(this);
    QThreadPool::globalInstance()->start(
        [picture = std::move(run.Picture), path, composer, cancel = fSaveCancel, id = run.Id] {
            const QString error = SavePicture(picture, path, *cancel);
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    app,
                    [composer, id, error] {
                        if (composer) composer->Saved(id, error);
                    },
                    Qt::QueuedConnection);
        });
}

void TVLRMapComposer::Saved(uint64_t aRun, const QString& aError) {
    if (!fRun || fRun->Id != aRun) return;
    if (!aError.isEmpty()) {
        Fail(TakeRun(), aError);
        return;
    }
    TVLRBaseLabel& document = *fRun->Document;
    // The answers may close the document, and the composer with it.
    QPointer<TVLRMapComposer> alive(this);
    QString problem;
    try {
        document.GMLMapImageReady();
        if (alive && OnComposed) OnComposed(document);
    } catch (const std::exception& e) {
        problem = QString::fromUtf8(e.what());
    }
    if (!alive) return;
    TakeRun();
    document.Mapping()->SetLoading(false);
    if (!problem.isEmpty() && document.OnInfoMsg)
        document.OnInfoMsg(&document, QStringLiteral("ComposeImage"), HideMapKeys(problem));
}

void TVLRMapComposer::Fail(std::unique_ptr<TRun> aRun, const QString& aMessage) {
    TVLRBaseLabel& document = *aRun->Document;
    aRun.reset();
    fLastFailure = HideMapKeys(aMessage);
    QPointer<TVLRMapComposer> alive(this);
    QString problem;
    try {
        document.GMLMapImageFailed();
    } catch (const std::exception& e) {
        problem = QString::fromUtf8(e.what());
        document.Mapping()->SetLoading(false);
    }
    if (!alive) return;
    if (document.OnInfoMsg) {
        document.OnInfoMsg(&document, QStringLiteral("ComposeImage"), HideMapKeys(aMessage));
        if (!problem.isEmpty())
            document.OnInfoMsg(&document, QStringLiteral("ComposeImage"), HideMapKeys(problem));
    }
    if (alive && OnComposeFailed) OnComposeFailed(document, HideMapKeys(aMessage));
}

QString MapImageName(double aLatitude, double aLongitude, int32_t aZoom, TKVTMapProvider aProvider,
                     int32_t aWidth, int32_t aHeight) {
    return QStringLiteral("%1_%2_%3_%4_%5x%6.png")
        .arg(QString::number(aLatitude, 'f', 6), QString::number(aLongitude, 'f', 6),
             QString::number(aZoom), QString::number(static_cast<int>(aProvider)),
             QString::number(aWidth), QString::number(aHeight));
}

QString MapImageFolder(const TVLRBaseLabel& aDocument) {
    if (!aDocument.ImageFolder().isEmpty()) return aDocument.GetAbsoluteImagePath();
    const QString folder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
            .filePath(QStringLiteral("maps"));
    if (!QDir().mkpath(folder))
        throw EWriteError(QStringLiteral("Cannot create the map folder %1").arg(folder));
    return folder;
}

QString HideMapKeys(const QString& aText) {
    static const QRegularExpression key(QStringLiteral("(key=)[^&\\s]+"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString out = aText;
    out.replace(key, QStringLiteral("\\1***"));
    return out;
}

TVLRMapComposer& InstallMapComposer(TVLRBaseLabel& aDocument) {
    auto composer = std::make_unique<TVLRMapComposer>();
    TVLRMapComposer& result = *composer;
    if (auto* shared = dynamic_cast<TVLRShared*>(&aDocument))
        // Read when the picture is ready: a dialog may stand in for the handler meanwhile.
        result.OnComposed = [shared](TVLRBaseLabel&) {
            if (shared->OnComposeImage) shared->OnComposeImage(shared);
        };
    aDocument.SetMapComposer(std::move(composer));
    return result;
}

} // namespace kvt
