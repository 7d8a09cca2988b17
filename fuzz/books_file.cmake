qm_fuzzer(books_file SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/books_file.cpp DEPS qm_desktop)
