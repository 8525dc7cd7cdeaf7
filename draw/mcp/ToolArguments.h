#pragma once

// The tool arguments: their refusal and the readers the tools take them with. The schema check
// (ToolSchema.h) judges a call's arguments by the same rules before the tool runs.

#include "core/mcp/JsonCompat.h"
#include "core/rtl/Exception.h"

#include <QString>
#include <cstdint>
#include <string_view>

namespace kvt {

// A tool argument of the wrong JSON type or out of range. The tool answers with its message
// and isError, before anything changed.
class EMCPToolArgument : public Exception {
public:
    using Exception::Exception;
};

// --- Argument readers ------------------------------------------------------------------------
// A missing member (or null) gives the default. A numeric text counts as its number and 0 or 1
// as a Boolean; any other type, a fraction where an integer is asked, or a number outside the
// target's range raises EMCPToolArgument naming the member.

QString ArgStr(const TJson& aArgs, std::string_view aName, const QString& aDefault);
float ArgFloat(const TJson& aArgs, std::string_view aName, float aDefault);
int32_t ArgInt(const TJson& aArgs, std::string_view aName, int32_t aDefault);
int64_t ArgInt64(const TJson& aArgs, std::string_view aName, int64_t aDefault);
bool ArgBool(const TJson& aArgs, std::string_view aName, bool aDefault);
// The member when it is an array, else nullptr; owned by aArgs.
const TJson* ArgArray(const TJson& aArgs, std::string_view aName);

// Checks every member of aArgs that aSchema declares against its declared type, with the
// readers' rules; refuses a member the schema does not declare and a "required" one that is

// What the readers share with the schema check.
namespace mcpargs {
// Argument "x", as every refusal names the member.
QString Quoted(std::string_view aName);
// Raises EMCPToolArgument: Argument "x" must be aWhat.
[[noreturn]] void Refuse(std::string_view aName, const QString& aWhat);
// The member, or nullptr when missing or null.
const TJson* Member(const TJson& aArgs, std::string_view aName);
// A number member, or a text that holds one (C notation, blanks around allowed); else refused
// as aWhat.
double NumberOf(const TJson& aValue, std::string_view aName, const QString& aWhat);
} // namespace mcpargs

} // namespace kvt
