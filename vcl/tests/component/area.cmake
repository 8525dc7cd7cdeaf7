# Fixtures shared by the Widgets tests.
target_compile_definitions(${test_target} PRIVATE VELLORA_VCL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
# The component is wired from above: its tests check the start-up's wiring too.
target_link_libraries(${test_target} PRIVATE vellora_vcl_module)
