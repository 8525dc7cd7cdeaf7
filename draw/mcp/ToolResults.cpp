#include "draw/mcp/ToolResults.h"

#include "core/mcp/MCPServer.h"
#include "core/rtl/Format.h"

namespace kvt {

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

} // namespace kvt
