# The Quick item tests print the drawing package's classes: the item tests' sample items and
# helpers (ItemsFixture, ShapesFixture) are reused, not copied.
target_link_libraries(${test_target} PRIVATE draw_tests_items_fixture)
# The items print on a Quick document.
target_link_libraries(${test_target} PRIVATE vellora_fmx_document)
