qm_fuzzer(version_files SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/version_files.cpp DEPS qm_updates)
