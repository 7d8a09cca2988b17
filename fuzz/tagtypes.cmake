qm_fuzzer(tagtypes SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tagtypes.cpp DEPS qm_controls)
