qm_fuzzer(settings_values SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/settings_values.cpp DEPS qm_app qm_toolhost)
