# The item tests run on the document of the document tests, extended by ItemsTestLabel with
# the real kinds, and check SVG with the shared tools.
target_sources(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/core/tests/document/TestLabel.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/../svg_common/SvgCheck.cmake)
