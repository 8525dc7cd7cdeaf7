# The map settings the geodata import fills live in the document.
target_link_libraries(${test_target} PRIVATE vellora_document)
# The test document of the document tests, reused for what needs a live document.
target_sources(${test_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/document/TestLabel.cpp)
