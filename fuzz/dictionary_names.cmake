qm_fuzzer(dictionary_names SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dictionary_names.cpp DEPS qm_spelling)
