# The library tests hand definitions to a document: the generic test document of the document
# tests, with the symbol factories filled in (SymbolLabel.h).
target_link_libraries(${test_target} PRIVATE core_tests_label)
target_include_directories(${test_target} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../document)
# The SVG tests check well-formedness and rendering with the shared tools.
include(${CMAKE_CURRENT_LIST_DIR}/../svg_common/SvgCheck.cmake)
