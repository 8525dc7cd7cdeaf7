// The image's SVG output: the filter definitions, the frame, the clip path of a cropping circle
// and the picture, embedded as a data URI or referred to in the image folder. Lengths are
// millimetres at the drawing scale.

#include "core/document/files/ImageFiles.h"
#include "core/document/items/ItemHost.h"
#include "core/foundation/ExSVG.h"
#include "core/items/Image.h"
#include "core/items/ItemKind.h"
#include "core/rtl/Base64.h"

#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

// A box in millimetres.
struct TBoxMM {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    double Width() const { return Right - Left; }
    double Height() const { return Bottom - Top; }
    void Deflate(double d) {
        Left += d;
        Top += d;
        Right -= d;
        Bottom -= d;
    }
};

// Appends a colour filter's definition unless the export holds it already; returns the
// picture's attribute that uses it.
QString AddFilter(QStringList& aDefs, const QString& aId, const QString& aValues) {
    const QString open = QStringLiteral(" <filter id=\"") + aId + QStringLiteral("\">");
    if (!aDefs.contains(open)) {
        aDefs.append(open);
        aDefs.append(QStringLiteral("  <feColorMatrix type=\"matrix\" values=\"") + aValues +
                     QStringLiteral("\" />"));
        aDefs.append(QStringLiteral(" </filter>"));
    }
    return QStringLiteral(" filter=\"url(#") + aId + QStringLiteral(")\" ");
}

// The part of the box that a picture of aImgW x aImgH pixels fills with its aspect kept.
void FitAspect(TBoxMM& P, int32_t aImgW, int32_t aImgH, TKVTImgAlign aAlign) {
    const auto share = [aAlign](double& aLow, double& aHigh, double e) {
        switch (aAlign) {
        case iaLeftTop: aHigh -= e; break;
        case iaRightBottom: aLow += e; break;
        default:
            aLow += e / 2;
            aHigh -= e / 2;
            break;
        }
    };
    if (P.Width() / P.Height() > static_cast<double>(aImgW) / aImgH)
        share(P.Left, P.Right, P.Width() - P.Height() * aImgW / aImgH);
    else
        share(P.Top, P.Bottom, P.Height() - P.Width() * aImgH / aImgW);
}

} // namespace

