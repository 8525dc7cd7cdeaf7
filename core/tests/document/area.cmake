# The small concrete document the document tests (and many others) run on, compiled once.
target_link_libraries(${test_target} PRIVATE core_tests_label)
