# The inspector's rows, painter and in-place editor run on the item tests' document.
target_sources(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/core/tests/items/ItemsTestLabel.cpp)
