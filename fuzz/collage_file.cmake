qm_fuzzer(collage_file SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/collage_file.cpp DEPS qm_collage)
