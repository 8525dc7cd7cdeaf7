# What an area needs to check SVG with SvgCheck.h: Qt for processes and images, and zxing-cpp
# (loaded once for all areas in core/tests/CMakeLists.txt) with its text results in UTF-8.
# xmllint and rsvg-convert are run from the PATH (scripts/test-deps installs them).
target_link_libraries(${test_target} PRIVATE Qt6::Core Qt6::Gui ZXing::ZXing)
target_compile_definitions(${test_target} PRIVATE ZX_USE_UTF8)
