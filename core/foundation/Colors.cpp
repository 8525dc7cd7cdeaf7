#include "core/foundation/Colors.h"

#include "core/rtl/Exception.h"
#include "core/rtl/TrimBlanks.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace kvt {

namespace {

// System colours 0..20 (COLOR_SCROLLBAR .. COLOR_BTNHIGHLIGHT) as fixed 24-bit values, so that
// documents render the same on every machine.
constexpr std::array<uint32_t, 21> kSystemColors = {
    0xD3D3D3, 0xFFFFFF, 0xFF0000, 0x808080, 0xFFFFFF, 0xFFFFFF, 0xA9A9A9,
    0x000000, 0x000000, 0xFFFFFF, 0x808080, 0xD3D3D3, 0xC0C0C0, 0xFF0000,
    0xFFFFFF, 0xD3D3D3, 0x808080, 0xA9A9A9, 0x000000, 0xA9A9A9, 0xFFFFFF,
};

struct NamedColor {
    std::string_view Name; // lower case
    uint32_t Rgb;
};

// The CSS/SVG named colours, sorted by name for a binary search.
constexpr NamedColor kNamedColors[] = {
    {"aliceblue", 0xF0F8FF},
    {"antiquewhite", 0xFAEBD7},
    {"aqua", 0x00FFFF},
    {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF},
    {"beige", 0xF5F5DC},
    {"bisque", 0xFFE4C4},
    {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD},
    {"blue", 0x0000FF},
    {"blueviolet", 0x8A2BE2},
    {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50},
    {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},
    {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xA9A9A9},
    {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F},
    {"darkslategrey", 0x2F4F4F},
    {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF},
    {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xADFF2F},
    {"grey", 0x808080},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5},
    {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2},
    {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3},
    {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080},
    {"oldlace", 0xFDF5E6},
    {"olive", 0x808000},
    {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500},
    {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9},
    {"peru", 0xCD853F},
    {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1},
    {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},
    {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xFFFAFA},
    {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C},
    {"teal", 0x008080},
    {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00},
    {"yellowgreen", 0x9ACD32},
};
static_assert(std::is_sorted(std::begin(kNamedColors), std::end(kNamedColors),
                             [](const NamedColor& a, const NamedColor& b) {
                                 return a.Name < b.Name;
                             }));

// Value of one ASCII hexadecimal digit, or -1.
int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// The byte of the two digits at pos, or -1 when either is not hexadecimal.
int HexPair(const QString& text, qsizetype pos) {
    const int hi = HexDigit(text[pos]);
    const int lo = HexDigit(text[pos + 1]);
    return (hi < 0 || lo < 0) ? -1 : hi * 16 + lo;
}

// Like HexPair, raising the integer conversion's error for a pair that is not hexadecimal.
uint8_t HexPairOrRaise(const QString& text, qsizetype pos) {
    const int v = HexPair(text, pos);
    if (v < 0)
        throw EConvertError(
            QStringLiteral("'$%1' is not a valid integer value").arg(text.mid(pos, 2)));
    return static_cast<uint8_t>(v);
}

uint8_t Byte(const TJson& object, std::string_view key, uint8_t missing) {
    const TJson* v = JsonFind(object, key);
    if (!v || v->is_null()) return missing;
    // The low byte of the integer, also for values beyond 255 or negative ones.
    return static_cast<uint8_t>(static_cast<uint64_t>(JsonInt64(object, key)) & 0xFF);
}

} // namespace

TAlphaColor ColorToAlphaColor(TColor color) {
    const auto c = static_cast<uint32_t>(color);
    return AlphaColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, 0xFF);
}

