qm_fuzzer(textforms SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/textforms.cpp DEPS qm_foundation)
