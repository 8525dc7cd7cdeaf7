// The poly-text item's SVG: the frame, then the text line, the linear code or the 2D modules.

#include "core/barcodes/Barcode1D.h"
#include "core/barcodes/CodeItem.h"
#include "core/barcodes/PolyText.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/Placement.h"
#include "core/foundation/Units.h"

namespace kvt {

void TVLRBasePoly::WriteSVG(QStringList&, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                            bool aFlag) {
    if (fPenWidth > 0 || fFill) {
        const auto v = [&](int64_t base) { return TExSVG::GetVal(MM(base), aScale, aMode); };
        const QString radio =
            fRadio != 0 ? QStringLiteral(" rx=\"") +
                              TExSVG::GetValUnit(GetRadio(), aScale, unMM, svCurUnitNoMed) +
                              QStringLiteral("\" ")
                        : QStringLiteral(" ");
        aBody << QStringLiteral("<rect x=\"") + v(fBoundsRect.Left) + QStringLiteral("\" y=\"") +
                     v(fBoundsRect.Top) + QStringLiteral("\" width=\"") +
                     v(fBoundsRect.GetWidth()) + QStringLiteral("\" height=\"") +
                     v(fBoundsRect.GetHeight()) + QStringLiteral("\" ") + radio +
                     (fFill ? TExSVG::GetFillColor(fBackColor, true)
                            : QStringLiteral(" fill=\"none\" ")) +
                     TExSVG::GetLineColor(fColor) + QStringLiteral(" stroke-width=\"") +
                     TExSVG::GetValUnit(PenWidth(), aScale, unMM, svCurUnitNoMed) +
                     QStringLiteral("\"/>");
    }
    switch (fType) {
    case poText: SvgText(aBody, aMode, aScale, aFlag); break;
    case poBarcode: {
        if (!fIsValid) break;
        const TBarSymbol symbol =
            TBarcode::Encode(fCode, fCodeType, fCheckSum, IsGs1Type(fCodeType), fShowNumber);
        const bool upright = fAngle == ag0 || fAngle == ag180;
        const int64_t length = upright ? fBoundsRect.GetWidth() : fBoundsRect.GetHeight();
        aBody << TExSVG::Barcode(*this, fColor, static_cast<int32_t>(length),
                                 static_cast<int32_t>(DocDrawScale()), symbol.Text, symbol.Pattern,
                                 aScale, GetPointMMX(1), GetPointMMY(1), GetPaddingX(),
                                 GetPaddingY(), fRatio, aMode);
        break;
    }
    case poQR:
    case poDataMatrix: SvgModules(aBody, aMode, aScale); break;
    }
}

void TVLRBasePoly::SvgText(QStringList& aBody, TKVTExportSVG aMode, float aScale, bool aWithID) {
    static const QString kBaseline[] = {QStringLiteral("alignment-baseline=\"text-before-edge\" "),
                                        QStringLiteral("alignment-baseline=\"central\" "),
                                        QStringLiteral("alignment-baseline=\"text-after-edge\" ")};
    const QString attrs = QStringLiteral(" text-anchor=\"start\" ") +
                          (fVertAlign <= vaBottom ? kBaseline[fVertAlign] : QString());
    const double s = double(DocDrawScale()) * 1000.0;
    float x = GetPointMMX(1), y = GetPointMMY(1);
    float offX = 0, offY = 0;
    AdjustPos(static_cast<float>(fPaddingX / s), static_cast<float>(fPaddingY / s), fHorzAlign,
              fVertAlign, fAngle, offX, offY);
    x += offX;
    y += offY;
    double d = 0;
    for (const auto& e : fItems)
        d += e->BaseWidth();
    const float a = fHorzAlign == haRight    ? static_cast<float>(d / s)
                    : fHorzAlign == haCenter ? static_cast<float>(d / s / 2)
                                             : 0.0f;
    // Back along the writing direction by the alignment share, then forward element by element.
    const auto advance = [&](float by) {
        switch (fAngle) {
        case ag0: x += by; break;
        case ag90: y -= by; break;
        case ag180: x -= by; break;
        case ag270: y += by; break;
        }
    };
    advance(-a);
    const QString id = GetSVGID(aWithID);
    for (const auto& e : fItems) {
        const QString sx = TExSVG::GetVal(x, aScale, aMode), sy = TExSVG::GetVal(y, aScale, aMode);
        QString turn;
        if (fAngle != ag0)
            turn = QStringLiteral(" transform=\"rotate(-%1 ").arg(int(fAngle) * 90) + sx + u' ' +
                   sy + QStringLiteral(")\"");
        const float size = static_cast<float>(e->FontHeight() * e->Ratio());
        aBody << QStringLiteral("<text") + id + QStringLiteral(" x=\"") + sx +
                     QStringLiteral("\" y=\"") + sy + QStringLiteral("\" font-family=\"") +
                     TExSVG::ScapeText(e->FontName()) +
                     TExSVG::GetTextStyle(e->Bold(), e->Italic(), e->Underline()) +
                     QStringLiteral("\" font-size=\"") + TExSVG::GetVal(size, aScale, aMode) +
                     QStringLiteral("\" ") + TExSVG::GetFillColor(e->FontColor(), true) +
                     QStringLiteral(" xml:space=\"preserve\"") + attrs + turn + u'>' +
                     TExSVG::ScapeText(e->GetResText()) + QStringLiteral("</text>");
        advance(static_cast<float>(e->BaseWidth() / s));
    }
}

void TVLRBasePoly::SvgModules(QStringList& aBody, TKVTExportSVG aMode, float aScale) {
    float w = MM(fBoundsRect.GetWidth()), h = MM(fBoundsRect.GetHeight());
    if (fAngle == ag90 || fAngle == ag270) std::swap(w, h);
    const TPointF p1{GetPointMMX(1), GetPointMMY(1)};
    float x0 = p1.X, y0 = p1.Y;
    DrawPos(x0, y0, p1.X, p1.Y, GetPaddingX(), GetPaddingY(), w, h, fHorzAlign, fVertAlign, ag0);
    // Only a grid that matches its row and column counts is drawn.
    const bool qr = fType == poQR;
    if (qr &&
        (fDataQR.size() != size_t(fCols) || (fCols > 0 && fDataQR.front().size() != size_t(fRows))))
        return;
    if (!qr && fDataM.size() != size_t(fRows) * size_t(fCols)) return;
    SvgCodeGrid(
        aBody, fCols, fRows,
        [&](int32_t c, int32_t r) {
            return qr ? bool(fDataQR[size_t(c)][size_t(r)])
                      : fDataM[size_t(r) * size_t(fCols) + size_t(c)] == 1;
        },
        TPointF{x0, y0}, GetBarWidth(), GetBarHeight(), p1, fAngle, fColor, aMode, aScale);
}

} // namespace kvt
