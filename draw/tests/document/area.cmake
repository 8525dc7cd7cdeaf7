# The map composition tests import the core's geodata fixtures.
target_compile_definitions(${test_target} PRIVATE
  VELLORA_CORE_TEST_DATA="${PROJECT_SOURCE_DIR}/core/tests/data")
