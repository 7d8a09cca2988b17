qm_fuzzer(decompress SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/decompress.cpp DEPS qm_foundation)
