qm_fuzzer(autoreplace_file SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/autoreplace_file.cpp DEPS qm_richtext)
