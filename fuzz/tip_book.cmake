qm_fuzzer(tip_book SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tip_book.cpp DEPS qm_books)
