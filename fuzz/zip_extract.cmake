qm_fuzzer(zip_extract SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/zip_extract.cpp ${CMAKE_CURRENT_SOURCE_DIR}/archiveextract.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/pathguard.cpp DEPS qm_foundation)
