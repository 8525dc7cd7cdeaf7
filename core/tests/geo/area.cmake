# The map settings the geodata import fills live in the document.
target_link_libraries(${test_target} PRIVATE vellora_document)
