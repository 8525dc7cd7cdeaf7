#include "draw/mcp/ToolFramework.h"

#include "core/document/Document.h"
#include "core/document/Item.h"
#include "core/mcp/MCPServer.h"
#include "core/rtl/Format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace kvt {

namespace {

QString Quoted(std::string_view aName) {
    return QStringLiteral("Argument \"%1\"")
        .arg(QString::fromUtf8(aName.data(), static_cast<qsizetype>(aName.size())));
}

[[noreturn]] void Refuse(std::string_view aName, const QString& aWhat) {
    throw EMCPToolArgument(Quoted(aName) + QStringLiteral(" must be ") + aWhat);
}

// The member, or nullptr when missing or null.
const TJson* Member(const TJson& aArgs, std::string_view aName) {
    const TJson* m = JsonFind(aArgs, aName);
    return m == nullptr || m->is_null() ? nullptr : m;
}

// A number member, or a text that holds one (C notation, blanks around allowed).
double NumberOf(const TJson& aValue, std::string_view aName, const QString& aWhat) {
    if (aValue.is_number()) return aValue.get<double>();
    if (aValue.is_string()) {
        bool ok = false;
        const double v = FromUtf8(aValue.get<std::string>()).trimmed().toDouble(&ok);
        if (ok) return v;
    }
    Refuse(aName, aWhat);
}

int64_t IntegerOf(const TJson& aValue, std::string_view aName, int64_t aMin, int64_t aMax) {
    const QString range = QStringLiteral("an integer between %1 and %2").arg(aMin).arg(aMax);
    if (aValue.is_number_integer()) {
        if (aValue.is_number_unsigned()) {
            const uint64_t u = aValue.get<uint64_t>();
            if (u > static_cast<uint64_t>(aMax)) Refuse(aName, range);
            return static_cast<int64_t>(u);
        }
        const int64_t v = aValue.get<int64_t>();
        if (v < aMin || v > aMax) Refuse(aName, range);
        return v;
    }
    if (aValue.is_string()) {
        bool ok = false;
        const qlonglong v = FromUtf8(aValue.get<std::string>()).trimmed().toLongLong(&ok);
        if (ok) {
            if (v < aMin || v > aMax) Refuse(aName, range);
            return v;
        }
    }
    // 3.0 is the integer 3; a fraction is no integer.
    const double d = NumberOf(aValue, aName, QStringLiteral("an integer"));
    if (!std::isfinite(d) || d != std::trunc(d)) Refuse(aName, QStringLiteral("an integer"));
    if (d < static_cast<double>(aMin) || d > static_cast<double>(aMax)) Refuse(aName, range);
    return static_cast<int64_t>(d);
}

QString Lower(const QString& aName) {
    return aName.trimmed().toLower();
}

template <typename T> struct TNamed {
    const char* Name;
    T Value;
};

template <typename T, size_t N>
T FromTable(const TNamed<T> (&aTable)[N], const QString& aName, T aDefault) {
    const QString n = Lower(aName);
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

} // namespace

// --- Schema builders ---------------------------------------------------------------------------

TJson SchemaObject() {
    TJson s = TJson::object();
    AddPair(s, "type", "object");
    AddPair(s, "additionalProperties", false);
    return s;
}

namespace {
TJson Typed(const char* aType, const QString& aDescription) {
    TJson s = TJson::object();
    AddPair(s, "type", aType);
    AddPair(s, "description", aDescription);
    return s;
}
} // namespace

TJson SchemaString(const QString& aDescription) {
    return Typed("string", aDescription);
}
TJson SchemaNumber(const QString& aDescription) {
    return Typed("number", aDescription);
}
TJson SchemaInteger(const QString& aDescription) {
    return Typed("integer", aDescription);
}
TJson SchemaBoolean(const QString& aDescription) {
    return Typed("boolean", aDescription);
}

TJson SchemaEnum(const QString& aDescription, const QStringList& aValues) {
    TJson s = Typed("string", aDescription);
    AddPair(s, "enum", JsonStringArray(aValues));
    return s;
}

TJson SchemaArray(const QString& aDescription, const char* aItemType) {
    TJson s = Typed("array", aDescription);
    TJson items = TJson::object();
    AddPair(items, "type", aItemType);
    AddPair(s, "items", std::move(items));
    return s;
}

TJson JsonStringArray(const QStringList& aValues) {
    TJson a = TJson::array();
    for (const QString& v : aValues)
        a.push_back(ToUtf8(v));
    return a;
}

// --- Argument readers ------------------------------------------------------------------------

QString ArgStr(const TJson& aArgs, std::string_view aName, const QString& aDefault) {
    const TJson* m = Member(aArgs, aName);
    if (m == nullptr) return aDefault;
    if (!m->is_string()) Refuse(aName, QStringLiteral("a string"));
    const QString text = FromUtf8(m->get<std::string>());
    return text.isEmpty() ? aDefault : text;
}

float ArgFloat(const TJson& aArgs, std::string_view aName, float aDefault) {
    const TJson* m = Member(aArgs, aName);
    if (m == nullptr) return aDefault;
    const double v = NumberOf(*m, aName, QStringLiteral("a number"));
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX))
        Refuse(aName, QStringLiteral("a number within the 32-bit float range"));
    return static_cast<float>(v);
}

