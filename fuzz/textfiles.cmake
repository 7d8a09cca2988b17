qm_fuzzer(textfiles SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/textfiles.cpp DEPS qm_foundation)
