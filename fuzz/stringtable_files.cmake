qm_fuzzer(stringtable_files SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/stringtable_files.cpp DEPS qm_values)
