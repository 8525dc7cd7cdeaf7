#include "draw/canvas/ScreenFace.h"

#include "draw/canvas/FontFace.h"
#include "draw/canvas/RecordingFaces.h"

namespace kvt {

namespace {

QString Hex(uint32_t c) {
    return QStringLiteral("#%1").arg(c, 8, 16, QLatin1Char('0')).toUpper();
}

const char* StyleName(TVLRPaintStyle s) {
    switch (s) {
    case psFill: return "fill";
    case psStroke: return "stroke";
    case psStrokeAndFill: return "strokefill";
    }
    return "?";
}
const char* CapName(TVLRStrokeCap c) {
    switch (c) {
    case scButt: return "butt";
    case scRound: return "round";
    case scSquare: return "square";
    }
    return "?";
}
const char* JoinName(TVLRStrokeJoin j) {
    switch (j) {
    case sjMiter: return "miter";
    case sjRound: return "round";
    case sjBevel: return "bevel";
    }
    return "?";
}

} // namespace

QString TVLRPaint::Describe() const {
    QString dash = QStringLiteral("-");
    if (!fDash.empty()) {
        QStringList parts;
        for (float d : fDash)
            parts << KVTOpNumber(d);
        dash = parts.join(QLatin1Char(',')) + QLatin1Char('@') + KVTOpNumber(fDashPhase);
    }
    return QStringLiteral("color=%1 style=%2 width=%3 cap=%4 join=%5 miter=%6 aa=%7 dash=%8 "
                          "rule=%9")
        .arg(Hex(fColor), QLatin1String(StyleName(fStyle)), KVTOpNumber(fStrokeWidth),
             QLatin1String(CapName(fCap)), QLatin1String(JoinName(fJoin)), KVTOpNumber(fMiter),
             QString::number(fAntiAlias ? 1 : 0), dash,
             QLatin1String(fFillRule == frWinding ? "winding" : "evenodd"));
}

float TVLRFont::MeasureText(const QString& text) const {
    const auto face = KVTFontFace(Family, Bold, Italic);
    return static_cast<float>(face->Advance(text) * Size / face->UnitsPerEm() * ScaleX);
}

float TVLRFont::Ascent() const {
    const auto face = KVTFontFace(Family, Bold, Italic);
    return static_cast<float>(face->WinAscent() * Size / face->UnitsPerEm());
}

float TVLRFont::Descent() const {
    const auto face = KVTFontFace(Family, Bold, Italic);
    return static_cast<float>(face->WinDescent() * Size / face->UnitsPerEm());
}

QString TVLRFont::Describe() const {
    return QStringLiteral("font=\"%1\" size=%2 bold=%3 italic=%4 scalex=%5")
        .arg(Family, KVTOpNumber(Size), QString::number(Bold ? 1 : 0),
             QString::number(Italic ? 1 : 0), KVTOpNumber(ScaleX));
}

TVLRColorMatrix IdentityColorMatrix() {
    return {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
}

} // namespace kvt
