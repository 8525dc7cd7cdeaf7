#include "core/rtl/Json.h"

#include "core/rtl/Exception.h"
#include "core/rtl/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kvt {

namespace {

[[noreturn]] void Fail(const TJson& value, const char* wanted) {
    throw EReadError(
        QStringLiteral("JSON value %1 is not %2")
            .arg(QString::fromStdString(value.dump(-1, ' ', false, TJson::error_handler_t::replace))
                     .left(60),
                 QString::fromLatin1(wanted)));
}

// A whole-string integer or floating-point number in C locale; surrounding blanks allowed.
bool ParseNumberText(const std::string& text, TJson& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && (*first == ' ' || *first == '\t'))
        ++first;
    while (last > first && (last[-1] == ' ' || last[-1] == '\t'))
        --last;
    if (first == last) return false;
    // from_chars takes a leading '-' but no '+'; one sign only.
    const char* digits = (*first == '+') ? first + 1 : first;
    if (digits != first && digits < last && *digits == '-') return false;
    int64_t i = 0;
    auto r = std::from_chars(digits, last, i);
    if (r.ec == std::errc() && r.ptr == last) {
        out = i;
        return true;
    }
    uint64_t u = 0;
    r = std::from_chars(digits, last, u);
    if (r.ec == std::errc() && r.ptr == last) {
        out = u;
        return true;
    }
    double d = 0;
    r = std::from_chars(digits, last, d);
    if (r.ec == std::errc() && r.ptr == last && std::isfinite(d)) {
        out = d;
        return true;
    }
    return false;
}

// Numbers (and number text, Booleans) as a number value, or null when the value is null.
TJson AsNumber(const TJson& value, const char* wanted) {
    switch (value.type()) {
    case TJson::value_t::number_integer:
    case TJson::value_t::number_unsigned:
    case TJson::value_t::number_float:
    case TJson::value_t::null: return value;
    case TJson::value_t::boolean: return value.get<bool>() ? 1 : 0;
    case TJson::value_t::string: {
        TJson n;
        if (ParseNumberText(value.get_ref<const std::string&>(), n)) return n;
        break;
    }
    default: break;
    }
    Fail(value, wanted);
}

template <typename T> T ToInteger(const TJson& value, T def, const char* wanted) {
    const TJson n = AsNumber(value, wanted);
    switch (n.type()) {
    case TJson::value_t::null: return def;
    case TJson::value_t::number_unsigned: {
        const uint64_t u = n.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(u);
        break;
    }
    case TJson::value_t::number_integer: {
        const int64_t i = n.get<int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (i >= std::numeric_limits<T>::min() && i <= std::numeric_limits<T>::max())
                return static_cast<T>(i);
        } else {
            if (i >= 0) return static_cast<T>(i);
        }
        break;
    }
    default: {
        // Compare against powers of two, which double holds exactly.
        const double t = std::trunc(n.get<double>());
        const double lo = static_cast<double>(std::numeric_limits<T>::min());
        const double hi = std::ldexp(1.0, std::numeric_limits<T>::digits); // max + 1
        if (t >= lo && t < hi) return static_cast<T>(t);
        break;
    }
    }
    Fail(value, wanted);
}

// Deeper than any record or data source nests. The tree is copied, printed and freed by
// recursion, so a deeper one from outside could exhaust the stack.
constexpr int kMaxJsonDepth = 1024;

