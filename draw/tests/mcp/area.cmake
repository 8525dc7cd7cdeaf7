# The cases the official MCP client runs against the server, and the client's cache folder
# that scripts/test fills.
target_compile_definitions(${test_target} PRIVATE
  VELLORA_MCP_CASES_DIR="${CMAKE_CURRENT_LIST_DIR}/interop")
# The AI symbol tool's tests answer as a provider on 127.0.0.1.
target_link_libraries(${test_target} PRIVATE PkgConfig::HTTPLIB)
# Pictures of what the export tools make, for a person to look at.
target_compile_definitions(${test_target} PRIVATE VELLORA_SCREENSHOTS="${PROJECT_BINARY_DIR}/screenshots")
target_compile_definitions(${test_target} PRIVATE
  VELLORA_SAMPLE_LABELS="${PROJECT_SOURCE_DIR}/examples/designer/samples/labels.json")
