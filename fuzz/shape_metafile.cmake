qm_fuzzer(shape_metafile SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shape_metafile.cpp DEPS qm_shapes)
