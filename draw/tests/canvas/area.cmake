# The package test reads the drawing library's dynamic section and symbols.
target_compile_definitions(${test_target} PRIVATE VELLORA_DRAW_LIBRARY="$<TARGET_FILE:vellora-draw>")
# Pictures of marker samples, barcodes and filtered images, for a person to look at.
target_compile_definitions(${test_target} PRIVATE VELLORA_SCREENSHOTS="${PROJECT_BINARY_DIR}/screenshots")
