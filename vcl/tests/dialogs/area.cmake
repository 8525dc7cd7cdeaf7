# Screenshots go to the build tree for a person to look at.
target_compile_definitions(${test_target} PRIVATE VELLORA_SCREENSHOTS="${PROJECT_BINARY_DIR}/screenshots")
# The CSV files the label-sheet dialog reads, with what Python's csv module reads from them.
target_compile_definitions(${test_target} PRIVATE VELLORA_VCL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
