#include "draw/mcp/ToolNames.h"

#include "core/foundation/ItemKindList.h"

namespace kvt {

namespace {

template <typename T> struct TNamed {
    const char* Name;
    T Value;
};

template <typename T, size_t N>
T FromTable(const TNamed<T> (&aTable)[N], const QString& aName, T aDefault) {
    const QString n = aName.trimmed().toLower();
    for (const auto& e : aTable)
        if (n == QLatin1String(e.Name)) return e.Value;
    return aDefault;
}

QStringList Names(std::initializer_list<const char*> aNames) {
    QStringList list;
    for (const char* n : aNames)
        list << QString::fromLatin1(n);
    return list;
}

const TNamed<TKVTUnits> kUnits[] = {{"mm", unMM}, {"inch", unINCH}, {"cm", unCM}, {"dm", unDM},
                                    {"m", unM},   {"ft", unFt},     {"yd", unYd}};
const TNamed<TKVTEditorMode> kModes[] = {{"labelling", emLabelling},
                                         {"flowchart", emFlowChart},
                                         {"drawing", emDrawing},
                                         {"interactive", emInteractive},
                                         {"flow", emFlowChart}};
const TNamed<TKVTFlowType> kFlows[] = {{"terminator", ftTerminator},
                                       {"process", ftProcess},
                                       {"document", ftDocument},
                                       {"multidocument", ftMultiDocument},
                                       {"decision", ftDecision},
                                       {"data", ftData},
                                       {"database", ftDatabase},
                                       {"predefined", ftPredefined},
                                       {"manualinput", ftManualInput},
                                       {"manualoperation", ftManualOperation},
                                       {"preparation", ftPreparation},
                                       {"ellipse", ftEllipse},
                                       {"start", ftStart},
                                       {"step", ftStep},
                                       {"end", ftEnd},
                                       {"stop", ftEnd}};
const TNamed<TKVLinkType> kLinks[] = {{"direct", ltDirLine},
                                      {"lrtb", ltLeftRightTopBottom},
                                      {"tblr", ltTopBottomLeftRight},
                                      {"step", ltStepLineTwoPto},
                                      {"arc", ltArc},
                                      {"curve", ltCurve},
                                      {"polyline", ltPolyline},
                                      {"round", ltRoundCorner}};
const TNamed<TKVTBarType> kBarsRead[] = {{"ean13", btEAN13},
                                         {"ean8", btEAN8},
                                         {"upca", btUPCA},
                                         {"code39", btCODE39},
                                         {"code128", btCODE128AUTO},
                                         {"code128a", btCODE128A},
                                         {"code128b", btCODE128B},
                                         {"code128c", btCODE128C},
                                         {"codabar", btCODABAR},
                                         {"code93", btCODE93},
                                         {"itf", btINTER_25},
                                         {"postnet", btPOSTNET},
                                         {"msi", btMSI}};
const TNamed<TKVLineType> kLineTypes[] = {{"solid", iiSolid},
                                          {"dashed", ii0505},
                                          {"dotted", ii11},
                                          {"dashdot", ii21},
                                          {"dashdotdot", ii22}};
const TNamed<TKVTTermType> kTerms[] = {{"none", ttNone},
                                       {"circle", ttCircle},
                                       {"fillcircle", ttFillCircle},
                                       {"arrow", ttArrow},
                                       {"fillarrow", ttFillArrow},
                                       {"square", ttSquare},
                                       {"fillsquare", ttFillSquare},
                                       {"rhombus", ttRhombus},
                                       {"fillrhombus", ttFillRhombus},
                                       {"cross", ttCross}};
const TNamed<TKVTTextPos> kTextPos[] = {{"above", tpAbove},     {"below", tpBelow},
                                        {"middle", tpMiddle},   {"middleremove", tpMiddleRemove},
                                        {"horizontal", tpHorz}, {"vertical", tpVert}};
const TNamed<TKVTHorzAlign> kHorz[] = {
    {"left", haLeft}, {"right", haRight}, {"justify", haJustify}};
const TNamed<TKVTVertAlign> kVert[] = {{"top", vaTop}, {"bottom", vaBottom}};
const TNamed<TKVTExportSVG> kSvg[] = {{"current_unit", svCurrentUnit},
                                      {"no_measures", svCurUnitNoMed},
                                      {"factor", svFactor},
                                      {"factor_px", svFactorPx}};
const TNamed<TKVTMapProvider> kProviders[] = {{"openstreetmap", mpOpenStreetMap},
                                              {"cartodb", mpCartoDB},
                                              {"cartodark", mpCartoDark},
                                              {"cartovoyager", mpCartoVoyager},
                                              {"esri", mpESRI},
                                              {"opentopo", mpOpenTopo},
                                              {"sigpac", mpSIGPAC},
                                              {"ignbase", mpIGNBase},
                                              {"ignpnoa", mpIGNPNOA},
                                              {"googleroad", mpGoogleRoad},
                                              {"googlesatellite", mpGoogleSatellite},
                                              {"googleterrain", mpGoogleTerrain},
                                              {"googlehybrid", mpGoogleHybrid},
                                              {"heremaps", mpHereMapsSatellite}};

} // namespace

TKVTUnits UnitsFromName(const QString& aName) {
    return FromTable(kUnits, aName, unMM);
}

QString UnitsName(TKVTUnits aValue) {
    for (const auto& e : kUnits)
        if (e.Value == aValue) return QString::fromLatin1(e.Name);
    return QStringLiteral("mm");
}

TKVTEditorMode EditorModeFromName(const QString& aName) {
    return FromTable(kModes, aName, emLabelling);
}

QString EditorModeName(TKVTEditorMode aValue) {
    for (const auto& e : kModes)
        if (e.Value == aValue) return QString::fromLatin1(e.Name);
    return QStringLiteral("labelling");
}

TKVTFlowType FlowTypeFromName(const QString& aName) {
    return FromTable(kFlows, aName, ftProcess);
}
TKVLinkType LinkTypeFromName(const QString& aName) {
    return FromTable(kLinks, aName, ltDirLine);
}
TKVTBarType BarTypeFromName(const QString& aName) {
    return FromTable(kBarsRead, aName, btCODE128AUTO);
}

QString BarTypeName(TKVTBarType aValue) {
    static const char* const names[] = {
        "EAN13",        "EAN8",     "UPCA",     "UPCE0",    "CODE39",  "CODE39EX",
        "CODE93",       "CODE93EX", "CODABAR",  "EAN128A",  "EAN128B", "EAN128C",
        "EAN128AUTO",   "CODE128A", "CODE128B", "CODE128C", "CODE128", "ITF",
        "INDUSTRIAL25", "MATRIX25", "CODE11",   "MSI",      "POSTNET"};
    const auto i = static_cast<size_t>(aValue);
    return i < std::size(names) ? QString::fromLatin1(names[i]) : QStringLiteral("UNKNOWN");
}

TKVLineType LineTypeFromName(const QString& aName) {
    return FromTable(kLineTypes, aName, iiSolid);
}
TKVTTermType TermTypeFromName(const QString& aName) {
    return FromTable(kTerms, aName, ttNone);
}
TKVTTextPos TextPosFromName(const QString& aName) {
    return FromTable(kTextPos, aName, tpAbove);
}
TKVTHorzAlign HorzAlignFromName(const QString& aName) {
    return FromTable(kHorz, aName, haCenter);
}
TKVTVertAlign VertAlignFromName(const QString& aName) {
    return FromTable(kVert, aName, vaCenter);
}
TKVTExportSVG SvgExportTypeFromName(const QString& aName) {
    return FromTable(kSvg, aName, svCurrentUnit);
}
TKVTMapProvider MapProviderFromName(const QString& aName) {
    return FromTable(kProviders, aName, mpOpenStreetMap);
}

QString ItemTypeName(TKVTItemType aValue) {
    const TVLRItemKind* kind = ItemKindEntry(aValue);
    return QString::fromLatin1(kind ? kind->McpName : "unknown");
}

const QStringList& UnitsNames() {
    static const QStringList names = Names({"mm", "inch", "cm", "dm", "m", "ft", "yd"});
    return names;
}
const QStringList& EditorModeNames() {
    static const QStringList names = Names({"labelling", "flowchart", "drawing", "interactive"});
    return names;
}
const QStringList& LineTypeNames() {
    static const QStringList names = Names({"solid", "dashed", "dotted", "dashdot", "dashdotdot"});
    return names;
}
const QStringList& TermTypeNames() {
    static const QStringList names =
        Names({"none", "circle", "fillcircle", "arrow", "fillarrow", "square", "fillsquare",
               "rhombus", "fillrhombus", "cross"});
    return names;
}
const QStringList& TextPosNames() {
    static const QStringList names =
        Names({"above", "below", "middle", "middleremove", "horizontal", "vertical"});
    return names;
}
const QStringList& BarTypeNames() {
    static const QStringList names =
        Names({"EAN13", "EAN8", "UPCA", "CODE39", "CODE128", "CODE128A", "CODE128B", "CODE128C",
               "CODABAR", "CODE93", "ITF", "POSTNET", "MSI"});
    return names;
}
const QStringList& MapProviderNames() {
    static const QStringList names =
        Names({"openstreetmap", "cartodb", "cartodark", "cartoVoyager", "esri", "opentopo",
               "sigpac", "ignbase", "ignpnoa", "googleroad", "googlesatellite", "googleterrain",
               "googlehybrid", "heremaps"});
    return names;
}

bool IsKnownName(const QStringList& aNames, const QString& aName) {
    return aNames.contains(aName.trimmed(), Qt::CaseInsensitive);
}

} // namespace kvt
