qm_fuzzer(fileset_files SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fileset_files.cpp DEPS qm_filesets)
