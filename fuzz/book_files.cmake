qm_fuzzer(book_files SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/book_files.cpp DEPS qm_books)
