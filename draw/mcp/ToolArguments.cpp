#include "draw/mcp/ToolArguments.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace kvt {

namespace mcpargs {

QString Quoted(std::string_view aName) {
    return QStringLiteral("Argument \"%1\"")
        .arg(QString::fromUtf8(aName.data(), static_cast<qsizetype>(aName.size())));
}

[[noreturn]] void Refuse(std::string_view aName, const QString& aWhat) {
    throw EMCPToolArgument(Quoted(aName) + QStringLiteral(" must be ") + aWhat);
}

const TJson* Member(const TJson& aArgs, std::string_view aName) {
    const TJson* m = JsonFind(aArgs, aName);
    return m == nullptr || m->is_null() ? nullptr : m;
}

double NumberOf(const TJson& aValue, std::string_view aName, const QString& aWhat) {
    if (aValue.is_number()) return aValue.get<double>();
    if (aValue.is_string()) {
        bool ok = false;
        const double v = FromUtf8(aValue.get<std::string>()).trimmed().toDouble(&ok);
        if (ok) return v;
    }
    Refuse(aName, aWhat);
}

} // namespace mcpargs

namespace {

using mcpargs::Member;
using mcpargs::NumberOf;
using mcpargs::Refuse;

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

} // namespace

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
        const QString t = FromUtf8(m->get<std::string>()).trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("1")) return true;
        if (t == QLatin1String("false") || t == QLatin1String("0")) return false;
    }
    Refuse(aName, QStringLiteral("a Boolean (true or false)"));
}

const TJson* ArgArray(const TJson& aArgs, std::string_view aName) {
    const TJson* m = JsonFind(aArgs, aName);
    return m != nullptr && m->is_array() ? m : nullptr;
}

} // namespace kvt
