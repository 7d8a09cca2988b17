qm_fuzzer(richtext_stylesheet SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/richtext_stylesheet.cpp DEPS qm_richtext)
