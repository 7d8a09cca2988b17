qm_fuzzer(fileset_extract SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fileset_extract.cpp ${CMAKE_CURRENT_SOURCE_DIR}/archiveextract.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/pathguard.cpp DEPS qm_filesets)
