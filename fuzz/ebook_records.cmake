qm_fuzzer(ebook_records SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ebook_records.cpp DEPS qm_ebook)
