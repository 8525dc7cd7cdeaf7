# The inspector runs on the inspector-edit tests' document (real kinds and the editing engine);
# screenshots go to the build tree for a person to look at.
target_link_libraries(${test_target} PRIVATE core_tests_label core_tests_items_label)
target_compile_definitions(${test_target} PRIVATE VELLORA_SCREENSHOTS="${PROJECT_BINARY_DIR}/screenshots")
target_compile_definitions(${test_target} PRIVATE VELLORA_SAMPLES="${PROJECT_SOURCE_DIR}/examples/designer/samples")
