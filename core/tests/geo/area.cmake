# The test document of the document tests, reused for what needs a live document.
target_sources(${test_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/document/TestLabel.cpp)
