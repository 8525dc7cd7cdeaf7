# Screenshots go to the build tree for a person to look at.
target_compile_definitions(${test_target} PRIVATE VELLORA_SCREENSHOTS="${PROJECT_BINARY_DIR}/screenshots")
# The inspector beside the editor opens the bundled sample.
target_compile_definitions(${test_target} PRIVATE VELLORA_SAMPLES="${PROJECT_SOURCE_DIR}/examples/designer/samples")
