#include "draw/canvas/PaperFace.h"

#include "core/foundation/Units.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/FontFace.h"
#include "draw/canvas/RecordingFaces.h"

namespace kvt {

namespace {

QString Hex(uint32_t c) {
    return QStringLiteral("#%1").arg(c, 8, 16, QLatin1Char('0')).toUpper();
}

const char* CapName(TVLRLineCap c) {
    switch (c) {
    case lcFlat: return "flat";
    case lcSquare: return "square";
    case lcRound: return "round";
    case lcTriangle: return "triangle";
    }
    return "?";
}

} // namespace

std::vector<float> TVLRPen::EffectiveDash() const {
    switch (fDashStyle) {
    case gdsSolid: return {};
    case gdsDash: return {3, 1};
    case gdsDot: return {1, 1};
    case gdsDashDot: return {3, 1, 1, 1};
    case gdsDashDotDot: return {3, 1, 1, 1, 1, 1};
    case gdsCustom: return fDashPattern;
    }
    return {};
}

QString TVLRPen::Describe() const {
    QString dash = QStringLiteral("-");
    const std::vector<float> d = EffectiveDash();
    if (!d.empty()) {
        QStringList parts;
        for (float v : d)
            parts << KVTOpNumber(v);
        dash = parts.join(QLatin1Char(',')) + QLatin1Char('@') + KVTOpNumber(fDashOffset);
    }
    const char* join = fJoin == ljMiter ? "miter" : fJoin == ljBevel ? "bevel" : "round";
    return QStringLiteral("pen=%1 width=%2 dash=%3 caps=%4,%5 join=%6 miter=%7 align=%8")
        .arg(Hex(fColor), KVTOpNumber(fWidth), dash, QLatin1String(CapName(fStartCap)),
             QLatin1String(CapName(fEndCap)), QLatin1String(join), KVTOpNumber(fMiter),
             QLatin1String(fAlignment == paCenter ? "center" : "inset"));
}

QString TVLRBrush::Describe() const {
    return QStringLiteral("brush=%1").arg(Hex(fColor));
}

double TVLRGdiFont::EmHeight() const {
    if (Height < 0) return -static_cast<double>(Height);
    if (Height == 0) return 0.0;
    const auto face = KVTFontFace(Name, Bold(), Italic);
    return Height * face->UnitsPerEm() / face->Cell();
}

QString TVLRGdiFont::Describe() const {
    return QStringLiteral("font=\"%1\" height=%2 weight=%3 italic=%4 underline=%5 strikeout=%6 "
                          "esc=%7 color=%8")
        .arg(Name, QString::number(Height), QString::number(Weight),
             QString::number(Italic ? 1 : 0), QString::number(Underline ? 1 : 0),
             QString::number(StrikeOut ? 1 : 0), QString::number(Escapement), Hex(Color));
}

int32_t TVLRTextCanvas::TextWidth(const QString& text) const {
    const auto face = KVTFontFace(Font.Name, Font.Bold(), Font.Italic);
    return ClampInt32(Round(face->Advance(text) * Font.EmHeight() / face->UnitsPerEm()));
}

int32_t TVLRTextCanvas::TextHeight(const QString&) const {
    const auto face = KVTFontFace(Font.Name, Font.Bold(), Font.Italic);
    const double s = Font.EmHeight() / face->UnitsPerEm();
    return ClampInt32(Round(face->WinAscent() * s) + Round(face->WinDescent() * s));
}

QSize TVLRTextCanvas::TextExtent(const QString& text) const {
    return QSize(TextWidth(text), TextHeight(text));
}

} // namespace kvt
