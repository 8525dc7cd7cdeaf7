# The cases the official MCP client runs against the server, and the client's cache folder
# that scripts/test fills.
target_compile_definitions(${test_target} PRIVATE
  VELLORA_MCP_CASES_DIR="${CMAKE_CURRENT_LIST_DIR}/interop")
