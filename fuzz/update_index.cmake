qm_fuzzer(update_index SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/update_index.cpp DEPS qm_updates)
