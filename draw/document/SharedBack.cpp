#include "draw/canvas/Draw.h"
#include "draw/document/Shared.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRectF>
#include <array>

namespace kvt {

namespace {

// The background layer when it is to be drawn in aState (on paper: dsPrint), else nullptr.
TVLRLayer* BackLayer(const TVLRBaseLabel& aDocument, TKVTDrawState aState) {
    if (aDocument.IdxLayerBack() <= 0 || aDocument.IdxLayerBack() > aDocument.LayersCount())
        return nullptr;
    TVLRLayer* layer = aDocument.Layer(aDocument.IdxLayerBack());
    const TKVLayerOpts o = layer->Options();
    if (!o.Contains(lopVisible)) return nullptr;
    if ((aState == dsPreview || aState == dsPrint) && !o.Contains(lopPrintBack)) return nullptr;
    if (aState == dsExport && !o.Contains(lopExportBack)) return nullptr;
    return layer;
}

QImage Decode(QIODevice* aDevice) {
    // The reader refuses pictures above its allocation limit instead of exhausting memory.
    QImageReader reader(aDevice);
    reader.setAutoTransform(true);
    return reader.read();
}

QImage DecodeBytes(const QByteArray& aBytes) {
    QByteArray bytes = aBytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return Decode(&buffer);
}

QImage DecodeFile(const QString& aPath) {
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return Decode(&file);
}

// A picture the layer names but that does not decode (a missing, damaged or refused file) is
// said in the pass's warnings, which print and export hand back; the screen repaints too often
// to collect them.
void WarnUnreadPicture(TVLRDraw& aDraw, const TVLRLayer& aLayer, const QImage& aImage) {
    if (!aImage.isNull() || aDraw.State() == dsLabel || aDraw.State() == dsEdit) return;
    if (aLayer.ImageBytes().isEmpty() && aLayer.FileImg().isEmpty()) return;
    const QString name =
        aLayer.ImageBytes().isEmpty() ? aLayer.FileImg() : QStringLiteral("(embedded)");
    aDraw.AddWarning(aLayer.Name(),
                     QStringLiteral("The background picture %1 cannot be read").arg(name));
}

// The picture's rectangle on the device and the turn of the label: the margins rotate with
// the label, so the inset stays on the side of the label it was set for.
struct TPlacement {
    QRectF Rect;
    int Quarter = 0;
};

TPlacement Place(const TVLRBaseLabel& aDocument, const TVLRLayer& aLayer, const TVLRDraw& aDraw,
                 double aX0, double aY0, bool aScaled) {
    const double scale = aScaled ? static_cast<double>(aDocument.Measure()->DrawScale()) : 1.0;
    const double fx = aDraw.BDpix() * scale;
    const double fy = aDraw.BDpiy() * scale;
    const double w = aDocument.Measure()->GetSize(mtLabelWidth, false) * fx;
    const double h = aDocument.Measure()->GetSize(mtLabelHeight, false) * fy;
    const double left = aLayer.BaseImgMarLeft() * fx;
    const double right = aLayer.BaseImgMarRight() * fx;
    const double top = aLayer.BaseImgMarTop() * fy;
    const double bottom = aLayer.BaseImgMarBottom() * fy;
    // Left, top, right and bottom inset per label angle.
    const std::array<std::array<double, 4>, 4> insets = {{
        {left, top, right, bottom},
        {top, right, bottom, left},
        {right, bottom, left, top},
        {bottom, left, top, right},
    }};
    const int quarter = static_cast<int>(aDocument.Angle()) & 3;
    const auto& in = insets[static_cast<size_t>(quarter)];
    const QRectF rect(QPointF(aX0 + in[0], aY0 + in[1]), QPointF(aX0 + w - in[2], aY0 + h - in[3]));
    return {rect, quarter};
}

// The destination about the rectangle's centre after the turn; width and height change
// places at a quarter or three quarters.
QRectF TurnedDestination(const TPlacement& aPlace) {
    double w = aPlace.Rect.width();
    double h = aPlace.Rect.height();
    if (aPlace.Quarter % 2 == 1) std::swap(w, h);
    return {-w / 2, -h / 2, w, h};
}

} // namespace

QString TVLRShared::BackImageFile(const QString& aName) const {
    if (aName.isEmpty()) return {};
    const QFileInfo named(aName);
    if (named.isAbsolute()) {
        if (!fAllowAbsoluteImages || !named.isFile()) return {};
        return named.canonicalFilePath();
    }
    const QString folder = QFileInfo(ImageFolder().isEmpty() ? QStringLiteral(".") : ImageFolder())
                               .canonicalFilePath();
    if (folder.isEmpty()) return {};
    const QFileInfo file(QDir(folder).filePath(aName));
    const QString path = file.canonicalFilePath();
    // "..", and links that lead out of the folder, would read any picture on the machine.
    if (path.isEmpty() || !file.isFile() || !path.startsWith(folder + QLatin1Char('/'))) return {};
    return path;
}

void TVLRShared::ReadBackImage(TVLRLayer& aLayer, bool aEmbed) {
    if (!fBackImage.isNull() && !NeedReadImg()) return;
    if (!aLayer.ImageBytes().isEmpty()) {
        fBackImage = DecodeBytes(aLayer.ImageBytes());
        ++fBackDecodes;
    } else if (const QString path = BackImageFile(aLayer.FileImg()); !path.isEmpty()) {
        fBackImage = DecodeFile(path);
        ++fBackDecodes;
        if (aEmbed && aLayer.Embeded() && !fBackImage.isNull()) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            if (fBackImage.save(&buffer, "PNG", 80)) aLayer.ImageBytes() = png;
        }
    } else {
        // A name that reads nothing (missing, or outside the folder) shows no picture, not the
        // one read before.
        fBackImage = QImage();
    }
    SetNeedReadImg(false);
}

