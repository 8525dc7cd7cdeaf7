#include "draw/items/Image.h"

#include "core/document/files/ImageFiles.h"
#include "core/document/items/ItemHost.h"
#include "draw/canvas/BarcodeDraw.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/canvas/PixelFilters.h"
#include "draw/canvas/PrintFilters.h"
#include "draw/items/ItemFrame.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <cmath>

namespace kvt {

namespace {

constexpr TVLRColorMatrix kIdentity = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
constexpr TVLRColorMatrix kGrey = {0.299f, 0.587f, 0.114f, 0, 0, 0.299f, 0.587f, 0.114f, 0, 0,
                                   0.299f, 0.587f, 0.114f, 0, 0, 0,      0,      0,      1, 0};
constexpr TVLRColorMatrix kBlackWhite = {1.5f, 1.5f, 1.5f, 0, 0, 1.5f, 1.5f, 1.5f, 0, 0,
                                         1.5f, 1.5f, 1.5f, 0, 0, 0,    0,    0,    1, 0};

// The reader never turns the picture by its EXIF orientation, and keeps Qt's allocation limit,
// so a hostile header cannot ask for gigabytes.
QImage Decode(QImageReader& aReader) {
    aReader.setAutoTransform(false);
    QImage image = aReader.read();
    ImageWork().Decodes.fetch_add(1, std::memory_order_relaxed);
    if (image.width() < 1 || image.height() < 1) return QImage();
    return image;
}

QImage DecodeBytes(const QByteArray& aBytes) {
    QBuffer buffer;
    buffer.setData(aBytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return Decode(reader);
}

QImage DecodeFile(const QString& aPath) {
    QImageReader reader(aPath);
    return Decode(reader);
}

QByteArray EncodePng(const QImage& aImage) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(aImage)) return QByteArray();
    return bytes;
}

QString OutsideMessage(const QString& aName) {
    return QStringLiteral("The image file \"%1\" lies outside the image folder and is not shown.")
        .arg(aName);
}

QString UndecodableMessage(const QString& aWhat) {
    return QStringLiteral("The picture %1 could not be decoded.").arg(aWhat);
}

// The rectangle frame's corner path on paper: four quarter arcs of diameter d.
QPainterPath CornerPath(const QRectF& r, double d) {
    QPainterPath path;
    // Angles are counter-clockwise here: a clockwise quarter from 180 is -180, sweep -90.
    path.arcMoveTo(QRectF(r.left(), r.top(), d, d), 180);
    path.arcTo(QRectF(r.left(), r.top(), d, d), 180, -90);
    path.arcTo(QRectF(r.right() - d, r.top(), d, d), 90, -90);
    path.arcTo(QRectF(r.right() - d, r.bottom() - d, d, d), 0, -90);
    path.arcTo(QRectF(r.left(), r.bottom() - d, d, d), 270, -90);
    path.closeSubpath();
    return path;
}

QRectF Shrunk(const QRectF& r, double by) {
    return QRectF(QPointF(r.left() + by, r.top() + by), QPointF(r.right() - by, r.bottom() - by));
}

double AngleDegrees(TKVTAngle a) {
    switch (a) {
    case ag90: return 90;
    case ag180: return 180;
    case ag270: return 270;
    default: return 0;
    }
}

} // namespace

const std::array<TVLRScreenFilter, 3> FiltersSkia = {{
    {QStringLiteral("None"), kIdentity},
    {QStringLiteral("Grayscale"), kGrey},
    {QStringLiteral("Black and White"), kBlackWhite},
}};

TVLRImageWork& ImageWork() {
    static TVLRImageWork work;
    return work;
}

// --- Geometry -------------------------------------------------------------------------------

float TVLRImage::GetDrawRadio() const {
    if (BaseRadio() == 0) return 0.0f;
    return static_cast<float>(double(BaseRadio()) / 1000.0);
}

TVLRImageBox TVLRImage::DrawRect(const TVLRBaseDraw& drw, bool aPrint) const {
    const TKVTPto a = GetPoint(1), b = GetPoint(2);
    const double ox = aPrint ? double(drw.DX()) : double(drw.DSX());
    const double oy = aPrint ? double(drw.DY()) : double(drw.DSY());
    const auto L = float(ox + double(a.DrawX(drw))), T = float(oy + double(a.DrawY(drw)));
    const auto R = float(ox + double(b.DrawX(drw))), B = float(oy + double(b.DrawY(drw)));
    TVLRImageBox box;
    if (Frame() == pfCircle || Frame() == pfCropCircle) {
        const float W = R - L, H = B - T;
        if (W <= H) {
            box.ra = W / 2;
            box.x1 = L;
            box.y1 = T + H / 2 - box.ra;
        } else {
            box.ra = H / 2;
            box.x1 = L + W / 2 - box.ra;
            box.y1 = T;
        }
        box.Dest =
            QRectF(QPointF(box.x1, box.y1), QPointF(box.x1 + 2 * box.ra, box.y1 + 2 * box.ra));
    } else {
        box.Dest = QRectF(QPointF(L, T), QPointF(R, B));
    }
    return box;
}

