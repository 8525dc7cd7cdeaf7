# The editing tests drive the engine on the document tests' small concrete document (its
# generic items) and on the real kinds of the item tests' front end.
target_link_libraries(${test_target} PRIVATE core_tests_label core_tests_items_label)
# The sheet steps start from the bundled sample's label sheet.
target_compile_definitions(${test_target} PRIVATE
  VELLORA_SAMPLES="${PROJECT_SOURCE_DIR}/examples/designer/samples")