TColor AlphaColorToColor(TAlphaColor color) {
    const uint32_t r = (color >> 16) & 0xFF;
    const uint32_t g = (color >> 8) & 0xFF;
    const uint32_t b = color & 0xFF;
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

TAlphaColor ColorToTAlphaColor(TColor color, uint8_t alpha) {
    uint32_t rgb = static_cast<uint32_t>(color) & 0xFFFFFF;
    if (color < 0) {
        const uint32_t c = static_cast<uint32_t>(color);
        const uint32_t n = c & 0xFFFFFF;
        rgb = ((c >> 24) == 0xFF && n < kSystemColors.size()) ? kSystemColors[n] : 0;
    }
    return (TAlphaColor(alpha) << 24) | rgb;
}

QString AlphaColorToHex(TAlphaColor color) {
    static const char kDigits[] = "0123456789ABCDEF";
    const uint8_t bytes[4] = {uint8_t(color >> 16), uint8_t(color >> 8), uint8_t(color),
                              uint8_t(color >> 24)};
    QString text(QLatin1Char('#'));
    for (uint8_t b : bytes) {
        text += QLatin1Char(kDigits[b >> 4]);
        text += QLatin1Char(kDigits[b & 0xF]);
    }
    return text;
}

bool ColorNameToAlphaColor(const QString& ident, TAlphaColor& value) {
    if (!ident.startsWith(QLatin1String("cla"), Qt::CaseInsensitive)) return false;
    const std::string name = ident.mid(3).toLower().toStdString();
    const auto it = std::lower_bound(
        std::begin(kNamedColors), std::end(kNamedColors), name,
        [](const NamedColor& entry, const std::string& key) { return entry.Name < key; });
    if (it == std::end(kNamedColors) || it->Name != name) return false;
    value = 0xFF000000u | it->Rgb;
    return true;
}

bool TryParseColor(const QString& text, TAlphaColor& value) {
    value = 0;
    const QString s = TrimBlanks(text).toString();
    if (s.isEmpty()) return false;
    if (s.startsWith(QLatin1Char('#'))) {
        if (s.size() != 7 && s.size() != 9) return false;
        const int r = HexPair(s, 1);
        const int g = HexPair(s, 3);
        const int b = HexPair(s, 5);
        const int a = s.size() == 9 ? HexPair(s, 7) : 0xFF;
        if (r < 0 || g < 0 || b < 0 || a < 0) return false;
        value = AlphaColor(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a));
        return true;
    }
    TAlphaColor named = 0;
    if (ColorNameToAlphaColor(s, named) ||
        ColorNameToAlphaColor(QStringLiteral("cla") + s, named)) {
        value = named;
        return true;
    }
    return false;
}

TAlphaColor ParseColor(const QString& text) {
    TAlphaColor value = 0;
    return TryParseColor(text, value) ? value : 0xFFFFFFFFu;
}

TAlphaColor HexToTAlphaColor(const QString& text) {
    QString s = text;
    s.remove(QLatin1Char('#'));
    if (s.size() == 6)
        return AlphaColor(HexPairOrRaise(s, 0), HexPairOrRaise(s, 2), HexPairOrRaise(s, 4), 0xFF);
    if (s.size() == 8)
        return AlphaColor(HexPairOrRaise(s, 2), HexPairOrRaise(s, 4), HexPairOrRaise(s, 6),
                          HexPairOrRaise(s, 0));
    throw Exception(QStringLiteral("Formato de color inválido. Use #RRGGBB o #AARRGGBB"));
}

void ColorRGBA(TJson& object, TAlphaColor color) {
    object["R"] = (color >> 16) & 0xFF;
    object["G"] = (color >> 8) & 0xFF;
    object["B"] = color & 0xFF;
    object["A"] = color >> 24;
}

void ColorHex(TJson& object, TAlphaColor color) {
    object["Color"] = ToUtf8(AlphaColorToHex(color));
}

TAlphaColor ParseJsonColor(const TJson& object) {
    if (const TJson* c = JsonFind(object, "Color")) {
        if (!c->is_string()) return 0xFFFFFFFFu;
        return ParseColor(FromUtf8(c->get<std::string>()));
    }
    if (JsonFind(object, "R") && JsonFind(object, "G") && JsonFind(object, "B"))
        return ParseJsColor(object);
    return 0xFFFFFFFFu;
}

TAlphaColor ParseJsColor(const TJson& object) {
    return AlphaColor(Byte(object, "R", 0), Byte(object, "G", 0), Byte(object, "B", 0),
                      Byte(object, "A", 0xFF));
}

} // namespace kvt
