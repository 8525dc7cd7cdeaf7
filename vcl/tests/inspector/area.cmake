# The inspector runs on the inspector-edit tests' document (real kinds and the editing engine);
# screenshots go to the build tree for a person to look at.
target_sources(${test_target} PRIVATE
  ${PROJECT_SOURCE_DIR}/core/tests/document/TestLabel.cpp
  ${PROJECT_SOURCE_DIR}/core/tests/items/ItemsTestLabel.cpp)
target_compile_definitions(${test_target} PRIVATE VELLORA_SCREENSHOTS="${PROJECT_BINARY_DIR}/screenshots")
