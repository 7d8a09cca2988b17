qm_fuzzer(stringtables SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/stringtables.cpp DEPS qm_values)
