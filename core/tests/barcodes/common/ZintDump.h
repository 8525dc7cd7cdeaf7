#pragma once

// The zint tool (installed by scripts/test-deps) as an independent encoder: its module dump.

#include <QStringList>
#include <optional>
#include <vector>

namespace kvt::test {

// zint's rows for `zint --dump` with the given arguments, dark modules true; nothing when zint
// cannot be run.
std::optional<std::vector<std::vector<bool>>> ZintRows(const QStringList& args);

} // namespace kvt::test
