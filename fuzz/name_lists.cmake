qm_fuzzer(name_lists SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/name_lists.cpp DEPS qm_books)
