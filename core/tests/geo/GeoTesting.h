#pragma once

// What the geodata tests share: the folder of their sample files.

#include <QString>

namespace kvt::test {

inline const QString kData = QStringLiteral(VELLORA_TEST_DATA "/geo/");

} // namespace kvt::test
