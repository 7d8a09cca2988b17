qm_fuzzer(ebook_package SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ebook_package.cpp DEPS qm_ebook)
