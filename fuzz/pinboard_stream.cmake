qm_fuzzer(pinboard_stream SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/pinboard_stream.cpp DEPS qm_pinboard)
