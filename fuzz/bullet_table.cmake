qm_fuzzer(bullet_table SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bullet_table.cpp DEPS qm_richtext)
