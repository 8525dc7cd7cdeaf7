#include "draw/dialogs/JsonDataModel.h"

#include "core/foundation/Msg.h"
#include "core/rtl/Json.h"

#include <exception>
#include <optional>

namespace kvt {

namespace {

std::optional<TJson> ParseObject(const QString& aText) {
    if (aText.isEmpty()) return std::nullopt;
    try {
        TJson json = ParseJson(aText);
        if (!json.is_object()) return std::nullopt;
        return json;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

bool TJsonDataModel::IsValid(const QString& aText) {
    return ParseObject(aText).has_value();
}

QString TJsonDataModel::Indented(const QString& aText) {
    const auto json = ParseObject(aText);
    if (!json) return QString();
    QString text = JsonToString(*json, 2);
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString TJsonDataModel::Compact(const QString& aText) {
    const auto json = ParseObject(aText);
    return json ? JsonToString(*json) : QString();
}

TJsonDataModel::TOkAnswer TJsonDataModel::Ok(const QString& aText) {
    if (aText.isEmpty()) return okCancel;
    return IsValid(aText) ? okAccept : okInvalid;
}

QString TJsonDataModel::InvalidMessage(const QString&) {
    // Well-formed JSON of another kind (an array, a number) is refused as any other text.
    return InvalidMessage();
}

} // namespace kvt
