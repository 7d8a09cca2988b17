qm_fuzzer(ebook_checker_output SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ebook_checker_output.cpp DEPS qm_ebook)
