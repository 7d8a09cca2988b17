qm_fuzzer(richtext_binary SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/richtext_binary.cpp DEPS qm_richtext)
