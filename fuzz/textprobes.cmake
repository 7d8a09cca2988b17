qm_fuzzer(textprobes SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/textprobes.cpp DEPS qm_images qm_foundation)
