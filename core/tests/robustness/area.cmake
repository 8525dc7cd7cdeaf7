# The damaged inputs are read by a document with every real kind: the item tests' front end
# (ItemsTestLabel) with the code items, the poly-text and the placed symbol added, and by the
# data source, symbol library and geodata readers.
target_link_libraries(${test_target} PRIVATE core_tests_label core_tests_items_label)
# SymbolLabel.h includes the document tests' TestLabel.h by its short name.
target_include_directories(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/core/tests/document)
target_link_libraries(${test_target} PRIVATE vellora_items vellora_barcodes vellora_symbols
  vellora_geo vellora_document)
