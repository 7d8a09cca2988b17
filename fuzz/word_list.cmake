qm_fuzzer(word_list SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/word_list.cpp DEPS qm_pinboard_tool)
