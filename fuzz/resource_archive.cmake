qm_fuzzer(resource_archive SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/resource_archive.cpp DEPS qm_foundation)