void TVLRBaseImage::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                             float aScale, bool aFlag) {
    QString filter;
    switch (fFilter) {
    case ifGrayScale:
        filter = AddFilter(aDefs, QStringLiteral("grayFilter"),
                           QStringLiteral("0.3333 0.3333 0.3333 0 0 0.3333 0.3333 0.3333 0 0 "
                                          "0.3333 0.3333 0.3333 0 0 0 0 0 1 0"));
        break;
    case ifBlackWhite:
        filter =
            AddFilter(aDefs, QStringLiteral("bwFilter"),
                      QStringLiteral("1.5 1.5 1.5 0 0 1.5 1.5 1.5 0 0 1.5 1.5 1.5 0 0 0 0 0 1 0"));
        break;
    default: break;
    }
    // Without the picture's size nothing can be placed.
    if (fImgWidth < 1 || fImgHeight < 1) return;

    const auto v = [&](double mm) { return SvgCoord(static_cast<float>(mm), aScale, aMode); };
    const double x1 = GetPointMMX(1), y1 = GetPointMMY(1), x2 = GetPointMMX(2), y2 = GetPointMMY(2);
    const TBoxMM B{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    const double inset = PenWidth() / 2.0 + FromBase(fPadding);
    const QString stroke = TExSVG::GetLineColor(fColor) + QStringLiteral(" stroke-width=\"") +
                           SvgPenWidth(*this, aScale) + QStringLiteral("\"/>");
    QString frame;
    TBoxMM P = B;
    switch (fFrame) {
    case pfRectangle: {
        const QString rx =
            fRadio != 0 ? QStringLiteral(" rx=\"") +
                              TExSVG::GetValUnit(FromBase(fRadio), aScale, unMM, svCurUnitNoMed) +
                              QStringLiteral("\" ")
                        : QString();
        frame = QStringLiteral("<rect x=\"") + v(B.Left) + QStringLiteral("\" y=\"") + v(B.Top) +
                QStringLiteral("\" width=\"") + v(B.Width()) + QStringLiteral("\" height=\"") +
                v(B.Height()) + QStringLiteral("\" ") + rx +
                (fFill ? TExSVG::GetFillColor(fBackColor, true) + u' '
                       : QStringLiteral(" fill=\"none\" ")) +
                stroke;
        P.Deflate(inset);
        break;
    }
    case pfCircle:
    case pfCropCircle: {
        const double d = std::min(B.Width(), B.Height());
        TBoxMM S;
        if (B.Width() > B.Height()) {
            S.Left = B.Left + B.Width() / 2 - d / 2;
            S.Top = B.Top;
        } else {
            S.Left = B.Left;
            S.Top = B.Top + B.Height() / 2 - d / 2;
        }
        S.Right = S.Left + d;
        S.Bottom = S.Top + d;
        const double cx = S.Left + d / 2, cy = S.Top + d / 2, r = d / 2;
        const QString circle = QStringLiteral("<circle cx=\"") + v(cx) +
                               QStringLiteral("\" cy=\"") + v(cy) + QStringLiteral("\" r=\"") +
                               v(r) + QStringLiteral("\" ");
        if (fFill)
            frame = circle + TExSVG::GetFillColor(fBackColor, true) + u' ' + stroke;
        else if (fPenWidth > 0)
            frame = circle + QStringLiteral("fill=\"none\" ") + stroke;
        if (fFrame == pfCircle) {
            const double h = r * std::sqrt(2.0) / 2;
            P = {cx - h, cy - h, cx + h, cy + h};
        } else {
            P = S;
        }
        P.Deflate(inset);
        break;
    }
    default: break; // no frame, and no padding either
    }

    QString clip;
    if (fFrame == pfCropCircle) {
        const QString id = QString::number(fInID);
        aDefs.append(QStringLiteral("<clipPath id=\"circle") + id + QStringLiteral("\">"));
        aDefs.append(QStringLiteral(" <circle cx=\"") + v(P.Left + P.Width() / 2) +
                     QStringLiteral("\" cy=\"") + v(P.Top + P.Height() / 2) +
                     QStringLiteral("\" r=\"") + v(P.Width() / 2) + QStringLiteral("\" />"));
        aDefs.append(QStringLiteral("</clipPath>"));
        clip = QStringLiteral(" clip-path=\"url(#circle") + id + QStringLiteral(")\"");
    }

    // A picture not fitted here is stretched to its box: SVG viewers would otherwise fit it
    // themselves, centred.
    QString stretch;
    if (fAspectRatio)
        FitAspect(P, fImgWidth, fImgHeight, fImgAlign);
    else
        stretch = QStringLiteral(" preserveAspectRatio=\"none\"");

    QString href;
    if (fEmbeded && !fArrayB.isEmpty()) {
        href = QStringLiteral("data:image/") + GetImageType() + QStringLiteral(";base64,") +
               Base64Encode(fArrayB);
    } else {
        // A name leading out of the image folder is no picture of this document.
        QString resolved;
        if (ResolveImageFile(ImageFolderPath(*fHost), fFile, resolved) == ifwOutside) {
            if (!frame.isEmpty()) aBody.append(frame);
            return;
        }
        // Folder and file are user text inside an attribute. An empty folder (the program's
        // own) gives the bare name rather than a path from the root.
        QString folder = fHost->ImageFolder();
        if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\')) folder += u'/';
        href = TExSVG::ScapeText(folder + fFile);
    }
    if (!frame.isEmpty()) aBody.append(frame);
    aBody.append(QStringLiteral("<image") + GetSVGID(aFlag) + QStringLiteral(" href=\"") + href +
                 QStringLiteral("\" x=\"") + v(P.Left) + QStringLiteral("\" y=\"") + v(P.Top) +
                 QStringLiteral("\" width=\"") + v(P.Width()) + QStringLiteral("\" height=\"") +
                 v(P.Height()) + QStringLiteral("\"") + stretch + clip + filter +
                 QStringLiteral("/>"));
}

} // namespace kvt
