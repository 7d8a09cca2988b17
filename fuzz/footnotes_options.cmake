qm_fuzzer(footnotes_options SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/footnotes_options.cpp DEPS qm_richtext)
