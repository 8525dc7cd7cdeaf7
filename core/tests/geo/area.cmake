# The test document of the document tests, reused for what needs a live document.
target_link_libraries(${test_target} PRIVATE core_tests_label)
