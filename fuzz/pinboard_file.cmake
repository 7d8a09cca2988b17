qm_fuzzer(pinboard_file SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/pinboard_file.cpp DEPS qm_pinboard_tool)
