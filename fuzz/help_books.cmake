qm_fuzzer(help_books SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/help_books.cpp DEPS qm_foundation)