void TVLRImage::AdjustDrawRect(TVLRImageBox& aBox, const TVLRBaseDraw& drw, bool aFrame, int32_t w,
                               int32_t h) const {
    QRectF& r = aBox.Dest;
    if (aFrame) {
        if (Frame() == pfNone) return;
        const double hp = BasePtoY(GetPenWidth() / 2, drw);
        const double px = DrawFromBaseX(BasePadding(), drw);
        const double py = DrawFromBaseY(BasePadding(), drw);
        if (Frame() == pfCircle) {
            const double cx = double(aBox.x1) + aBox.ra, cy = double(aBox.y1) + aBox.ra;
            const double s = double(aBox.ra) * std::sqrt(2.0) / 2;
            r = QRectF(QPointF(cx - s, cy - s), QPointF(cx + s, cy + s));
        }
        r = QRectF(QPointF(r.left() + hp + px, r.top() + hp + py),
                   QPointF(r.right() - hp - px, r.bottom() - hp - py));
        return;
    }
    if (!AspectRatio() || w < 1 || h < 1) return;
    double W, H;
    if (Frame() == pfCircle || Frame() == pfCropCircle) {
        W = r.width();
        H = r.height();
    } else {
        const TKVTPto a = GetPoint(1), b = GetPoint(2);
        W = double(b.DrawX(drw)) - double(a.DrawX(drw));
        H = double(b.DrawY(drw)) - double(a.DrawY(drw));
    }
    if (H == 0 || W == 0) return;
    if (W / H <= double(w) / double(h)) {
        aBox.w2 = float(W * h / w);
        switch (ImageAlign()) {
        case iaLeftTop:
            aBox.mid = float(H - aBox.w2);
            r.setBottom(r.bottom() - aBox.mid);
            break;
        case iaCenter:
            aBox.mid = float((H - aBox.w2) / 2);
            r.setTop(r.top() + aBox.mid);
            r.setBottom(r.bottom() - aBox.mid);
            break;
        case iaRightBottom:
            aBox.mid = float(H - aBox.w2);
            r.setTop(r.top() + aBox.mid);
            break;
        }
    } else {
        aBox.w2 = float(H * w / h);
        switch (ImageAlign()) {
        case iaLeftTop:
            aBox.mid = float(W - aBox.w2);
            r.setRight(r.right() - aBox.mid);
            break;
        case iaCenter:
            aBox.mid = float((W - aBox.w2) / 2);
            r.setLeft(r.left() + aBox.mid);
            r.setRight(r.right() - aBox.mid);
            break;
        case iaRightBottom:
            aBox.mid = float(W - aBox.w2);
            r.setLeft(r.left() + aBox.mid);
            break;
        }
    }
}

QPainterPath TVLRImage::GetCirclePath(const TVLRImageBox& aBox) {
    QPainterPath path;
    path.addEllipse(aBox.Dest.normalized());
    return path;
}

// --- Screen ---------------------------------------------------------------------------------

void TVLRImage::ReadScreenImage(TVLRDraw& d) {
    const QString folder = ImageFolderPath(*fHost);
    QString path;
    const auto fileWhere = [&]() {
        const TImageFileWhere where = ResolveImageFile(folder, FileName(), path);
        if (where == ifwOutside && !FileName().isEmpty())
            d.AddWarning(ID(), OutsideMessage(FileName()));
        return where;
    };
    bool attempted = false;
    QImage image;
    if (!ImageBytes().isEmpty()) {
        image = DecodeBytes(ImageBytes());
        attempted = true;
        if (image.isNull()) d.AddWarning(ID(), UndecodableMessage(QStringLiteral("of the item")));
    } else if (fileWhere() == ifwInside) {
        image = DecodeFile(path);
        attempted = true;
        if (image.isNull())
            d.AddWarning(ID(), UndecodableMessage(QStringLiteral("\"%1\"").arg(FileName())));
        else if (Embeded())
            // The picture becomes part of the item's saved data; the document is not marked
            // as modified by taking what the user already chose.
            SetImageBytes(EncodePng(image));
    }
    if (attempted) {
        LImage = image;
        fFiltered = QImage();
        SetImgSize(image.width(), image.height());
    } else {
        SetImgSize(0, 0);
    }
    SetNeedRead(false);
}

