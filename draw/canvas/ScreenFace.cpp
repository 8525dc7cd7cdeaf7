#include "draw/canvas/ScreenFace.h"

#include "draw/canvas/FontFace.h"
#include "draw/canvas/RecordingFaces.h"

namespace kvt {

namespace {

QString Hex(uint32_t c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char text[9] = {'#'};
    for (int i = 0; i < 8; ++i)
        text[8 - i] = kDigits[(c >> (4 * i)) & 0xF];
    return QString::fromLatin1(text, 9);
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
    // Appended piece by piece: every recorded operation describes its paint.
    QString s;
    s.reserve(112);
    s += QLatin1StringView("color=") + Hex(fColor);
    s += QLatin1StringView(" style=") + QLatin1StringView(StyleName(fStyle));
    s += QLatin1StringView(" width=") + KVTOpNumber(fStrokeWidth);
    s += QLatin1StringView(" cap=") + QLatin1StringView(CapName(fCap));
    s += QLatin1StringView(" join=") + QLatin1StringView(JoinName(fJoin));
    s += QLatin1StringView(" miter=") + KVTOpNumber(fMiter);
    s += QLatin1StringView(fAntiAlias ? " aa=1 dash=" : " aa=0 dash=");
    if (fDash.empty()) {
        s += QLatin1Char('-');
    } else {
        for (size_t i = 0; i < fDash.size(); ++i) {
            if (i > 0) s += QLatin1Char(',');
            s += KVTOpNumber(fDash[i]);
        }
        s += QLatin1Char('@') + KVTOpNumber(fDashPhase);
    }
    s += QLatin1StringView(fFillRule == frWinding ? " rule=winding" : " rule=evenodd");
    return s;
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
