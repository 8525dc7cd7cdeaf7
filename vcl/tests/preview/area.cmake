# Screenshots go to the build tree for a person to look at.
target_compile_definitions(${test_target} PRIVATE VELLORA_SCREENSHOTS="${PROJECT_BINARY_DIR}/screenshots")
