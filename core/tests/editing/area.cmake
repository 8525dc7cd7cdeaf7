# The editing tests drive the engine on the document tests' small concrete document (its
# generic items) and on the real kinds of the item tests' front end.
target_sources(${test_target} PRIVATE
  ${PROJECT_SOURCE_DIR}/core/tests/document/TestLabel.cpp
  ${PROJECT_SOURCE_DIR}/core/tests/items/ItemsTestLabel.cpp)
