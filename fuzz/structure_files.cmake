qm_fuzzer(structure_files SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/structure_files.cpp DEPS qm_outline_structure)
