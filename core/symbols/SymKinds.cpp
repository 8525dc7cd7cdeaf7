// One table by kind ordinal drives the binary reader, the JSON reader and the JSON types.

#include "core/symbols/SymGeometry.h"
#include "core/symbols/SymStates.h"

#include <array>

namespace kvt {

namespace {

template <class T> TVLRBaseSym* ReadOf(TVLRBaseLibSymbol* aOwner, int16_t aVersion,
                                       TBinaryReader& bR) {
    return T::Read(aOwner, aVersion, bR);
}

template <class T> constexpr TSymKindInfo Entry(TKVTSymEle aKind, const char* aType, bool aState) {
    return {aKind, aType, aState, &ReadOf<T>, &T::MakeSym};
}

const std::array<TSymKindInfo, KVTSymEleCount> kKinds = {{
    Entry<TVLRSymPenWidth>(syPenW, "PenWidth", true),
    Entry<TVLRSymFill>(syFill, "Fill", true),
    Entry<TVLRSymRoundCap>(syRoundCap, "RoundCap", true),
    Entry<TVLRSymScalePen>(syScalePen, "ScalePen", true),
    Entry<TVLRSymFColor>(syFColor, "ForeColor", true),
    Entry<TVLRSymBColor>(syBColor, "FillColor", true),
    Entry<TVLRSymLineType>(syLineType, "LineType", true),
    Entry<TVLRSymFontColor>(syFontColor, "FontColor", true),
    Entry<TVLRSymFontHeight>(syFontHeight, "FontHeight", true),
    Entry<TVLRSymFontName>(syFontName, "FontName", true),
    Entry<TVLRSymBold>(syFontBold, "Bold", true),
    Entry<TVLRSymItalic>(syFontItalic, "Italic", true),
    Entry<TVLRSymUnderline>(syFontUnderline, "Underline", true),
    Entry<TVLRSymLine>(syLine, "Line", false),
    Entry<TVLRSymCircle>(syCircle, "Circle", false),
    Entry<TVLRSymEllipse>(syEllipse, "Ellipse", false),
    Entry<TVLRSymRect>(syRectangle, "Rectangle", false),
    Entry<TVLRSymPolyline>(syPolyline, "Polyline", false),
    Entry<TVLRSymArc>(syArc, "Arc", false),
    Entry<TVLRSymText>(syText, "Text", false),
    Entry<TVLRSymBezier>(syBezier, "Bezier", false),
    // The path record is read inside a path: it is the one that closes it.
    Entry<TVLRSymPath>(syPath, "Path", false),
    Entry<TVLRSymSector>(sySector, "Sector", false),
    Entry<TVLRSymFontScale>(syFontScale, "FontScale", true),
}};

} // namespace

const TSymKindInfo* SymKindInfo(int32_t aKind) {
    if (aKind < 0 || aKind >= KVTSymEleCount) return nullptr;
    return &kKinds[static_cast<size_t>(aKind)];
}

const TSymKindInfo* SymKindByJson(QStringView aType) {
    for (const TSymKindInfo& info : kKinds)
        if (aType.compare(QLatin1String(info.JsonType), Qt::CaseInsensitive) == 0) return &info;
    return nullptr;
}

const char* SymJsonType(TKVTSymEle aKind) {
    const TSymKindInfo* info = SymKindInfo(aKind);
    return info ? info->JsonType : "";
}

QString SymElementError(TKVTSymEle aKind) {
    return QStringLiteral("%1 element wrong defined").arg(QLatin1String(SymJsonType(aKind)));
}

bool JsonHasKeys(const TJson& aJson, std::initializer_list<const char*> aKeys) {
    for (const char* key : aKeys)
        if (!JsonFind(aJson, key)) return false;
    return true;
}

} // namespace kvt
