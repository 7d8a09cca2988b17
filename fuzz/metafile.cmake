qm_fuzzer(metafile SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/metafile.cpp DEPS qm_foundation qm_platform)
