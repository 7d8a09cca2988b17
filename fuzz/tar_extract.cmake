qm_fuzzer(tar_extract SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tar_extract.cpp ${CMAKE_CURRENT_SOURCE_DIR}/archiveextract.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/pathguard.cpp DEPS qm_foundation)
