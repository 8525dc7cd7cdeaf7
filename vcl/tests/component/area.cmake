# Fixtures shared by the Widgets tests.
target_compile_definitions(${test_target} PRIVATE VELLORA_VCL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
