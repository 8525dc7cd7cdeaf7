# The map composition tests import the core's geodata fixtures.
target_compile_definitions(${test_target} PRIVATE
  VELLORA_CORE_TEST_DATA="${PROJECT_SOURCE_DIR}/core/tests/data")
# The document tests fill their documents with the item tests' sample items.
target_link_libraries(${test_target} PRIVATE draw_tests_items_fixture)