bool TVLRShared::DrawBackImage(TVLRDraw& aDraw) {
    TVLRLayer* layer = BackLayer(*this, aDraw.State() == dsPrint ? dsLabel : aDraw.State());
    if (!layer || !aDraw.kC) return false;
    ReadBackImage(*layer, true);
    WarnUnreadPicture(aDraw, *layer, fBackImage);
    const TPlacement place = Place(*this, *layer, aDraw, aDraw.DSX(), aDraw.DSY(), true);
    TVLRCanvas& canvas = *aDraw.kC;
    canvas.Save();
    try {
        QRectF dst = place.Rect;
        if (place.Quarter != 0) {
            canvas.Translate(static_cast<float>(place.Rect.center().x()),
                             static_cast<float>(place.Rect.center().y()));
            canvas.Rotate(-90.0f * static_cast<float>(place.Quarter));
            dst = TurnedDestination(place);
        }
        if (!fBackImage.isNull())
            canvas.DrawImageRect(fBackImage, QRectF(fBackImage.rect()), dst, TVLRPaint());
    } catch (...) {
        canvas.Restore();
        throw;
    }
    canvas.Restore();
    return !fBackImage.isNull();
}

void TVLRShared::PrintBackImage(TVLRDraw& aDraw) {
    const TVLRLayer* layer = BackLayer(*this, dsPrint);
    if (!layer || !aDraw.aG) return;
    // Paper keeps nothing: the picture is read for this label and dropped.
    QImage image;
    if (!layer->ImageBytes().isEmpty())
        image = DecodeBytes(layer->ImageBytes());
    else if (const QString path = BackImageFile(layer->FileImg()); !path.isEmpty())
        image = DecodeFile(path);
    WarnUnreadPicture(aDraw, *layer, image);
    if (image.isNull()) return;
    const TPlacement place = Place(*this, *layer, aDraw, aDraw.DX(), aDraw.DY(), false);
    TVLRGraphics& g = *aDraw.aG;
    const int state = g.Save();
    try {
        QRectF dst = place.Rect;
        if (place.Quarter != 0) {
            g.TranslateTransform(static_cast<float>(place.Rect.center().x()),
                                 static_cast<float>(place.Rect.center().y()));
            g.RotateTransform(-90.0f * static_cast<float>(place.Quarter));
            dst = TurnedDestination(place);
        }
        g.DrawImage(image, dst, QRectF(image.rect()));
    } catch (...) {
        g.Restore(state);
        throw;
    }
    g.Restore(state);
}

} // namespace kvt
