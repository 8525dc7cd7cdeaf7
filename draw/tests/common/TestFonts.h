#pragma once

// The fonts every drawing test sees: those scripts/deps installs and no other
// (scripts/test-fonts.conf), whether CTest, scripts/test or a developer starts the program, so
// a font package installed beside them changes no result. Set before the application starts,
// when fontconfig reads its configuration.

#include <QtGlobal>

namespace kvt::test {

inline constexpr const char* kTestFontConfig = VELLORA_TEST_FONTS;

inline void UseTestFonts() {
    qputenv("FONTCONFIG_FILE", kTestFontConfig);
}

} // namespace kvt::test