int32_t ArgInt(const TJson& aArgs, std::string_view aName, int32_t aDefault) {
    const TJson* m = Member(aArgs, aName);
    if (m == nullptr) return aDefault;
    return static_cast<int32_t>(IntegerOf(*m, aName, std::numeric_limits<int32_t>::min(),
                                          std::numeric_limits<int32_t>::max()));
}

int64_t ArgInt64(const TJson& aArgs, std::string_view aName, int64_t aDefault) {
    const TJson* m = Member(aArgs, aName);
    if (m == nullptr) return aDefault;
    return IntegerOf(*m, aName, std::numeric_limits<int64_t>::min(),
                     std::numeric_limits<int64_t>::max());
}

bool ArgBool(const TJson& aArgs, std::string_view aName, bool aDefault) {
    const TJson* m = Member(aArgs, aName);
    if (m == nullptr) return aDefault;
    if (m->is_boolean()) return m->get<bool>();
    if (m->is_number()) {
        const double v = m->get<double>();
        if (v == 0) return false;
        if (v == 1) return true;
    }
    if (m->is_string()) {
        const QString t = Lower(FromUtf8(m->get<std::string>()));
        if (t == QLatin1String("true") || t == QLatin1String("1")) return true;
        if (t == QLatin1String("false") || t == QLatin1String("0")) return false;
    }
    Refuse(aName, QStringLiteral("a Boolean (true or false)"));
}

const TJson* ArgArray(const TJson& aArgs, std::string_view aName) {
    const TJson* m = JsonFind(aArgs, aName);
    return m != nullptr && m->is_array() ? m : nullptr;
}

namespace {

// The schema's "minimum" and "maximum" of a number or integer argument.
void CheckBounds(const TJson& aSchema, std::string_view aName, double aValue) {
    const TJson* low = JsonFind(aSchema, "minimum");
    const TJson* high = JsonFind(aSchema, "maximum");
    const bool belowLow = low != nullptr && low->is_number() && aValue < low->get<double>();
    const bool aboveHigh = high != nullptr && high->is_number() && aValue > high->get<double>();
    if (!belowLow && !aboveHigh) return;
    const auto text = [](const TJson* aBound) { return JsonToQString(*aBound); };
    if (low != nullptr && high != nullptr)
        Refuse(aName, QStringLiteral("between %1 and %2").arg(text(low), text(high)));
    if (low != nullptr) Refuse(aName, QStringLiteral("at least %1").arg(text(low)));
    Refuse(aName, QStringLiteral("at most %1").arg(text(high)));
}

} // namespace

