# The server's tests drive a real document: the document tests' small concrete document.
target_link_libraries(${test_target} PRIVATE core_tests_label)
target_include_directories(${test_target} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../document)
# The interoperability check runs the official TypeScript client from the npm cache folder
# that scripts/test fills.
target_compile_definitions(${test_target} PRIVATE
  VELLORA_MCP_INTEROP_DIR="${CMAKE_CURRENT_LIST_DIR}/interop")
# Stand-ins of AI providers serve over cpp-httplib.
target_link_libraries(${test_target} PRIVATE PkgConfig::HTTPLIB)
