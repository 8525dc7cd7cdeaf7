# The sample items, shared with the document tests and the Quick item tests, compiled once.
target_link_libraries(${test_target} PRIVATE draw_tests_items_fixture)