QImage TVLRImage::Filtered() {
    if (Filter() == ifNone || size_t(Filter()) >= FiltersSkia.size()) return LImage;
    if (fFiltered.isNull() || fFilteredBy != Filter()) {
        fFiltered = KVTApplyColorMatrix(LImage, FiltersSkia[Filter()].Matrix);
        fFilteredBy = Filter();
        ImageWork().Filters.fetch_add(1, std::memory_order_relaxed);
    }
    return fFiltered;
}

void TVLRImage::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    TVLRPaint& p = *d.kP;
    p.ClearDash();
    p.SetStyle(psFill);
    p.SetAntiAlias(true);
    p.SetStrokeWidth(0);
    if (LImage.isNull() || NeedRead()) ReadScreenImage(d);

    if (ImgWidth() >= 1 && ImgHeight() >= 1 && !LImage.isNull()) {
        const bool turned = GetAngle() == ag90 || GetAngle() == ag270;
        const int32_t w = turned ? ImgHeight() : ImgWidth();
        const int32_t h = turned ? ImgWidth() : ImgHeight();
        SetImgAngSize(w, h);
        TVLRImageBox box = DrawRect(d, false);

        const float r = GetDrawRadio();
        const float rx = float(double(r) * d.Dpix() / 25.4),
                    ry = float(double(r) * d.Dpiy() / 25.4);
        const auto rect = [&](const QRectF& q) {
            if (r != 0)
                d.kC->DrawRoundRect(q, rx, ry, p);
            else
                d.kC->DrawRect(q, p);
        };
        const float sw = BasePtoY(GetPenWidth(), d);
        const bool filled = GetFilled() && Alpha() != 0;
        switch (Frame()) {
        case pfNone:
            if (d.State() == dsLabel && State() == isNormal) {
                const float gw = BasePtoY(0.1f, d);
                p.SetColor(0xFFC0C0C0u);
                p.SetStyle(psStroke);
                p.SetStrokeWidth(gw);
                rect(Shrunk(box.Dest, gw / 2));
                p.SetStrokeWidth(0);
            }
            break;
        case pfRectangle:
            if (!filled) {
                if (GetPenWidth() > 0) {
                    p.SetColor(GetColor());
                    p.SetStyle(psStroke);
                    p.SetStrokeWidth(sw);
                    rect(Shrunk(box.Dest, sw / 2));
                }
            } else {
                p.SetColor(GetBackColor());
                p.SetStyle(psFill);
                rect(box.Dest);
                if (GetPenWidth() > 0) {
                    p.SetColor(GetColor());
                    p.SetStyle(psStroke);
                    p.SetStrokeWidth(sw);
                    rect(box.Dest);
                }
            }
            break;
        case pfCircle:
        case pfCropCircle:
            if (filled) {
                p.SetColor(GetBackColor());
                p.SetStyle(psFill);
                d.kC->DrawOval(box.Dest, p);
            }
            if (GetPenWidth() > 0) {
                p.SetColor(GetColor());
                p.SetStyle(psStroke);
                p.SetStrokeWidth(sw);
                d.kC->DrawOval(box.Dest, p);
            }
            break;
        }

        const QImage picture = Filtered();
        d.kC->Save();
        try {
            AdjustDrawRect(box, d, true, w, h);
            AdjustDrawRect(box, d, false, w, h);
            if (Frame() == pfCropCircle) d.kC->ClipPath(GetCirclePath(box), true);
            const QRectF& dest = box.Dest;
            if (GetAngle() == ag0) {
                box.Drw = dest;
            } else {
                const double W = dest.width(), H = dest.height();
                d.kC->Translate(float(dest.center().x()), float(dest.center().y()));
                d.kC->Rotate(float(-AngleDegrees(GetAngle())));
                box.Drw = turned ? QRectF(-H / 2, -W / 2, H, W) : QRectF(-W / 2, -H / 2, W, H);
            }
            d.kC->DrawImageRect(picture, QRectF(picture.rect()), box.Drw, p);
        } catch (...) {
            d.kC->Restore();
            throw;
        }
        d.kC->Restore();
    }

    if (aIsData && d.State() == dsLabel)
        DrawData(d, ScreenX(GetPoint(1), d), ScreenY(GetPoint(1), d));
}

// --- Paper ----------------------------------------------------------------------------------

