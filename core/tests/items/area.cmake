# The item tests run on the document of the document tests, extended by ItemsTestLabel with
# the real kinds, and check SVG with the shared tools.
target_link_libraries(${test_target} PRIVATE core_tests_label core_tests_items_label)
include(${CMAKE_CURRENT_LIST_DIR}/../svg_common/SvgCheck.cmake)
