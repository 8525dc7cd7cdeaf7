# The committed test form compiled by uic, the plugin loaded from the build tree (or from the
# folder VELLORA_DESIGNER_PLUGIN_DIR names at run time), and screenshots for a person to look at.
qt6_wrap_ui(test_form_header ${CMAKE_CURRENT_SOURCE_DIR}/data/TestForm.ui)
target_sources(${test_target} PRIVATE ${test_form_header})
target_include_directories(${test_target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(${test_target} PRIVATE Qt6::UiTools)
add_dependencies(${test_target} vellora-designer-plugin)
target_compile_definitions(${test_target} PRIVATE
  VELLORA_DESIGNER_PLUGIN_DIR="${VELLORA_DESIGNER_PLUGIN_DIR}"
  VELLORA_DESIGN_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
  VELLORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  VELLORA_SCREENSHOTS="${PROJECT_BINARY_DIR}/screenshots")