namespace {

std::string TypeOf(const TJson& aSchema) {
    const TJson* type = JsonFind(aSchema, "type");
    return type != nullptr && type->is_string() ? type->get<std::string>() : std::string();
}

// One value against its schema: type, enumeration, bounds; array elements against "items".
void CheckValue(const TJson& aSchema, const TJson& aHolder, std::string_view aName, bool aWords) {
    const std::string t = TypeOf(aSchema);
    if (t == "string") {
        const TJson* words = JsonFind(aSchema, "enum");
        const QString text = ArgStr(aHolder, aName, QString());
        if (!aWords || words == nullptr || !words->is_array()) return;
        QStringList known;
        for (const TJson& w : *words)
            known << JsonToQString(w);
        if (!IsKnownName(known, text))
            Refuse(aName, QStringLiteral("one of ") + known.join(QStringLiteral(", ")));
    } else if (t == "number") {
        ArgFloat(aHolder, aName, 0); // a number, within the float range
        // Judged before it is rounded to a float: -1e-50 is below a minimum of 0.
        CheckBounds(aSchema, aName,
                    NumberOf(*Member(aHolder, aName), aName, QStringLiteral("a number")));
    } else if (t == "integer") {
        // The tools read 32-bit integers: a wider value must fail here, before any change.
        CheckBounds(aSchema, aName, ArgInt(aHolder, aName, 0));
    } else if (t == "boolean") {
        ArgBool(aHolder, aName, false);
    } else if (t == "array") {
        const TJson& v = *Member(aHolder, aName);
        // A text holding a JSON array is taken where an array is asked.
        std::optional<TJson> parsed;
        if (v.is_string()) parsed = JsonParseArray(FromUtf8(v.get<std::string>()));
        const TJson* array = v.is_array() ? &v : parsed ? &*parsed : nullptr;
        if (array == nullptr) Refuse(aName, QStringLiteral("an array"));
        const TJson* most = JsonFind(aSchema, "maxItems");
        if (most != nullptr && most->is_number_unsigned() && array->size() > most->get<size_t>())
            Refuse(aName, QStringLiteral("an array of at most %1 values").arg(most->get<size_t>()));
        // Elements of numbers and objects the tools read themselves, naming the one at fault.
        const TJson* items = JsonFind(aSchema, "items");
        if (items == nullptr || !items->is_object() || TypeOf(*items) == "object" ||
            TypeOf(*items) == "number")
            return;
        const std::string element = std::string(aName) + "[]";
        for (const TJson& e : *array) {
            if (e.is_null()) Refuse(element, QStringLiteral("a value, not null"));
            TJson holder = TJson::object();
            holder[element] = e;
            CheckValue(*items, holder, element, aWords);
        }
    } else if (t == "object") {
        const TJson& v = *Member(aHolder, aName);
        if (!v.is_object()) Refuse(aName, QStringLiteral("an object"));
        if (JsonFind(aSchema, "properties") != nullptr) CheckToolArguments(aSchema, v, aWords);
    }
}

} // namespace

void CheckToolArguments(const TJson& aSchema, const TJson& aArgs, bool aWords) {
    const TJson* properties = JsonFind(aSchema, "properties");
    if (properties == nullptr || !properties->is_object() || !aArgs.is_object()) return;
    // Every schema forbids other members: one the tool does not know would be ignored
    // silently, a misspelt name taken for an absent one.
    for (const auto& [name, value] : aArgs.items())
        if (!properties->contains(name))
            throw EMCPToolArgument(Quoted(name) + QStringLiteral(" is not accepted by this tool"));
    for (const auto& [name, schema] : properties->items())
        if (Member(aArgs, name) != nullptr) CheckValue(schema, aArgs, name, aWords);
    // A required member left out (or null) is refused too: the tool's handler never
    // runs with a value it would have to make up.
    if (const TJson* required = JsonFind(aSchema, "required");
        required != nullptr && required->is_array())
        for (const TJson& name : *required)
            if (name.is_string() && Member(aArgs, name.get<std::string>()) == nullptr)
                throw EMCPToolArgument(Quoted(name.get<std::string>()) +
                                       QStringLiteral(" is required"));
}

// --- Colours ---------------------------------------------------------------------------------