// Refuses text whose arrays and objects nest deeper than kMaxJsonDepth, before a tree is built.
void CheckNesting(const QByteArray& utf8) {
    int depth = 0;
    bool inString = false;
    const char* p = utf8.constData();
    const char* const end = p + utf8.size();
    for (; p < end; ++p) {
        const char c = *p;
        if (inString) {
            if (c == '\\') {
                if (end - p > 1) ++p; // the escaped character
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth)
                throw EReadError(QStringLiteral("Invalid JSON: nested deeper than %1 levels")
                                     .arg(kMaxJsonDepth));
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

} // namespace

TJsonKind JsonKind(const TJson& value) {
    switch (value.type()) {
    case TJson::value_t::boolean: return jkBool;
    case TJson::value_t::number_integer: {
        const int64_t i = value.get<int64_t>();
        return (i >= INT32_MIN && i <= INT32_MAX) ? jkInt32 : jkInt64;
    }
    case TJson::value_t::number_unsigned: {
        const uint64_t u = value.get<uint64_t>();
        return u <= INT32_MAX ? jkInt32 : (u <= INT64_MAX ? jkInt64 : jkUInt64);
    }
    case TJson::value_t::number_float: return jkFloat;
    case TJson::value_t::string: return jkString;
    case TJson::value_t::array: return jkArray;
    case TJson::value_t::object: return jkObject;
    default: return jkNull;
    }
}

TJson ParseJson(const QByteArray& utf8) {
    CheckNesting(utf8);
    try {
        return TJson::parse(utf8.constData(), utf8.constData() + utf8.size());
    } catch (const TJson::exception& e) {
        throw EReadError(QStringLiteral("Invalid JSON: %1").arg(QString::fromUtf8(e.what())));
    }
}

TJson ParseJson(const QString& text) {
    return ParseJson(text.toUtf8());
}

namespace {

using TJsonSerializer = nlohmann::detail::serializer<TJson>;

// Writes ASCII text as the library escapes it: the short escapes where JSON has them, other
// control characters as \u00xx in lower case, everything else as it stands. Returns false, having
// written nothing, for text beyond ASCII, which the library checks as UTF-8.
bool WriteAsciiString(const std::string& aText, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    const size_t start = out.size();
    out += '"';
    size_t plainFrom = 0;
    for (size_t i = 0; i < aText.size(); ++i) {
        const auto u = static_cast<unsigned char>(aText[i]);
        if (u >= 0x20 && u < 0x80 && u != '"' && u != '\\') continue;
        if (u >= 0x80) {
            out.resize(start);
            return false;
        }
        out.append(aText, plainFrom, i - plainFrom);
        plainFrom = i + 1;
        switch (u) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        }
    }
    out.append(aText, plainFrom, aText.size() - plainFrom);
    out += '"';
    return true;
}

// A string as the library writes it (invalid UTF-8 replaced); ASCII without its detour.
// aValue: the string as a JSON value, when there is one.
void WriteString(const std::string& aText, const TJson* aValue, TJsonSerializer& aWriter,
                 std::string& out) {
    if (WriteAsciiString(aText, out)) return;
    aWriter.dump(aValue != nullptr ? *aValue : TJson(aText), false, false, 0);
}

// Writes JSON text as the records and inspector rows want it: keys in insertion order and
// floating-point numbers in their shortest form without a trailing ".0" (15.0 is written 15,
// as the system always wrote whole numbers). Layout with an indent follows nlohmann's. One
// writer of the library serves the whole text, for the values whose text is its own.
void WriteJson(const TJson& value, int indent, int depth, TJsonSerializer& writer,
               std::string& out) {
    const auto newline = [&](int level) {
        if (indent < 0) return;
        out += '\n';
        out.append(static_cast<size_t>(indent) * static_cast<size_t>(level), ' ');
    };
    switch (value.type()) {
    case TJson::value_t::object: {
        if (value.empty()) {
            out += "{}";
            return;
        }
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += ',';
            first = false;
            newline(depth + 1);
            WriteString(it.key(), nullptr, writer, out);
            out += indent < 0 ? ":" : ": ";
            WriteJson(it.value(), indent, depth + 1, writer, out);
        }
        newline(depth);
        out += '}';
        return;
    }
    case TJson::value_t::array: {
        if (value.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        bool first = true;
        for (const TJson& item : value) {
            if (!first) out += ',';
            first = false;
            newline(depth + 1);
            WriteJson(item, indent, depth + 1, writer, out);
        }
        newline(depth);
        out += ']';
        return;
    }
    case TJson::value_t::number_float: {
        const double d = value.get<double>();
        // JSON has no text for NaN or infinities.
        out += std::isfinite(d) ? ShortestText(d) : std::string("null");
        return;
    }
    case TJson::value_t::string:
        WriteString(value.get_ref<const std::string&>(), &value, writer, out);
        return;
    default: writer.dump(value, false, false, 0);
    }
}

} // namespace

QByteArray JsonToUtf8(const TJson& value, int indent) {
    std::string text;
    TJsonSerializer writer(nlohmann::detail::output_adapter<char, std::string>(text), ' ',
                           TJson::error_handler_t::replace);
    WriteJson(value, indent, 0, writer, text);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString JsonToString(const TJson& value, int indent) {
    return QString::fromUtf8(JsonToUtf8(value, indent));
}

void AppendJsonString(const std::string& aText, std::string& aOut) {
    if (WriteAsciiString(aText, aOut)) return;
    TJsonSerializer writer(nlohmann::detail::output_adapter<char, std::string>(aOut), ' ',
                           TJson::error_handler_t::replace);
    WriteString(aText, nullptr, writer, aOut);
}

const TJson* JsonFind(const TJson& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

int32_t JsonToInt32(const TJson& value, int32_t def) {
    return ToInteger<int32_t>(value, def, "an Int32");
}
int64_t JsonToInt64(const TJson& value, int64_t def) {
    return ToInteger<int64_t>(value, def, "an Int64");
}
uint64_t JsonToUInt64(const TJson& value, uint64_t def) {
    return ToInteger<uint64_t>(value, def, "a UInt64");
}

double JsonToDouble(const TJson& value, double def) {
    const TJson n = AsNumber(value, "a number");
    return n.is_null() ? def : n.get<double>();
}

float JsonToSingle(const TJson& value, float def) {
    const TJson n = AsNumber(value, "a number");
    if (n.is_null()) return def;
    const double d = n.get<double>();
    // Beyond the Single range the narrowing would be undefined.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
        Fail(value, "a Single");
    return static_cast<float>(d);
}

bool JsonToBool(const TJson& value, bool def) {
    switch (value.type()) {
    case TJson::value_t::null: return def;
    case TJson::value_t::boolean: return value.get<bool>();
    case TJson::value_t::string: {
        const QString s = FromUtf8(value.get_ref<const std::string&>()).trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
        break;
    }
    default: break;
    }
    const TJson n = AsNumber(value, "a Boolean");
    return n.get<double>() != 0;
}

QString JsonToQString(const TJson& value, const QString& def) {
    switch (value.type()) {
    case TJson::value_t::null: return def;
    case TJson::value_t::string: return FromUtf8(value.get_ref<const std::string&>());
    case TJson::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case TJson::value_t::number_integer: return QString::number(value.get<int64_t>());
    case TJson::value_t::number_unsigned: return QString::number(value.get<uint64_t>());
    case TJson::value_t::number_float: return ShortestQText(value.get<double>());
    default: Fail(value, "a string");
    }
}

namespace {
const TJson& Member(const TJson& object, std::string_view key) {
    static const TJson null;
    const TJson* v = JsonFind(object, key);
    return v ? *v : null;
}

// Read errors name the key, so a bad record points at its field.
template <typename F> auto WithKey(std::string_view key, F&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const EReadError& e) {
        throw EReadError(QStringLiteral("\"%1\": %2")
                             .arg(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())),
                                  e.Message()));
    }
}
} // namespace

