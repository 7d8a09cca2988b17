qm_fuzzer(configfile SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/configfile.cpp DEPS qm_foundation)