QImage TVLRImage::PaperImage(TVLRDraw& d) {
    if (!FillName().isEmpty()) {
        // Each label its own record's picture, decoded here and kept nowhere.
        QByteArray bytes;
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadWrite);
        try {
            if (!fHost->DataGraphic(FillName(), &stream)) return QImage();
        } catch (const std::exception& e) {
            d.AddWarning(ID(), QString::fromUtf8(e.what()));
            return QImage();
        }
        QImage image = DecodeBytes(bytes);
        if (image.isNull() && !bytes.isEmpty())
            d.AddWarning(ID(),
                         UndecodableMessage(QStringLiteral("of field \"%1\"").arg(FillName())));
        return image;
    }

    // Unbound: the same source gives the same pixels on every label.
    QByteArray key;
    QString path;
    const bool fromBytes = Embeded() && !ImageBytes().isEmpty();
    if (fromBytes) {
        key = QByteArrayLiteral("B") + ImageBytes();
    } else {
        const TImageFileWhere where = ResolveImageFile(ImageFolderPath(*fHost), FileName(), path);
        if (where == ifwOutside && !FileName().isEmpty())
            d.AddWarning(ID(), OutsideMessage(FileName()));
        if (where != ifwInside) return QImage();
        const QFileInfo info(path);
        key = QByteArrayLiteral("F") + path.toUtf8() + '\n' + QByteArray::number(info.size()) +
              '\n' + QByteArray::number(info.lastModified().toMSecsSinceEpoch());
    }
    std::lock_guard<std::mutex> lock(fPaperLock);
    if (key != fPaperKey) {
        fPaperImage = fromBytes ? DecodeBytes(ImageBytes()) : DecodeFile(path);
        fPaperKey = key;
    }
    if (fPaperImage.isNull())
        d.AddWarning(ID(), fromBytes
                               ? UndecodableMessage(QStringLiteral("of the item"))
                               : UndecodableMessage(QStringLiteral("\"%1\"").arg(FileName())));
    return fPaperImage;
}

void TVLRImage::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    QImage image = PaperImage(d);
    int32_t w = image.width(), h = image.height();
    if (w < 1 || h < 1) return;
    TVLRImageBox box = DrawRect(d, true);

    d.aP->SetColor(AlphaColorToGPColor(GetColor()));
    d.aP->SetWidth(d.DrawBasePtoX(GetPenWidth()));
    d.aP->SetDashStyle(gdsSolid);
    d.aB->SetColor(AlphaColorToGPColor(GetBackColor()));
    switch (Frame()) {
    case pfRectangle:
        if (GetDrawRadio() <= 0) {
            if (GetFilled()) d.aG->FillRectangle(*d.aB, box.Dest);
            if (GetPenWidth() > 0) d.aG->DrawRectangle(*d.aP, box.Dest);
        } else {
            const QPainterPath path =
                CornerPath(box.Dest, 2.0 * double(GetDrawRadio()) * double(d.MMyToPto()));
            if (GetFilled()) d.aG->FillPath(*d.aB, path);
            if (GetPenWidth() > 0) d.aG->DrawPath(*d.aP, path);
        }
        break;
    case pfCircle:
    case pfCropCircle:
        if (GetFilled()) d.aG->FillEllipse(*d.aB, box.Dest);
        if (GetPenWidth() > 0) d.aG->DrawEllipse(*d.aP, box.Dest);
        break;
    case pfNone: break;
    }

    if (GetAngle() == ag90 || GetAngle() == ag270) std::swap(w, h);
    AdjustDrawRect(box, d, true, w, h);
    // With pixel filters the round crop is the picture's own transparency, not a clip.
    const bool pixels = d.PaperProfile.PixelPictureFilters;
    const bool clip = Frame() == pfCropCircle && !pixels;
    // The round clip replaces the clip for the picture only; the label's own comes back after.
    const int saved = clip ? d.aG->Save() : 0;
    if (clip) d.aG->SetClip(GetCirclePath(box));
    AdjustDrawRect(box, d, false, w, h);
    // Turned clockwise by the rest of the full turn: the same result as the screen's
    // anticlockwise canvas turn.
    if (GetAngle() != ag0)
        image = image.transformed(QTransform().rotate(360.0 - AngleDegrees(GetAngle())));
    const QRectF src(0, 0, image.width(), image.height());
    const bool filtered = Filter() == ifGrayScale || Filter() == ifBlackWhite;
    if (pixels) {
        // A copy of the decoded picture (the cache keeps the unfiltered pixels), with straight
        // alpha: white written over a half-transparent premultiplied pixel would be brighter
        // than white.
        if (filtered || Frame() == pfCropCircle)
            image = image.convertToFormat(QImage::Format_ARGB32);
        if (Filter() == ifGrayScale) ConvertGrayScale(image);
        if (Filter() == ifBlackWhite) ConvertBlackWhite(image, 128);
        if (Frame() == pfCropCircle) ApplyCircularMask(image);
        d.aG->DrawImage(image, box.Dest, src);
    } else if (filtered) {
        const TVLRColorMatrix m = FilterColorMatrix(Filter());
        d.aG->DrawImage(image, box.Dest, src, &m);
    } else {
        d.aG->DrawImage(image, box.Dest, src);
    }
    if (clip) d.aG->Restore(saved);
}

} // namespace kvt