int32_t JsonInt32(const TJson& o, std::string_view key, int32_t def) {
    return WithKey(key, [&] { return JsonToInt32(Member(o, key), def); });
}
int64_t JsonInt64(const TJson& o, std::string_view key, int64_t def) {
    return WithKey(key, [&] { return JsonToInt64(Member(o, key), def); });
}
uint64_t JsonUInt64(const TJson& o, std::string_view key, uint64_t def) {
    return WithKey(key, [&] { return JsonToUInt64(Member(o, key), def); });
}
double JsonDouble(const TJson& o, std::string_view key, double def) {
    return WithKey(key, [&] { return JsonToDouble(Member(o, key), def); });
}
float JsonSingle(const TJson& o, std::string_view key, float def) {
    return WithKey(key, [&] { return JsonToSingle(Member(o, key), def); });
}
bool JsonBool(const TJson& o, std::string_view key, bool def) {
    return WithKey(key, [&] { return JsonToBool(Member(o, key), def); });
}
QString JsonString(const TJson& o, std::string_view key, const QString& def) {
    return WithKey(key, [&] { return JsonToQString(Member(o, key), def); });
}

const TJson* JsonObject(const TJson& o, std::string_view key) {
    const TJson* v = JsonFind(o, key);
    if (!v || v->is_null()) return nullptr;
    if (!v->is_object()) WithKey(key, [&]() -> int { Fail(*v, "an object"); });
    return v;
}

const TJson* JsonArray(const TJson& o, std::string_view key) {
    const TJson* v = JsonFind(o, key);
    if (!v || v->is_null()) return nullptr;
    if (!v->is_array()) WithKey(key, [&]() -> int { Fail(*v, "an array"); });
    return v;
}

TJson JsonFromSingle(float value) {
    return TJson(SingleAsDouble(value));
}

} // namespace kvt
