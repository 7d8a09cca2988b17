qm_fuzzer(ebook_import SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ebook_import.cpp ${CMAKE_CURRENT_SOURCE_DIR}/archiveextract.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/pathguard.cpp DEPS qm_ebook)
