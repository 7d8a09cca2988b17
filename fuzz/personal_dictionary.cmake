qm_fuzzer(personal_dictionary SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/personal_dictionary.cpp DEPS qm_spelling)
