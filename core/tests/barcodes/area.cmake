# The encoders' symbols are read back with a real decoder (ZXingDecode.h): zxing-cpp is loaded
# once for all areas in core/tests/CMakeLists.txt; its text results come in UTF-8.
target_link_libraries(${test_target} PRIVATE ZXing::ZXing)
target_compile_definitions(${test_target} PRIVATE ZX_USE_UTF8)
# The code items are tested on the document tests' small concrete document, and their SVG is
# drawn with rsvg-convert and read back with zxing-cpp (SvgCheck.h).
target_link_libraries(${test_target} PRIVATE core_tests_label)
include(${CMAKE_CURRENT_LIST_DIR}/../svg_common/SvgCheck.cmake)
