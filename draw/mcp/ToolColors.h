#pragma once

// The colours of the tool arguments and replies: the texts an agent may give and the one the
// tools write.

#include "core/foundation/Types.h"

#include <QString>
#include <optional>

namespace kvt {

// "#RRGGBB" (opaque), "#AARRGGBB", or a decimal, "$" or "0x" number taken unchanged; anything
// else gives aDefault.
TAlphaColor ParseColorArg(const QString& aText, TAlphaColor aDefault);
// The same without a default: nothing when the text is no colour.
std::optional<TAlphaColor> TryParseColorArg(const QString& aText);
// "#RRGGBB" in upper case; alpha dropped.
QString ColorToHex(TAlphaColor aColor);

} // namespace kvt
