# The inspector's rows, painter and in-place editor run on the item tests' document.
target_link_libraries(${test_target} PRIVATE core_tests_items_label)
