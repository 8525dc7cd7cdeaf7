# The diagram texts of the core's reader tests are the realistic input of the layouts.
target_compile_definitions(${test_target} PRIVATE
  VELLORA_DIAGRAM_FIXTURES="${PROJECT_SOURCE_DIR}/core/tests/data/diagrams")
