qm_fuzzer(embedded_pictures SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/embedded_pictures.cpp DEPS qm_images qm_values)