std::optional<TAlphaColor> TryParseColorArg(const QString& aText) {
    QString t = aText.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    qulonglong v = 0;
    if (t.startsWith(QLatin1Char('#'))) {
        t = t.mid(1);
        if (t.size() == 6) t.prepend(QLatin1String("FF"));
    } else if (t.startsWith(QLatin1Char('$'))) {
        t = t.mid(1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        t = t.mid(2);
    } else {
        const qlonglong d = t.toLongLong(&ok, 10);
        if (!ok) return std::nullopt;
        return static_cast<TAlphaColor>(static_cast<qulonglong>(d) & 0xFFFFFFFFu);
    }
    // A 64-bit value in at most 16 digits, no sign.
    if (t.isEmpty() || t.size() > 16) return std::nullopt;
    for (QChar c : t)
        if (!isxdigit(c.toLatin1())) return std::nullopt;
    v = t.toULongLong(&ok, 16);
    if (!ok) return std::nullopt;
    return static_cast<TAlphaColor>(v & 0xFFFFFFFFu);
}

TAlphaColor ParseColorArg(const QString& aText, TAlphaColor aDefault) {
    return TryParseColorArg(aText).value_or(aDefault);
}

QString ColorToHex(TAlphaColor aColor) {
    static const char digits[] = "0123456789ABCDEF";
    char text[7];
    text[0] = '#';
    for (int i = 0; i < 6; ++i)
        text[1 + i] = digits[(aColor >> (20 - 4 * i)) & 0xF];
    return QString::fromLatin1(text, 7);
}

// --- Results -----------------------------------------------------------------------------------

TJson ToolTextResult(const QString& aText, bool aIsError) {
    return MakeTextContent(aText, aIsError);
}

TJson ToolDataResult(const TJson& aData, TJson aStructured) {
    // The text goes straight from the JSON writer into the reply: large listings pass no
    // detour through UTF-16.
    const QByteArray text = JsonToUtf8(aData);
    TJson item = TJson::object();
    AddPair(item, "type", "text");
    AddPair(item, "text", TJson(std::string(text.constData(), static_cast<size_t>(text.size()))));
    TJson result = TJson::object();
    AddPair(result, "content", TJson::array({std::move(item)}));
    AddPair(result, "structuredContent", std::move(aStructured));
    return result;
}

QString FormatFixed(double aValue, int aDecimals) {
    const QString pattern = aDecimals > 0
                                ? QStringLiteral("0.") + QString(aDecimals, QLatin1Char('0'))
                                : QStringLiteral("0");
    return FormatFloat(pattern, aValue, DefaultFormatSettings());
}

// --- Item lookup -------------------------------------------------------------------------------

TVLRBaseItem* FindItemById(const TVLRBaseLabel& aDoc, const QString& aID) {
    const int32_t count = aDoc.ItemsCount();
    for (int32_t i = 1; i <= count; ++i) {
        TVLRBaseItem* item = aDoc.GetItem(i);
        if (item != nullptr && item->ID().compare(aID, Qt::CaseInsensitive) == 0) return item;
    }
    return nullptr;
}

bool FindItemArg(TVLRBaseLabel& aDoc, const TJson& aArgs, TVLRBaseItem*& aItem, QString& aError) {
    aItem = nullptr;
    const int32_t index = ArgInt(aArgs, "index", -1);
    const QString id = ArgStr(aArgs, "id", QString());
    const int32_t count = aDoc.ItemsCount();
    if (index >= 0) {
        if (index >= count) {
            aError = QStringLiteral("Index %1 out of range (0..%2)").arg(index).arg(count - 1);
            return false;
        }
        aItem = aDoc.GetItem(index + 1);
        return true;
    }
    if (!id.isEmpty()) {
        aItem = FindItemById(aDoc, id);
        if (aItem == nullptr) aError = QStringLiteral("Item \"%1\" not found").arg(id);
        return aItem != nullptr;
    }
    aError = QStringLiteral("Provide index or id parameter");
    return false;
}

// --- Name tables ---------------------------------------------------------------------------

namespace {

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
    switch (aValue) {
    case itPoint: return QStringLiteral("point");
    case itLine: return QStringLiteral("line");
    case itArrowLine: return QStringLiteral("arrow_line");
    case itPolyLine: return QStringLiteral("polyline");
    case itArc: return QStringLiteral("arc");
    case itRectangle: return QStringLiteral("rectangle");
    case itPolygon: return QStringLiteral("polygon");
    case itCircle: return QStringLiteral("circle");
    case itEllipse: return QStringLiteral("ellipse");
    case itText: return QStringLiteral("text");
    case itPara: return QStringLiteral("paragraph");
    case itBarcode: return QStringLiteral("barcode");
    case itPDF417: return QStringLiteral("pdf417");
    case itDataMatrix: return QStringLiteral("datamatrix");
    case itQRCode: return QStringLiteral("qrcode");
    case itImage: return QStringLiteral("image");
    case itFlow: return QStringLiteral("flow");
    case itLink: return QStringLiteral("link");
    case itTable: return QStringLiteral("table");
    case itLevel: return QStringLiteral("level");
    case itSymbol: return QStringLiteral("symbol");
    case itBezier: return QStringLiteral("bezier");
    case itDim: return QStringLiteral("dimension");
    case itSector: return QStringLiteral("sector");
    case itRichText: return QStringLiteral("richtext");
    default: return QStringLiteral("unknown");
    }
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

// --- Text and file routines of the AI symbol tool ------------------------------------------

QString MimeTypeOfFile(const QString& aFileName) {
    const QString ext = QFileInfo(aFileName).suffix().toLower();
    if (ext == QLatin1String("png")) return QStringLiteral("image/png");
    if (ext == QLatin1String("gif")) return QStringLiteral("image/gif");
    if (ext == QLatin1String("bmp")) return QStringLiteral("image/bmp");
    if (ext == QLatin1String("webp")) return QStringLiteral("image/webp");
    return QStringLiteral("image/jpeg");
}

int64_t FileSizeOf(const QString& aFileName) {
    QFile f(aFileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EMCPToolArgument(
            QStringLiteral("Cannot open file \"%1\": %2").arg(aFileName, f.errorString()));
    return f.size();
}

QString ExtractJsonObjectText(const QString& aText) {
    const QString t = aText.trimmed();
    if (t.isEmpty()) return QString();
    const qsizetype first = t.indexOf(QLatin1Char('{'));
    const qsizetype last = t.lastIndexOf(QLatin1Char('}'));
    if (first < 0 || last < 0 || first > last) return QString();
    if (t.startsWith(QLatin1String("```"))) return t.mid(first, last - first + 1);
    int depth = 0;
    for (qsizetype i = first; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('{'))
            ++depth;
        else if (t[i] == QLatin1Char('}') && --depth == 0)
            return t.mid(first, i - first + 1);
    }
    return t.mid(first, last - first + 1);
}

QString NormalizeJsonText(const QString& aText) {
    QString t = aText.trimmed();
    t.replace(QChar(0x201C), QLatin1Char('"'));
    t.replace(QChar(0x201D), QLatin1Char('"'));
    t.replace(QChar(0x2018), QLatin1Char('\''));
    t.replace(QChar(0x2019), QLatin1Char('\''));
    t.replace(QLatin1String(",}"), QLatin1String("}"));
    t.replace(QLatin1String(",]"), QLatin1String("]"));
    t.remove(QLatin1Char('\r'));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

QString NormalizeCommandName(const QString& aName) {
    QString t;
    t.reserve(aName.size());
    for (QChar c : aName)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('-') &&
            c != QLatin1Char('_'))
            t += c;
    t = t.toLower();
    for (const char* prefix : {"add", "draw", "set"})
        if (t.startsWith(QLatin1String(prefix)))
            return t.mid(static_cast<qsizetype>(strlen(prefix)));
    return t;
}

bool HasGeometryCommands(const TJson* aCommands) {
    if (aCommands == nullptr || !aCommands->is_array()) return false;
    static const QStringList geometry =
        Names({"line", "circle", "ellipse", "sector", "rectangle", "rect", "box", "arc", "text",
               "label", "polygon", "polyline", "bezier", "linkpoint", "link", "connector"});
    for (const TJson& c : *aCommands) {
        if (!c.is_object()) continue;
        const TJson* type = JsonFind(c, "type");
        if (type == nullptr || !type->is_string()) continue;
        if (geometry.contains(NormalizeCommandName(FromUtf8(type->get<std::string>()))))
            return true;
    }
    return false;
}

// --- File access -------------------------------------------------------------------------------

namespace {

// Held by the server it belongs to, so that it goes with it.
class TMCPToolSettingsHolder : public QObject {
public:
    explicit TMCPToolSettingsHolder(QObject* aParent) : QObject(aParent) {
        setObjectName(QStringLiteral("kvt-mcp-tool-settings"));
    }
    TMCPToolSettings Settings;
};

TMCPToolSettingsHolder* HolderOf(const TVLRMCPServer* aServer) {
    if (aServer == nullptr) return nullptr;
    return aServer->findChild<TMCPToolSettingsHolder*>(QStringLiteral("kvt-mcp-tool-settings"),
                                                       Qt::FindDirectChildrenOnly);
}

// Canonical forms of the folders that exist.
QStringList Canonical(const QStringList& aFolders) {
    QStringList out;
    for (const QString& f : aFolders) {
        const QString c = QFileInfo(f).canonicalFilePath();
        if (!c.isEmpty() && QFileInfo(c).isDir()) out << c;
    }
    return out;
}

bool Inside(const QString& aPath, const QStringList& aFolders) {
    for (const QString& f : aFolders) {
        if (aPath == f) return true;
        const QString prefix = f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/');
        if (aPath.startsWith(prefix)) return true;
    }
    return false;
}

// The canonical form of a path that may not exist yet: its nearest existing folder resolved,
// the rest appended. Empty when no part exists.
QString CanonicalFuture(const QString& aClean) {
    QString existing = aClean;
    QStringList rest;
    while (!QFileInfo::exists(existing)) {
        // A dangling link would let the write land wherever it points.
        if (QFileInfo(existing).isSymLink()) return QString();
        const QFileInfo fi(existing);
        rest.prepend(fi.fileName());
        const QString parent = fi.path();
        if (parent == existing) return QString();
        existing = parent;
    }
    QString base = QFileInfo(existing).canonicalFilePath();
    if (base.isEmpty()) return QString();
    for (const QString& part : rest)
        base = base == QLatin1String("/") ? base + part : base + QLatin1Char('/') + part;
    return base;
}

// A NUL would end the name where the file system reads it, and other control characters are
// no part of a name an agent means.
void RefuseControlCharacters(const QString& aName) {
    for (const QChar c : aName)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            throw EMCPToolArgument(
                QStringLiteral("File name holds a control character (code %1)").arg(c.unicode()));
}

// A path whose name parts or whole the file system cannot hold.
void RefuseLongNames(const QString& aPath, const QString& aName) {
    const QByteArray encoded = QFile::encodeName(aPath);
    bool tooLong = encoded.size() >= PATH_MAX;
    for (const QByteArray& part : encoded.split('/'))
        tooLong = tooLong || part.size() > NAME_MAX;
    if (tooLong) throw EMCPToolArgument(QStringLiteral("File name too long: \"%1\"").arg(aName));
}

QString KindWord(TMCPFileAccess aAccess) {
    return aAccess == faRead ? QStringLiteral("read") : QStringLiteral("write");
}

} // namespace

void SetMCPToolSettings(TVLRMCPServer& aServer, const TMCPToolSettings& aSettings) {
    TMCPToolSettingsHolder* holder = HolderOf(&aServer);
    if (holder == nullptr) holder = new TMCPToolSettingsHolder(&aServer);
    holder->Settings = aSettings;
}

TMCPToolSettings MCPToolSettings(const TVLRMCPServer* aServer) {
    const TMCPToolSettingsHolder* holder = HolderOf(aServer);
    return holder != nullptr ? holder->Settings : TMCPToolSettings();
}

QString ResolveToolPath(const TMCPToolSettings& aSettings, const TVLRBaseLabel& aDoc,
                        const QString& aName, TMCPFileAccess aAccess, bool aImage) {
    const QStringList given =
        aAccess == faRead ? aSettings.ReadFolders + aSettings.WriteFolders : aSettings.WriteFolders;
    const QStringList folders = Canonical(given);
    if (folders.isEmpty())
        throw EMCPToolArgument(
            QStringLiteral("File access refused: no folder is open to MCP tools for %1")
                .arg(aAccess == faRead ? QStringLiteral("reading") : QStringLiteral("writing")));
    RefuseControlCharacters(aName);
    const QString name = aName.trimmed();
    if (name.isEmpty()) throw EMCPToolArgument(QStringLiteral("File name is empty"));
    QString path = name;
    if (QDir::isRelativePath(name)) {
        QString base = folders.front();
        if (aImage && !aDoc.ImageFolder().isEmpty() && QDir::isAbsolutePath(aDoc.ImageFolder())) {
            const QString image = QFileInfo(aDoc.ImageFolder()).canonicalFilePath();
            if (!image.isEmpty() && Inside(image, folders)) base = image;
        }
        path = QDir(base).absoluteFilePath(name);
    }
    const QString clean = QDir::cleanPath(path);
    const QFileInfo fi(clean);
    const QString outside = QStringLiteral("File \"%1\" lies outside the folders MCP tools may %2")
                                .arg(name, KindWord(aAccess));
    if (fi.exists()) {
        if (fi.isDir())
            throw EMCPToolArgument(QStringLiteral("\"%1\" is a folder, not a file").arg(name));
        const QString canonical = fi.canonicalFilePath();
        if (!Inside(canonical, folders)) throw EMCPToolArgument(outside);
        if (aAccess == faRead) {
            if (fi.size() > aSettings.MaxReadBytes)
                throw EMCPToolArgument(QStringLiteral("File \"%1\" is larger than %2 bytes")
                                           .arg(name)
                                           .arg(aSettings.MaxReadBytes));
        } else if (aAccess == faWrite && !aSettings.AllowOverwrite) {
            throw EMCPToolArgument(
                QStringLiteral("File \"%1\" exists and overwriting is not allowed").arg(name));
        }
        return canonical;
    }
    const QString future = CanonicalFuture(clean);
    if (future.isEmpty() || !Inside(future, folders)) throw EMCPToolArgument(outside);
    if (aAccess == faRead)
        throw EMCPFileMissing(QStringLiteral("File \"%1\" does not exist").arg(name));
    // Folders are made only for a name the system can take.
    RefuseLongNames(future, name);
    const QString folder = QFileInfo(future).path();
    if (!QDir().mkpath(folder))
        throw EMCPToolArgument(QStringLiteral("Cannot create the folder \"%1\"").arg(folder));
    return future;
}

QString ResolveToolFolder(const TMCPToolSettings& aSettings, const QString& aFolder, bool aCreate) {
    const QStringList readable = Canonical(aSettings.ReadFolders + aSettings.WriteFolders);
    const QStringList writable = Canonical(aSettings.WriteFolders);
    if (readable.isEmpty())
        throw EMCPToolArgument(
            QStringLiteral("File access refused: no folder is open to MCP tools"));
    RefuseControlCharacters(aFolder);
    QString path = aFolder.trimmed();
    if (QDir::isRelativePath(path))
        path =
            QDir(writable.isEmpty() ? readable.front() : writable.front()).absoluteFilePath(path);
    const QString clean = QDir::cleanPath(path);
    const QFileInfo fi(clean);
    if (fi.exists()) {
        if (!fi.isDir())
            throw EMCPToolArgument(QStringLiteral("\"%1\" is not a folder").arg(aFolder));
        const QString canonical = fi.canonicalFilePath();
        if (!Inside(canonical, readable))
            throw EMCPToolArgument(
                QStringLiteral("Folder \"%1\" lies outside the folders MCP tools may use")
                    .arg(aFolder));
        return canonical;
    }
    const QString future = CanonicalFuture(clean);
    if (future.isEmpty() || !Inside(future, writable))
        throw EMCPToolArgument(QStringLiteral("Folder \"%1\" does not exist and cannot be created "
                                              "outside the folders MCP tools may write")
                                   .arg(aFolder));
    RefuseLongNames(future, aFolder);
    if (aCreate) MakeToolFolder(future);
    return future;
}

void MakeToolFolder(const QString& aFolder) {
    if (!QDir().mkpath(aFolder))
        throw EMCPToolArgument(QStringLiteral("Cannot create the folder \"%1\"").arg(aFolder));
}

} // namespace kvt
