# The SVG tests write barcodes from the encoder's real bar patterns and read them back, so the
# tests of the foundation layer use the barcodes layer as a test dependency (the foundation
# library itself does not). SvgCheck.h brings the tools and the decoder.
target_link_libraries(${test_target} PRIVATE vellora_barcodes)
include(${CMAKE_CURRENT_LIST_DIR}/../svg_common/SvgCheck.cmake)
